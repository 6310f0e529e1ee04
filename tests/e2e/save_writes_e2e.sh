#!/usr/bin/env bash
# Saves written while the real game runs, under Xvfb, each case over a save folder of its own:
#   - full_disk: the save folder on a 64 KB file system filled after the level starts; the win is
#     told as not saved (the file, the folder and the system's reason) once, nothing on disk is
#     harmed, and once room is made the exit's save says that saving works again and keeps the
#     win (skipped, and said so, where no file system can be mounted);
#   - lock_removed: a first copy at the title, its running.lock removed, a second copy wins a level
#     and exits; the first copy then exits without losing the second's save (it is left in place or
#     kept byte for byte as a .bad copy) and says why;
#   - appeared: saves copied into an empty folder while the game runs are kept byte for byte as
#     .bad copies before the exit's save replaces them, and the player is told;
#   - link: a players.xml that is a link to a file elsewhere stays a link and the file it leads to
#     gets the save; a link that leads nowhere is told and followed nowhere.
# Usage: save_writes_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
game_folders "$1" "$2"
ink=2E3A59 # an opened square

need_tools "save writes e2e" convert xdotool import sha256sum
mounted=""
# The small file system goes once every copy of the game has ended.
on_cleanup() { [[ -z "$mounted" ]] || umount "$mounted" 2> /dev/null; }
trap e2e_cleanup EXIT

# launch CASE NAME [LEVEL]: a copy of the game over CASE's folder (xdg/quorvel), output in NAME.log;
# sets scene_pid, log and window (the mapping of logical points into it) once it runs.
launch() {
  case_name=$1
  mkdir -p "$work_dir/$1"
  log=$work_dir/$1/$2.log
  run_game "$log" XDG_DATA_HOME="$work_dir/$1/xdg" QUORVEL_TRACE=1 QUORVEL_TEST_LEVEL="${3:-}"
  scene_pid=$game_pid
  line 'trace: running ' 60 > /dev/null || give_up "$2 never ran"
  find_game_window 10
}
# win_first_level: a new player's first level started as the test level: "no" to the tutorial
# question, Play in the start window, then every picture cell opened by a click.
win_first_level() {
  line 'trace: window opened GP_Tutorial_Question' 30 > /dev/null || give_up "the tutorial question never opened"
  settled GP_Tutorial_Question 4
  button_place GP_Tutorial_Question 4
  click 1 "$place_x" "$place_y"
  line 'trace: window closed GP_Tutorial_Question' 10 > /dev/null || give_up "the question did not close"
  line 'trace: window opened GP_Start' 10 > /dev/null || give_up "the start window never opened"
  settled GP_Start 1
  button_place GP_Start 1
  click 1 "$place_x" "$place_y"
  line 'trace: window closed GP_Start' 10 > /dev/null || give_up "the start window did not close"
  read_level pack01 level01
  "${before_cells:-true}"
  local i
  for i in "${picture[@]}"; do
    cell_open "$i" && continue
    click 1 "${cell_x[$i]}" "${cell_y[$i]}"
    wait_for 5 cell_open "$i" || grep -qs 'trace: level won' "$log" || fail "cell $i did not open"
  done
  line 'trace: level won' 20 > /dev/null || give_up "the level was not won"
}
sums() { (cd "$1" && find . -type f ! -name running.lock -print0 | sort -z | xargs -0 -r sha256sum); }
said() { grep -c -- "$1" "$log" 2> /dev/null || true; }

start_xvfb 1280x1024

# --- full_disk
case_name=full_disk
rm -rf "${work_dir:?}/full_disk"
mkdir -p "$work_dir/full_disk/xdg"
if mount -t tmpfs -o size=64k tmpfs "$work_dir/full_disk/xdg" 2> /dev/null; then
  mounted=$work_dir/full_disk/xdg
  saves=$mounted/quorvel
  # Once the level runs: the disk filled to the last byte, what is on it noted.
  fill_disk() {
    dd if=/dev/zero of="$mounted/filler" bs=1k count=128 2> /dev/null || true
    before=$(sums "$saves")
  }
  before_cells=fill_disk
  launch full_disk game pack01.level01
  win_first_level
  before_cells=""
  wait_for 10 grep -qs 'No space left on device' "$log" || fail "no save failed on the full disk"
  wait_for 10 grep -qs "^\[Quorvel\] Your progress could not be saved in $saves/players.xml: .*No space left on device" "$log" ||
    fail "the failed save was not told with its file, folder and reason"
  grep -q 'tries to save it again' "$log" || fail "that the game tries again was not told"
  [[ "$(sums "$saves")" == "$before" ]] || fail "the failed saves changed what was on disk"
  # Told once, though the game saves again (a focus change, a window closed) and fails again.
  focus_game
  shot after_win > /dev/null
  (($(said '^\[Quorvel\] Your progress could not be saved') == 1)) ||
    fail "the failure was told $(said '^\[Quorvel\] Your progress could not be saved') times, not once"
  rm -f "$mounted/filler"
  stop_game
  grep -q "Saving works again: $saves/players.xml" "$log" || fail "that saving works again was not told"
  [[ "$(level_param "$saves/players.xml" pack01.level01 stars)" == 3 ]] || fail "the win was not saved once there was room"
  umount "$mounted" && mounted=""
else
  echo "save writes e2e: SKIPPED full_disk: a 64 KB tmpfs cannot be mounted here (not root?)"
fi

# --- lock_removed
case_name=lock_removed
rm -rf "${work_dir:?}/lock_removed"
saves=$work_dir/lock_removed/xdg/quorvel
launch lock_removed first
first_pid=$scene_pid
first_log=$log
rm "$saves/running.lock"
launch lock_removed second pack01.level01
win_first_level
saved_win() { [[ "$(level_param "$saves/players.xml" pack01.level01 stars)" == 3 ]]; }
wait_for 10 saved_win || fail "the second copy did not save its win"
stop_game
[[ "$(level_param "$saves/players.xml" pack01.level01 stars)" == 3 ]] || fail "the second copy's exit lost its win"
second_save=$(sha256sum < "$saves/players.xml")
cp "$saves/players.xml" "$work_dir/lock_removed/second.players.xml"
scene_pid=$first_pid
log=$first_log
stop_game
kept=""
for copy in "$saves/players.xml" "$saves/players.xml.bad"; do
  [[ -f "$copy" && "$(sha256sum < "$copy")" == "$second_save" ]] && kept=$copy
done
[[ -n "$kept" ]] || fail "the first copy's exit lost the second copy's save"
if [[ "$kept" == "$saves/players.xml" ]]; then
  grep -q 'nothing more is saved' "$log" || fail "the first copy stopped saving without a word"
else
  grep -q "kept as $saves/players.xml.bad" "$log" || fail "the first copy did not say where the second's save is kept"
fi
echo "save writes e2e: lock_removed: the second copy's save is $kept"

# --- appeared
case_name=appeared
rm -rf "${work_dir:?}/appeared"
saves=$work_dir/appeared/xdg/quorvel
launch appeared game
cp "$work_dir/lock_removed/second.players.xml" "$saves/players.xml"
printf '<?xml version="1.0"?>\n<game>\n\t<param key="fullscreen" value="0" />\n</game>\n' > "$saves/game.xml.new"
mv "$saves/game.xml.new" "$saves/game.xml"
players_sum=$(sha256sum < "$saves/players.xml")
game_sum=$(sha256sum < "$saves/game.xml")
stop_game
[[ -f "$saves/players.xml.bad" && "$(sha256sum < "$saves/players.xml.bad")" == "$players_sum" ]] ||
  fail "the players.xml copied in is not kept byte for byte as players.xml.bad"
[[ -f "$saves/game.xml.bad" && "$(sha256sum < "$saves/game.xml.bad")" == "$game_sum" ]] ||
  fail "the game.xml copied in is not kept byte for byte as game.xml.bad"
grep -q "^\[Quorvel\] The save file $saves/players.xml changed on disk" "$log" || fail "the kept copy was not told"

# --- link
case_name=link
rm -rf "${work_dir:?}/link"
saves=$work_dir/link/xdg/quorvel
mkdir -p "$saves" "$work_dir/link/elsewhere"
cp "$work_dir/lock_removed/second.players.xml" "$work_dir/link/elsewhere/players.xml"
ln -s ../../elsewhere/players.xml "$saves/players.xml"
launch link game
kept_sum=$(sha256sum < "$work_dir/link/elsewhere/players.xml")
touch -d '2000-01-01' "$work_dir/link/elsewhere/players.xml"
stop_game
[[ -L "$saves/players.xml" && "$(readlink "$saves/players.xml")" == ../../elsewhere/players.xml ]] ||
  fail "players.xml is no longer the link"
[[ "$(level_param "$work_dir/link/elsewhere/players.xml" pack01.level01 stars)" == 3 ]] || fail "the linked save lost the win"
[[ "$(stat -c %Y "$work_dir/link/elsewhere/players.xml")" != "$(date -d 2000-01-01 +%s)" ]] ||
  fail "the file the link leads to was not saved"
[[ -e "$saves/players.xml.bad" ]] && fail "a .bad copy was made of the linked save ($kept_sum)"
# A link that leads nowhere: told, and nothing made at its end.
case_name=dangling
rm -rf "${work_dir:?}/dangling"
saves=$work_dir/dangling/xdg/quorvel
mkdir -p "$saves"
ln -s ../../nowhere/players.xml "$saves/players.xml"
launch dangling game
stop_game
[[ -L "$saves/players.xml" && ! -e "$work_dir/dangling/nowhere" ]] || fail "the link that leads nowhere was followed"
grep -q "^\[Quorvel\] Your progress could not be saved in $saves/players.xml: it is a symbolic link" "$log" ||
  fail "the link that leads nowhere was not told"

if ((failures > 0)); then
  echo "save writes e2e: $failures failed checks; logs in $work_dir" >&2
  exit 1
fi
echo "save writes e2e: passed"

#!/usr/bin/env bash
# The real game over save folders it cannot use as they are, under Xvfb. The player is another user
# than the owner of what the folder holds (when the test runs as root, the game runs as "nobody").
#   - running.lock a folder, a symbolic link, or a file the player can neither write nor read: two
#     copies started together each end by themselves with a non-zero status and no window, naming
#     the lock file and the reason (the message box's text on stderr); the folder keeps every byte;
#   - running.lock another user's file the player may only read: the first copy takes the lock and
#     runs, a second one started meanwhile says that the game is already running and ends; the
#     first wins pack01.level01 (every picture cell clicked) and ends: the save holds the win;
#   - a save folder the player cannot write: the game runs and says at once, in the message box,
#     that progress will not be kept, naming the folder and the reason; nothing is written there;
#   - a players.xml read only in part on a full disk, where no copy of it can be kept: the game runs
#     and says so, naming the file and the reason, and leaves the file as it was (skipped where no
#     small file system can be mounted);
#   - players.xml and game.xml pipes: the game runs within 15 s, both are set aside as they are,
#     and it ends within 15 s of SIGTERM;
#   - the player's own notes.tmp and players.xml.backup.tmp stay while the game's leftover
#     temporary files go, and a players.xml read only in part is named with its copy.
# Screenshots of the runs that go on stay in WORK_DIR.
# The player must reach the game and the case folders, which a checkout in a home folder of mode
# 0700 does not let it: as root, the run folder's game and content are copied into a fresh folder
# under the system's temporary directory that every user may enter, the cases run there, and at
# the end their logs and screenshots move to WORK_DIR and the folder is removed.
# Usage: save_folder_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
run_dir=$(cd "$1" && pwd)
mkdir -p "$2"
work_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
export QUORVEL_NO_MESSAGEBOX=1
export ALSOFT_DRIVERS=null

player_uid=65534
game_as=()
stage=""
results_dir=$work_dir
mounted=""
# on_cleanup (after every copy has ended): the full disk unmounted, what the cases left kept.
on_cleanup() {
  [[ -n "$mounted" ]] && umount "$mounted" 2> /dev/null
  if [[ -n "$stage" ]]; then
    cp -a "$stage/cases/." "$results_dir/" 2> /dev/null
    rm -rf "$stage"
  fi
  true
}
trap e2e_cleanup EXIT
rm -rf "${work_dir:?}"/*
if (($(id -u) == 0)); then
  command -v setpriv > /dev/null || { echo "save folder e2e: setpriv is missing" >&2; exit 1; }
  game_as=(setpriv --reuid=$player_uid --regid=$player_uid --clear-groups)
  stage=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-save-folder.XXXXXX")
  mkdir "$stage/run" "$stage/cases"
  cp -a "$run_dir/quorvel" "$run_dir/Resources" "$stage/run/"
  [[ -d "$run_dir/icons" ]] && cp -a "$run_dir/icons" "$stage/run/"
  chmod -R a+rX "$stage"
  run_dir=$stage/run
  work_dir=$stage/cases
  "${game_as[@]}" test -x "$run_dir/quorvel" -a -r "$run_dir/Resources" -a -x "$work_dir" || {
    echo "save folder e2e: the player (uid $player_uid) cannot run the game copied to $stage;" \
      "set TMPDIR to a folder every user may enter and run programs from" >&2
    exit 1
  }
fi
# The player's way down to the folders.
chmod 755 "$work_dir"
start_xvfb 1280x1024

# prepare CASE: an empty folder for the case's XDG_DATA_HOME; sets xdg and saves (its quorvel folder,
# not made). owned_by_player PATH...: the paths become the player's.
prepare() {
  case_name=$1
  mkdir -p "$work_dir/$1/xdg"
  chmod 755 "$work_dir/$1" "$work_dir/$1/xdg"
  xdg=$work_dir/$1/xdg
  saves=$xdg/quorvel
}
owned_by_player() { if ((${#game_as[@]} > 0)); then chown "$player_uid:$player_uid" "$@"; fi; }
# launch NAME [LEVEL]: a copy of the game as the player over the case's folder (LEVEL its test
# level), its output in NAME.log; sets pid.
launch() {
  run_game "$work_dir/$case_name/$1.log" XDG_DATA_HOME="$xdg" QUORVEL_TRACE=1 QUORVEL_TEST_LEVEL="${2:-}"
  pid=$game_pid
}
log_of() { echo "$work_dir/$case_name/$1.log"; }
# folder_state: every entry of the case's folder with its kind, mode and, for files, checksum.
folder_state() {
  (cd "$xdg" && find . -printf '%p %y %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}
# closes_by_itself NAME PID: the copy ends within 20 s with a non-zero status and never ran.
closes_by_itself() {
  local status=0
  wait_for 20 program_ended "$2" || { fail "$1 did not end by itself"; kill -9 "$2"; }
  wait "$2" || status=$?
  ((status != 0)) || fail "$1 ended with status 0"
  grep -q "quorvel-trace: running" "$(log_of "$1")" && fail "$1 ran"
  return 0
}
# runs NAME: the copy in pid reaches its running game within SECONDS (default 60).
runs() {
  scene_pid=$pid
  wait_for_line "${2:-60}" "$(log_of "$1")" 'quorvel-trace: running' > /dev/null && return 0
  fail "$1 never ran"
  dump_scene "$(log_of "$1")"
  return 1
}
# ends_on_term PID: SIGTERM ends the copy within 15 s.
ends_on_term() {
  kill -TERM "$1"
  wait_for 15 program_ended "$1" || { fail "the copy did not end within 15 s of SIGTERM"; kill -9 "$1"; }
  wait "$1" 2> /dev/null || true
  scene_pid=""
}
said() { grep -qF -- "$2" "$(log_of "$1")" || fail "$1 did not say: $2"; }

# === A lock file that cannot serve: both copies close, naming it, and nothing changes.
for kind in folder link unusable; do
  prepare "lock_$kind"
  mkdir -p "$saves"
  owned_by_player "$saves"
  echo '<Players current=""/>' > "$saves/players.xml"
  owned_by_player "$saves/players.xml"
  case $kind in
    folder) mkdir "$saves/running.lock"; reason="Is a directory" ;;
    link) echo "elsewhere" > "$xdg/target"; ln -s ../target "$saves/running.lock"; reason="it is a symbolic link" ;;
    unusable) : > "$saves/running.lock"; chmod 000 "$saves/running.lock"; reason="Permission denied" ;;
  esac
  before=$(folder_state)
  launch first
  first=$pid
  launch second
  closes_by_itself first "$first"
  closes_by_itself second "$pid"
  for copy in first second; do
    said $copy "$saves/running.lock cannot be opened: $reason"
    said $copy "So that no two copies write the same saves, the game closes."
  done
  [[ "$(folder_state)" == "$before" ]] || fail "the save folder changed"
  echo "save folder e2e: running.lock $kind: checked"
done

# === Another user's lock file the player may only read: one copy runs, the second closes.
prepare lock_readable
mkdir -p "$saves"
owned_by_player "$saves"
echo "root's" > "$saves/running.lock"
chmod 444 "$saves/running.lock"
launch first pack01.level01
first=$pid
log=$(log_of first)
resources=$run_dir/Resources
ink=2E3A59 # an opened square
if runs first; then
  launch second
  closes_by_itself second "$pid"
  said second "Quorvel is already running with the saves in $saves/"
  scene_pid=$first
  scene_alive || fail "the first copy did not survive the second"
  # The first copy wins its level: the tutorial question answered "no", the start window's Play,
  # then a click on every picture cell.
  window=$(wait_for_window 20 '^Quorvel') || give_up "no game window"
  read -r origin_x origin_y <<< "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p')"
  line 'trace: window opened GP_Tutorial_Question' 30 > /dev/null || give_up "the tutorial question never opened"
  # Pressed once the dim has reached its full strength: before that the dialog may still fade in.
  dimmed() { local image; image=$(shot question) && expect_pixel "$image" "$(screen_x 40)" "$(screen_y 400)" A5A7AE 10 2> /dev/null; }
  wait_for 15 dimmed || fail "the tutorial question does not dim the screen"
  button_place GP_Tutorial_Question 4
  click 1 "$place_x" "$place_y"
  line 'trace: window closed GP_Tutorial_Question' 5 > /dev/null || give_up "the question did not close"
  line 'trace: window opened GP_Start' 10 > /dev/null || give_up "the start window never opened"
  settled GP_Start 1
  button_place GP_Start 1
  click 1 "$place_x" "$place_y"
  line 'trace: window closed GP_Start' 10 > /dev/null || give_up "Play did not close the start window"
  read_level pack01 level01
  for i in "${picture[@]}"; do
    cell_open "$i" && continue
    click 1 "${cell_x[$i]}" "${cell_y[$i]}"
    wait_for 5 cell_open "$i" || fail "cell $i did not open"
  done
  won=$(line 'trace: level \(won\|lost\)' 20) || give_up "the level never ended"
  [[ "$won" == *"level won"* ]] || fail "want a win: $won"
  import -window root "$work_dir/$case_name/won.png" 2> /dev/null
  ends_on_term "$first"
  stars=$(level_param "$saves/players.xml" pack01.level01 stars)
  [[ "$stars" =~ ^[1-3]$ ]] || fail "after both copies ended the save holds stars \"$stars\" for the won level"
  echo "save folder e2e: the copy that held the folder won pack01.level01; the save keeps $stars stars"
  [[ "$(cat "$saves/running.lock")" == "root's" ]] || fail "the lock file changed"
  grep -q "could not save" "$log" && fail "the copy that held the folder could not save"
fi

# === A save folder the player cannot write: the game runs and says at once that nothing is kept.
prepare read_only
mkdir -p "$saves"
chmod 555 "$saves"
launch game
if runs game; then
  said game "No save can be kept: the save folder $saves/ cannot be written: Permission denied."
  said game "Progress made during this run will not be kept."
  import -window root "$work_dir/$case_name/running.png" 2> /dev/null
  ends_on_term "$pid"
  [[ -z "$(ls -A "$saves")" ]] || fail "something was written into the read-only folder: $(ls -A "$saves")"
fi
chmod 755 "$saves"

# === A players.xml read only in part on a full disk: no copy can be kept, and the player is told.
prepare full_disk
mkdir -p "$saves"
if mount -t tmpfs -o size=64k,mode=0755 quorvel-full "$saves" 2> /dev/null; then
  mounted=$saves
  owned_by_player "$saves"
  # Two profiles of one name: the second is left out, so the file is read only in part.
  printf '<Players current="Ann">\n\t<player name="Ann" />\n\t<player name="Ann" />\n</Players>\n' > "$saves/players.xml"
  original=$(sha256sum < "$saves/players.xml")
  dd if=/dev/zero of="$saves/filler" bs=4096 2> /dev/null || true
  launch game
  if runs game; then
    said game "The save file $saves/players.xml was read only in part, and no copy of it could be kept (No space left on device)."
    said game "Progress made during this run will not be kept."
    ends_on_term "$pid"
    [[ "$(sha256sum < "$saves/players.xml")" == "$original" ]] || fail "players.xml changed"
  fi
  umount "$saves"
  mounted=""
else
  echo "save folder e2e: SKIPPED the full disk: no tmpfs can be mounted here"
fi

# === Pipes named players.xml and game.xml: set aside, never waited on.
prepare pipes
mkdir -p "$saves"
mkfifo "$saves/players.xml" "$saves/game.xml"
owned_by_player "$saves" "$saves/players.xml" "$saves/game.xml"
started=$(date +%s%N)
launch game
if runs game 15; then
  echo "save folder e2e: with two pipes the game ran after $((($(date +%s%N) - started) / 1000000)) ms"
  for name in players.xml game.xml; do
    [[ -p "$saves/$name.bad" ]] || fail "the pipe $name was not moved to $name.bad"
    said game "The save file $saves/$name could not be read."
  done
  ends_on_term "$pid"
fi

# === The player's own files ending in ".tmp" stay, the game's leftover temporary files go, and a
# players.xml read only in part is named with its copy in the start-up message.
prepare own_files
mkdir -p "$saves"
# Two profiles of one name: the second is left out, so the file is read only in part.
printf '<Players current="Ann">\n\t<player name="Ann" />\n\t<player name="Ann" />\n</Players>\n' > "$saves/players.xml"
original=$(sha256sum < "$saves/players.xml")
echo "the player's notes" > "$saves/notes.tmp"
echo "the player's backup" > "$saves/players.xml.backup.tmp"
echo "half a save" > "$saves/players.xml.4242.7.00000000000000ff.tmp"
echo "half a save" > "$saves/game.xml.1.0.0123456789abcdef.tmp"
owned_by_player "$saves" "$saves"/*
launch game
if runs game; then
  said game "The save file $saves/players.xml was read only in part."
  said game "What the game could not read stays in a copy of it, $saves/players.xml.bad."
  said game "The game goes on with what it read."
  [[ "$(sha256sum < "$saves/players.xml.bad")" == "$original" ]] || fail "players.xml.bad is not players.xml byte for byte"
  [[ "$(cat "$saves/notes.tmp" 2> /dev/null)" == "the player's notes" ]] || fail "notes.tmp was removed or changed"
  [[ "$(cat "$saves/players.xml.backup.tmp" 2> /dev/null)" == "the player's backup" ]] ||
    fail "players.xml.backup.tmp was removed or changed"
  for leftover in players.xml.4242.7.00000000000000ff.tmp game.xml.1.0.0123456789abcdef.tmp; do
    [[ ! -e "$saves/$leftover" ]] || fail "the leftover $leftover was not removed"
  done
  ends_on_term "$pid"
fi

if ((failures > 0)); then
  echo "save folder e2e: $failures failed checks; logs in $results_dir" >&2
  exit 1
fi
echo "save folder e2e: passed"

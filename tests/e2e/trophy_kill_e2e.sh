#!/usr/bin/env bash
# A trophy's bonus survives a kill: a new player wins "pack01.level01" in the real game under Xvfb
# in well under a minute with no error, which earns the quick-win trophy (its statistic, the best
# time, is in the win's save). The game is killed (SIGKILL) at one moment of a list after the win:
# as the win is traced, a few frames later, and as the trophy's announcement opens and a few frames
# after that. Then it starts again and quits. Whenever the save holds the won level, the money in it
# holds the trophy's bonus, after the kill and after the second start alike: the trophy found earned
# again at a start is never one whose coins were lost.
# Usage: trophy_kill_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
game_folders "$1" "$2"
trophy=achievements_txt_intime01_name

need_tools "trophy kill e2e" convert xdotool import compare
trap e2e_cleanup EXIT

catalogue=$resources/data/share/main/other/trophies.xml
bonus=$(attribute "$catalogue" "name=\"$trophy\"" bonus)
[[ "$bonus" =~ ^[0-9]+$ ]] || give_up "no bonus for $trophy in $catalogue"

# launch CASE [LEVEL]: the game on the save folder of CASE (with LEVEL as its test level).
launch() {
  case_name=$1
  log=$work_dir/$1/game.$((++runs)).log
  players=$work_dir/$1/xdg/quorvel/players.xml
  run_game "$log" XDG_DATA_HOME="$work_dir/$1/xdg" QUORVEL_TRACE=1 QUORVEL_TEST_LEVEL="${2:-}"
  scene_pid=$game_pid
  find_game_window 30 1024x768
}
runs=0

# play_to_win: "no" to the tutorial question, the start window's Play, then a left click on every
# picture cell.
play_to_win() {
  line 'trace: window opened GP_Tutorial_Question' 30 > /dev/null || give_up "the tutorial question never opened"
  settled GP_Tutorial_Question 4
  button_place GP_Tutorial_Question 4
  click 1 "$place_x" "$place_y"
  line 'trace: window opened GP_Start' 30 > /dev/null || give_up "the start window never opened"
  settled GP_Start 1
  button_place GP_Start 1
  click 1 "$place_x" "$place_y"
  line 'trace: window closed GP_Start' 10 > /dev/null || give_up "Play did not close the start window"
  local i
  for i in "${picture[@]}"; do
    grep -q 'trace: level won' "$log" && break # a bonus cell may open the last ones itself
    click 1 "${cell_x[$i]}" "${cell_y[$i]}"
    sleep 0.05 # a hand between cells
  done
}

# check_save WHEN: a save holding the won level holds the bonus too.
check_save() {
  local stars money
  stars=$(level_param "$players" pack01.level01 stars)
  money=$(player_value "$players" money)
  echo "  $1: level stars ${stars:-none}, money ${money:-none}"
  if [[ -n "$stars" && "$stars" != 0 ]]; then
    ((${money:-0} >= bonus)) || fail "$1: the save holds the won level but money ${money:-none}, below the trophy's $bonus"
    won_on_disk=$((won_on_disk + 1))
  fi
}

start_xvfb 1280x1024
read_level pack01 level01
won_on_disk=0
# Kill moments: after the trace line, this many milliseconds.
moments=("level won:0" "level won:50" "window opened Trophy_Get:0" "window opened Trophy_Get:17"
  "window opened Trophy_Get:50" "window opened Trophy_Get:150")
for m in "${!moments[@]}"; do
  after=${moments[$m]%:*} delay=${moments[$m]#*:}
  dir=kill$m
  rm -rf "${work_dir:?}/$dir"
  mkdir -p "$work_dir/$dir/xdg/quorvel"
  printf '<?xml version="1.0"?>\n<Players current="Ann">\n\t<player name="Ann" sound_volume="0" music_volume="0" passed_tutorial="true" game_cursor="false" inapp_bought="false"/>\n</Players>\n' \
    > "$work_dir/$dir/xdg/quorvel/players.xml"
  launch "$dir" pack01.level01
  echo "kill $m: $delay ms after \"$after\""
  play_to_win
  line "trace: $after" 40 > /dev/null || give_up "no \"$after\" after the last cell"
  (( delay == 0 )) || sleep "$(printf '0.%03d' "$delay")" # the moment itself is what is tested
  stop_game 15 KILL
  check_save "after the kill"
  launch "$dir"
  line 'trace: running ' 30 > /dev/null || give_up "the second start never ran"
  stop_game
  check_save "after a second start"
done
((won_on_disk > 0)) || fail "no kill left the win on disk: nothing was checked"

((failures == 0)) || { echo "trophy kill e2e: $failures failed check(s); logs in $work_dir" >&2; exit 1; }
echo "trophy kill e2e: passed ($won_on_disk saves with the win checked, bonus $bonus)"

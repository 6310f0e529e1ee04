#!/usr/bin/env bash
# A level of the real game played to its end under Xvfb (1280 x 1024, the game's window 1024 x 768
# at 1:1), driven with xdotool and checked by the game's trace lines, screenshots and its save:
#   - win: with an empty save folder and "pack01.level01" as the test level, the tutorial question
#     opens; its "no" button closes it, the start window's Play closes that and the level runs; a
#     left click on every picture cell but those of the longest line of picture cells that ends at
#     the level's bonus cell (traced at the start), then a quick drag along that line ending on the
#     bonus cell, wins with 0 errors while the bonus coin still flies; players.xml then holds the
#     level with 3 stars and a time above 0 and below the run's wall time, the next level open, and
#     exactly the money the finish window shows as earned (read by OCR) and the bonus of each trophy
#     the win awarded; a start without a test
#     level and a quit leave that record as it was;
#   - loss: on a fresh save folder again, right-button marks on picture cells up to the player's
#     error allowance end the level lost with that many errors, and the save holds a heart less;
#     "Confirm_SecondChance" then opens with its buy choice dead, clicks at the board's cells change
#     nothing, "restart" gives an empty board, and a second loss answered "leave" fades to "Levels";
#   - hearts: with the lost hearts' times moved back by more than the refill period, a start and a
#     quit give the hearts back.
# Screenshots of the loading screen, the question, the board mid-solve, the won board, the
# second-chance dialog and the level list stay in WORK_DIR.
# Usage: game_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
game_folders "$1" "$2"
ink=2E3A59 # an opened square

need_tools "game e2e" convert xdotool import
trap e2e_cleanup EXIT

# start_game CASE LEVEL: the game on an empty save folder with LEVEL as its test level; sets window,
# origin_x/origin_y (the window's place on the screen), log and players.
start_game() {
  rm -rf "${work_dir:?}/$1"
  mkdir -p "$work_dir/$1/xdg"
  launch_game "$1" "$1" "$2"
}
# restart_game CASE RUN_NAME: the game again on the save folder of CASE, with no test level; its
# output goes to RUN_NAME.log.
restart_game() { launch_game "$1" "$2" ""; }
launch_game() {
  case_name=$1
  log=$work_dir/$1/$2.log
  [[ "$2" == "$1" ]] && log=$work_dir/$1/game.log
  players=$work_dir/$1/xdg/quorvel/players.xml
  started_ns=$(date +%s%N)
  run_game "$log" XDG_DATA_HOME="$work_dir/$1/xdg" QUORVEL_TRACE=1 ${3:+QUORVEL_TEST_LEVEL="$3"}
  scene_pid=$game_pid
  find_game_window 20 1024x768
}

# --- the tutorial question: its "no" button, from the window file and the screen's middle
answer_tutorial_question() {
  line 'trace: window opened GP_Tutorial_Question' 30 > /dev/null || give_up "the tutorial question never opened"
  button_place GP_Tutorial_Question 4
  no_x=$place_x
  no_y=$place_y
  # Taken once the dim has reached its full strength (ink at 40 % over the paper): before that the
  # dialog may still be fading in.
  dialog_shown() { local image; image=$(shot question) && expect_pixel "$image" "$(screen_x 40)" "$(screen_y 400)" A5A7AE 10 2> /dev/null; }
  wait_for 5 dialog_shown || fail "the tutorial question does not dim the screen ($(pixel_of "$work_dir/$case_name/question.png" "$(screen_x 40)" "$(screen_y 400)"))"
  echo "tutorial question: \"no\" at ($no_x, $no_y)"
  click 1 "$no_x" "$no_y"
  line 'trace: window closed GP_Tutorial_Question' 5 > /dev/null || give_up "the \"no\" button did not close the question"
}
# After the question, the level's start window: its Play button (1) closes it and the level runs.
# A press while the window still fades in is taken by the transition, so the press waits until the
# window stands still; one press only: a second one, sent while the window fades out, would reach
# the board below it.
close_start_window() {
  line 'trace: window opened GP_Start' 10 > /dev/null || give_up "the start window never opened"
  settled GP_Start 1
  button_place GP_Start 1
  play_x=$place_x
  play_y=$place_y
  click 1 "$play_x" "$play_y"
  line 'trace: window closed GP_Start' 10 > /dev/null || give_up "the Play button did not close the start window"
  echo "start window: Play at ($play_x, $play_y)"
}

# saved_after LINE: a save is traced after that line of the log.
saved_after() {
  saved_since() { awk -v end="$1" 'found && /trace: save written/ { ok = 1 } $0 == end { found = 1 } END { exit !ok }' "$log"; }
  wait_for 10 saved_since "$1"
}
# cell_changed IMAGE CELL: the cell looks different now from IMAGE.
cell_changed() {
  local now crop
  now=$(shot now) || return 1
  crop="15x15+$(screen_x $((cell_x[$2] - 7)))+$(screen_y $((cell_y[$2] - 7)))"
  local diff
  diff=$(compare -metric AE -crop "$crop" "$1" "$now" null: 2>&1 || true)
  [[ "${diff%% *}" =~ ^[0-9]+$ ]] && ((${diff%% *} > 20))
}
# hand_drag X0 Y0 X1 Y1 STEPS: the left button pressed on the frame the pointer arrives at the first
# point, moved to the second in STEPS moves a frame apart, released a frame after the last.
hand_drag() {
  focus_game
  xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")" mousedown 1
  local step
  for ((step = 1; step <= $5; step++)); do
    sleep 0.05
    xdotool mousemove "$(screen_x $(($1 + ($3 - $1) * step / $5)))" "$(screen_y $(($2 + ($4 - $2) * step / $5)))"
  done
  sleep 0.05
  xdotool mouseup 1
}
# close_trophies WINDOW: every trophy announcement that comes before WINDOW is closed.
close_trophies() {
  local seen=0 want=$1
  while true; do
    opened_any() { grep -qs "trace: window opened $want\$" "$log" || (($(lines_of 'trace: window opened Trophy_Get$') > seen)); }
    wait_for 20 opened_any || give_up "neither a trophy nor \"$want\" came"
    (($(lines_of 'trace: window opened Trophy_Get$') > seen)) || break
    seen=$((seen + 1))
    settled Trophy_Get 1
    button_place Trophy_Get 1
    click 1 "$place_x" "$place_y"
    nth_line "$seen" 'trace: window closed Trophy_Get$' 10 > /dev/null || give_up "a trophy announcement never closed"
  done
}
# earned_shown IMAGE: the finish window's "Money earned" number (label 7, right-aligned), by OCR.
earned_shown() {
  widget_place GP_Finish 7 WLABEL
  convert "$1[$(span 156)x$(span 32)+$(screen_x $((place_x - 150)))+$(screen_y $((place_y - 16)))]" +repage \
    -resize 300% -colorspace Gray "${1%.png}.earned.png" 2> /dev/null || return 1
  tesseract "${1%.png}.earned.png" stdout --psm 7 -c tessedit_char_whitelist=0123456789 2> /dev/null | tr -dc '0-9'
}

start_xvfb 1280x1024

# === Win
start_game win pack01.level01
# The loading screen: the first picture the game draws.
drawn() { local image; image=$(shot loading) && [[ "$(pixel_of "$image" "$(screen_x 512)" "$(screen_y 384)")" != 000000 ]]; }
wait_for 20 drawn || fail "the game drew nothing in its window"
answer_tutorial_question
close_start_window
line 'trace: level started pack01.level01' 5 > /dev/null || fail "no level start traced"
read_level pack01 level01
echo "level: ${cols} x ${rows}, ${#picture[@]} picture cells, cells from ($cell_ox, $cell_oy)"
((cols == 5 && rows == 5)) || fail "the level is $cols x $rows, want 5 x 5"
money_before=0 # a new player's purse
bonus=$(line 'trace: level bonus cells' 5) || give_up "no bonus cells traced"
read -r bonus_c bonus_r <<< "$(sed 's/.*level bonus cells //; s/|.*//' <<< "$bonus")"
[[ -n "$bonus_r" ]] || give_up "the level has no bonus cell: $bonus"
kind=()
for ((i = 0; i < cols * rows; i++)); do kind[i]=0; done
for i in "${picture[@]}"; do kind[i]=1; done
# The final drag: the longest run of picture cells that ends at the bonus cell, from its far end.
run_length() {
  local n=0 c=$((bonus_c + $1)) r=$((bonus_r + $2))
  while ((c >= 0 && c < cols && r >= 0 && r < rows && kind[r * cols + c] == 1)); do
    n=$((n + 1)) c=$((c + $1)) r=$((r + $2))
  done
  echo "$n"
}
run=0 run_dc=1 run_dr=0
for direction in "1 0" "-1 0" "0 1" "0 -1"; do
  read -r dc dr <<< "$direction"
  n=$(run_length "$dc" "$dr")
  ((n > run)) && run=$n run_dc=$dc run_dr=$dr
done
final=()
for ((k = run; k >= 0; k--)); do final+=($(((bonus_r + k * run_dr) * cols + bonus_c + k * run_dc))); done
echo "bonus cell $bonus_c $bonus_r: the final drag covers ${#final[@]} cells"
shot level > /dev/null
clicked=0
for i in "${picture[@]}"; do
  [[ " ${final[*]} " == *" $i "* ]] && continue
  cell_open "$i" && continue # opened already
  click 1 "${cell_x[$i]}" "${cell_y[$i]}"
  wait_for 5 cell_open "$i" || fail "cell $((i % cols)) $((i / cols)) did not open"
  clicked=$((clicked + 1))
  ((clicked == ${#picture[@]} / 2)) && shot mid_solve > /dev/null
done
first=${final[0]}
hand_drag "${cell_x[$first]}" "${cell_y[$first]}" "${cell_x[$((bonus_r * cols + bonus_c))]}" \
  "${cell_y[$((bonus_r * cols + bonus_c))]}" $((run + 1))
won=$(line 'trace: level \(won\|lost\)' 20) || give_up "the level never ended"
wall=$(awk -v ns=$(($(date +%s%N) - started_ns)) 'BEGIN { printf "%.2f", ns / 1e9 }')
shot won > /dev/null
echo "$won (wall time $wall s)"
[[ "${won#*trace: }" =~ ^level\ won\ errors\ 0\ time ]] || fail "want a win with 0 errors: $won"
saved_after "$won" || fail "no save after the win"
cp "$players" "$work_dir/$case_name/players.after.xml"
stars=$(level_param "$players" pack01.level01 stars)
time=$(level_param "$players" pack01.level01 time)
next_open=$(level_param "$players" pack01.level02 is_open)
money=$(player_value "$work_dir/$case_name/players.after.xml" money)
echo "saved: stars $stars, time $time, pack01.level02 open $next_open, money $money_before -> $money"
[[ "$stars" == 3 ]] || fail "the level's record has stars \"$stars\", want 3"
awk -v t="$time" -v w="$wall" 'BEGIN { exit !(t + 0 > 0 && t + 0 < w + 0) }' ||
  fail "the level's time \"$time\" is not above 0 and below the run's $wall s"
[[ "$next_open" == 1 ]] || fail "pack01.level02 is not open after the win"
((${money:-0} > money_before)) || fail "money did not rise: $money_before -> ${money:-none}"
# The finish window (after any trophy announcement) shows as earned what the save gained beside the
# bonus of each trophy the win awarded (announced on its own, and saved with the win).
close_trophies GP_Finish
settled GP_Finish 7
earned=$(earned_shown "$(shot finish)") || true
trophies=$(grep -o 'trace: trophy awarded .* bonus [0-9]*$' "$log" | awk '{ s += $NF } END { print s + 0 }')
echo "finish window: money earned ${earned:-unread}; trophies $trophies; the save gained $((${money:-0} - money_before))"
[[ -n "$earned" && $((earned + trophies)) == $((${money:-0} - money_before)) ]] ||
  fail "the finish window shows ${earned:-nothing} earned and trophies $trophies, the save gained $((${money:-0} - money_before))"
stop_game

# A start without the test level, then a quit: the won level's record stays as it was.
restart_game win again
line 'trace: running ' 30 > /dev/null || give_up "the second start never ran"
stop_game
[[ "$(level_param "$players" pack01.level01 stars)" == "$stars" && "$(level_param "$players" pack01.level01 time)" == "$time" ]] ||
  fail "after a start and a quit the record is stars $(level_param "$players" pack01.level01 stars) time $(level_param "$players" pack01.level01 time), want $stars and $time"

# === Loss
start_game loss pack01.level01
answer_tutorial_question
close_start_window
# A new player's hearts and error allowance, as the won run (which spends neither) saved them.
fresh_player=$work_dir/win/players.after.xml
hearts_before=$(health_count "$fresh_player")
allowance=$(item_count "$fresh_player" error)
[[ -n "$allowance" && -n "$hearts_before" ]] || give_up "no error allowance or hearts in $fresh_player"
read_level pack01 level01
echo "loss: $allowance wrong marks allowed, $hearts_before hearts"
shot level > /dev/null
open_at_start=0
for i in "${picture[@]}"; do cell_open "$i" && open_at_start=$((open_at_start + 1)); done
# mark_wrong: right-button marks on closed picture cells until the allowance is spent.
mark_wrong() {
  local marked=0 i before
  for i in "${picture[@]}"; do
    ((marked < allowance)) || break
    cell_open "$i" && continue # a bonus cell the level opened itself
    before=$(shot before_mark)
    click 3 "${cell_x[$i]}" "${cell_y[$i]}"
    wait_for 5 cell_changed "$before" "$i" || fail "a wrong mark on cell $((i % cols)) $((i / cols)) shows nothing"
    marked=$((marked + 1))
  done
}
mark_wrong
lost=$(line 'trace: level \(won\|lost\)' 20) || give_up "the level never ended after $allowance wrong marks"
shot lost > /dev/null
echo "$lost"
[[ "${lost#*trace: }" =~ ^level\ lost\ errors\ $allowance\ time ]] || fail "want a loss with $allowance errors: $lost"
saved_after "$lost" || fail "no save after the loss"
cp "$players" "$work_dir/$case_name/players.after.xml"
hearts=$(health_count "$players")
echo "hearts: $hearts_before -> $hearts"
[[ "$hearts" == $((hearts_before - 1)) ]] || fail "hearts after the loss: $hearts, want $((hearts_before - 1))"

# The second chance: opened after the loss's pause, buy dead, the board deaf behind it.
lost_ns=$(date +%s%N)
line 'trace: window opened Confirm_SecondChance' 10 > /dev/null || give_up "Confirm_SecondChance never opened"
waited=$(awk -v ns=$(($(date +%s%N) - lost_ns)) 'BEGIN { printf "%.1f", ns / 1e9 }')
echo "Confirm_SecondChance opened (waited $waited s after the loss line was seen)"
dimmed() { local image; image=$(shot "$1") && expect_pixel "$image" "$(screen_x 40)" "$(screen_y 400)" A5A7AE 10 2> /dev/null; }
wait_for 15 dimmed second_chance || fail "the second-chance dialog does not dim the screen ($(pixel_of "$work_dir/$case_name/second_chance.png" "$(screen_x 40)" "$(screen_y 400)"))"
button_place Confirm_SecondChance 4
click 1 "$place_x" "$place_y"
button_place Confirm_SecondChance 3
restart_x=$place_x
restart_y=$place_y
# The top row of cells lies above the dialog's buttons: clicks there must change nothing.
xdotool mousemove "$(screen_x 40)" "$(screen_y 40)" # the cursor away from the cells compared
before=$(shot before_board_clicks)
for ((c = 0; c < cols; c++)); do click 1 "${cell_x[$c]}" "${cell_y[$c]}"; done
xdotool mousemove "$(screen_x 40)" "$(screen_y 40)"
sleep 1 # give a wrongly taken click time to show (nothing to wait for when all is well)
for ((c = 0; c < cols; c++)); do
  cell_changed "$before" "$c" && fail "a click on cell $c 0 behind the dialog changed it"
done
((${#picture[@]} > 0)) && [[ "$(lines_of 'trace: window closed Confirm_SecondChance')" == 0 ]] ||
  fail "the disabled buy choice or a board click closed the dialog"
click 1 "$restart_x" "$restart_y"
nth_line 2 'trace: level started pack01.level01' 10 > /dev/null || give_up "\"restart\" did not start the level again"
wait_for 5 grep -qs 'trace: window closed Confirm_SecondChance' "$log" || fail "the dialog stayed after \"restart\""
open_now=0
empty_board() {
  open_now=0
  local i
  for i in "${picture[@]}"; do cell_open "$i" && open_now=$((open_now + 1)); done
  ((open_now == open_at_start))
}
wait_for 5 empty_board || fail "after \"restart\" $open_now picture cells are open, want $open_at_start"
shot restarted > /dev/null

# A second loss, answered "leave": the fade ends on the level list.
mark_wrong
nth_line 2 'trace: level lost' 20 > /dev/null || give_up "the second loss never came"
nth_line 2 'trace: window opened Confirm_SecondChance' 10 > /dev/null || give_up "no second chance after the second loss"
wait_for 15 dimmed second_chance_again || fail "the second dialog does not dim the screen"
button_place Confirm_SecondChance 5
click 1 "$place_x" "$place_y"
line 'trace: window opened Levels' 10 > /dev/null || fail "\"leave\" did not lead to the level list"
line 'trace: window closed Fade_Transition' 10 > /dev/null
sleep 0.5 # the list's own fade-in
shot level_list > /dev/null
stop_game
hearts_lost=$(health_count "$players")
echo "hearts after two losses: $hearts_lost"
[[ "$hearts_lost" == $((hearts_before - 2)) ]] || fail "hearts after two losses: $hearts_lost, want $((hearts_before - 2))"

# === Hearts: the lost hearts' times moved back by more than the refill period come back at a start.
period=$(awk '/<health / { sub(/.* time_refill_heart="/, ""); sub(/".*/, ""); print; exit }' "$players")
[[ -n "$period" ]] || give_up "no refill period in $players"
awk -v back=$((period * 2 + 60)) '/<lost_name value="/ { match($0, /value="[0-9]+"/); v = substr($0, RSTART + 7, RLENGTH - 8)
     sub(/value="[0-9]+"/, "value=\"" (v - back) "\"") } { print }' "$players" > "$players.moved"
mv "$players.moved" "$players"
restart_game loss hearts
line 'trace: running ' 30 > /dev/null || give_up "the start after moving the times never ran"
saved_full() { [[ "$(health_count "$players")" == "$hearts_before" ]]; }
wait_for 30 saved_full || true
stop_game
hearts_back=$(health_count "$players")
echo "hearts after the refill period: $hearts_back"
[[ "$hearts_back" == "$hearts_before" ]] || fail "hearts after the refill period: $hearts_back, want $hearts_before"

stop_xvfb
# No run showed a raw key, a missing glyph or a window nobody knows, start-ups included.
expect_clean_trace "$work_dir"/*/*.log
((failures == 0)) || { echo "game: $failures check(s) failed" >&2; exit 1; }
echo "game: ok"

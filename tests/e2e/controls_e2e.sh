#!/usr/bin/env bash
# Controls pressed at the speed of a hand in the real game under Xvfb, each press coming on the
# frame the pointer arrives, with no move of its own before it:
#   1. the side bar's Trophies opens the trophy list; its next-page button, pressed the instant the
#      pointer is on it, turns the page;
#   2. Options: the sound knob (at 45) pressed the instant the pointer is on it and flicked far
#      past the end of its track in one fast move reads 100, the music knob flicked past its start
#      reads 0 (saved by OK);
#   3. Options again: the sound knob dragged to its start and let go over its "-", the music knob
#      dragged to its end, then three clicks on the sound "+": sound 15, music 100 (saved by OK);
#   4. under Options and under the Shop no side bar button lights up when the pointer rests on it
#      (the same move lights it once nothing covers it); screenshots go to QUORVEL_SHOTS
#      (/work/shots by default);
#   5. in a level begun with no hint, the coin button opens the shop, and after the shop closes its
#      very next press opens the shop again.
# The pointer's arrival and the press go in one xdotool call: X sends the one motion event of the
# jump and the press right after it, so the control under the pointer hears of the pointer only
# through that one move.
# Usage: controls_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
run_dir=$(cd "$1" && pwd)
work_dir=$2
mkdir -p "$work_dir"
work_dir=$(cd "$work_dir" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
export QUORVEL_NO_MESSAGEBOX=1
export ALSOFT_DRIVERS=null
resources=$run_dir/Resources

need_tools "controls e2e" convert xdotool import compare identify
trap e2e_cleanup EXIT


case_name=controls
rm -rf "${work_dir:?}/$case_name"
mkdir -p "$work_dir/$case_name/xdg/quorvel"
log=$work_dir/$case_name/game.log
players=$work_dir/$case_name/xdg/quorvel/players.xml
printf '<?xml version="1.0"?>\n<Players current="Ann">\n\t<player name="Ann" sound_volume="45" music_volume="45" passed_tutorial="true" game_cursor="false" inapp_bought="false"/>\n</Players>\n' > "$players"

start_xvfb 1280x1024
open_game "$log" XDG_DATA_HOME="$work_dir/$case_name/xdg" QUORVEL_TRACE=1

saved() { attribute "$players" '<player name="Ann"' "$1"; }
# expect_saved KEY VALUE: the save comes to hold the value within a few seconds.
saved_is() { [[ "$(saved "$1")" =~ ^$2(\.0*)?$ ]]; }
expect_saved() { wait_for 5 saved_is "$1" "$2" || fail "saved $1 is $(saved "$1"), want $2"; }

opened Title 30
press Title 1
opened Packs 30 1
settled Sidebar 3

# === 1. The trophy list's next page, pressed the instant the pointer arrives from the side bar.
press Sidebar 3
opened Trophy 30 10
widget_place Trophy 10 PAGE_NUMBER
marks_x=$place_x marks_y=$place_y
# differ A B: two crops of the same place are not the same picture.
differ() {
  local diff
  diff=$(compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true)
  [[ "${diff%% *}" =~ ^[0-9]+$ ]] && ((${diff%% *} > 0))
}
# changed_since NAME X Y W H: a new screenshot's crop at the place differs from the crop NAME.
changed_since() {
  crop_of "$(shot now)" "$2" "$3" "$4" "$5" "$work_dir/$case_name/now.crop.png" &&
    differ "$work_dir/$case_name/$1.crop.png" "$work_dir/$case_name/now.crop.png"
}
# keep_crop NAME X Y W H: the crop of a new screenshot, kept as NAME.
keep_crop() {
  local image
  image=$(shot "$1") || give_up "no screenshot $1"
  crop_of "$image" "$2" "$3" "$4" "$5" "$work_dir/$case_name/$1.crop.png" || give_up "no crop of $1"
}
keep_crop page1 "$marks_x" "$marks_y" 200 24
# The next button stands 140 pixels right of the marks.
click 1 $((marks_x + 140)) "$marks_y"
wait_for 3 changed_since page1 "$marks_x" "$marks_y" 200 24 ||
  fail "the first press on the next-page button did not turn the page"

# The sliders: START and END over 0 to 100; the buttons a thirteenth of the strip at the ends, the
# knob's travel "BTN_DISTANCE" button sizes in from each.
options_file=$(window_file Options)
read -r start_x sound_y <<< "$(tag_attribute "$options_file" 'SLIDER13 ID="9"' START)"
read -r end_x _ <<< "$(tag_attribute "$options_file" 'SLIDER13 ID="9"' END)"
read -r _ music_y <<< "$(tag_attribute "$options_file" 'SLIDER13 ID="10"' START)"
[[ -n "$start_x" && -n "$end_x" && -n "$music_y" ]] || give_up "no sliders in Options"
sound_y=$((384 + sound_y)) music_y=$((384 + music_y))
button_w=$(($(identify -format '%w' "$(content_path "$(tag_attribute "$options_file" 'SLIDER13 ID="9"' TEXTURE)")") / 13))
knob_margin=$(awk -v b="$button_w" -v d="$(tag_attribute "$options_file" 'SLIDER13 ID="9"' BTN_DISTANCE || true)" \
  'BEGIN { if (d == "") d = 1.5; printf "%d", b / 2 + d * b }')
knob_x() { echo $((512 + start_x + knob_margin + (end_x - start_x - 2 * knob_margin) * $1 / 100)); }
minus_x=$((512 + start_x + button_w / 2))
plus_x=$((512 + end_x - button_w / 2))
# flick X0 Y X1: the pointer arrives on a knob and presses at once, one fast move, release.
flick() {
  focus_game
  xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")" mousedown 1 sleep 0.025 \
    mousemove "$(screen_x "$3")" "$(screen_y "$2")" sleep 0.025 mouseup 1
}

# The knob's travel between the two buttons (they are left out: the pointer's hover redraws them).
track_x=$((512 + (start_x + end_x) / 2))
track_w=$((plus_x - minus_x - button_w))

# === 2. Right after Options opens: the knobs flicked past the ends.
press Sidebar 4
opened Options 30 3
keep_crop sound45 "$track_x" "$sound_y" "$track_w" 40
flick "$(knob_x 45)" "$sound_y" $((plus_x + 400))
wait_for 3 changed_since sound45 "$track_x" "$sound_y" "$track_w" 40 || fail "the sound knob's flick moved nothing"
keep_crop music45 "$track_x" "$music_y" "$track_w" 40
flick "$(knob_x 45)" "$music_y" $((minus_x - 400))
wait_for 3 changed_since music45 "$track_x" "$music_y" "$track_w" 40 || fail "the music knob's flick moved nothing"
shot flicked > /dev/null || true
press Options 3
closed Options
expect_saved sound_volume 100
expect_saved music_volume 0

# === 3. A knob let go over its "-", the pointer off to the other slider, then the "+".
# The knobs stand where the save has them (so this part holds whatever the flicks did).
sound_now=$(saved sound_volume) music_now=$(saved music_volume)
press Sidebar 4
opened_again Options 2 30 3
drag "$(knob_x "${sound_now%%.*}")" "$sound_y" "$minus_x" "$sound_y"
drag "$(knob_x "${music_now%%.*}")" "$music_y" "$plus_x" "$music_y"
for k in 1 2 3; do
  keep_crop "sound_before_$k" "$track_x" "$sound_y" "$track_w" 40
  click 1 "$plus_x" "$sound_y"
  wait_for 3 changed_since "sound_before_$k" "$track_x" "$sound_y" "$track_w" 40 ||
    fail "click $k on the sound slider's + moved no knob"
done
shot plus_clicked > /dev/null || true
press Options 3
closed_again Options 2
expect_saved sound_volume 15
expect_saved music_volume 100

# === 4. Under a modal window no control shows hover: the pointer brought onto a side bar button
# under Options, and onto the side bar's Shop under the shop it opened, changes nothing there;
# once Options has closed the same move lights the button (so the check can see a hover).
shots=${QUORVEL_SHOTS:-/work/shots}
mkdir -p "$shots"
rest_x=1010 rest_y=760 # a corner with no control
# lights_up X Y NAME SECONDS: the control at that logical place, with the pointer first away (its
# look kept as away_NAME) and then on it, looks different within SECONDS.
lights_up() {
  focus_game
  xdotool mousemove "$(screen_x $rest_x)" "$(screen_y $rest_y)"
  wait_for 3 still_at "$1" "$2" 150 40 || true
  keep_crop "away_$3" "$1" "$2" 150 40
  xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")"
  wait_for "$4" changed_since "away_$3" "$1" "$2" 150 40
}
# no_hover WINDOW ID WHAT SHOT: the control, with the pointer first away and then on it, looks the
# same; no_hover_at X Y NAME WHAT SHOT: the same for the control at that logical place.
no_hover() {
  button_place "$1" "$2"
  no_hover_at "$place_x" "$place_y" "$1_$2" "$1's control $2 $3" "$4"
}
no_hover_at() {
  # Hover shows within a frame or two of the move; half a second is many frames.
  if lights_up "$1" "$2" "$3" 0.5; then
    fail "$4 lights up"
  fi
  cp "$(shot "under_$3")" "$shots/controls-no-hover-$3-$5.png" 2> /dev/null || true
}
press Sidebar 4
opened_again Options 3 30 3
no_hover Sidebar 6 "under Options" options
no_hover Sidebar 4 "under Options (the button that opened it)" options
no_hover_at $((marks_x - 140)) "$marks_y" Trophy_prev "the trophy list's previous-page button under Options" options
press Options 3
closed_again Options 3
button_place Sidebar 6
lights_up "$place_x" "$place_y" uncovered 3 ||
  fail "the side bar's Shop shows no hover with nothing over it: the hover checks above see nothing"
cp "$(shot hover_uncovered)" "$shots/controls-hover-uncovered.png" 2> /dev/null || true
press Sidebar 6
opened Shop 30 1
no_hover Sidebar 6 "under the shop it opened" shop
press Shop 1
closed Shop
expect_clean_trace "$log"
stop_game

# === 5. The board's coin button (a new player's level with no hint to start with): its first
# press after a first use opens the shop again; the pointer comes back from the shop's close.
case_name=coin
rm -rf "${work_dir:?}/$case_name"
mkdir -p "$work_dir/$case_name/xdg/quorvel"
log=$work_dir/$case_name/game.log
printf '%s\n' '<?xml version="1.0"?>' '<Players current="Ann">' \
  '<player name="Ann" sound_volume="0" music_volume="0" passed_tutorial="true" game_cursor="false" inapp_bought="false">' \
  '<playeritems><item name="error" count="3"/><item name="hint_start" count="0"/><item name="life" count="5"/><item name="refill_hint" count="0"/></playeritems>' \
  '<levels><level name="pack01.level01"><param key="is_open" value="true"/></level></levels><packs/>' \
  '<health increment="false" count="5" countdown="0" time_refill_heart="1800"/></player>' '</Players>' \
  > "$work_dir/$case_name/xdg/quorvel/players.xml"
open_game "$log" XDG_DATA_HOME="$work_dir/$case_name/xdg" QUORVEL_TRACE=1 QUORVEL_TEST_LEVEL=pack01.level01
opened GP_Tutorial_Question 30 4
press GP_Tutorial_Question 4
opened GP_Start 30 1
press GP_Start 1
closed GP_Start
read -r coin_x coin_y <<< "$(sed -n 's/.*<TRANSFORM>\([0-9]*\) \([0-9]*\) .*/\1 \2/p' "$resources/data/share/main/gameplay/store_button.xml")"
[[ -n "$coin_x" ]] || give_up "no place for the coin button"
wait_for 5 still_at "$coin_x" "$coin_y" 60 60 || give_up "the coin button never stood still"
click 1 "$coin_x" "$coin_y"
opened Shop 30 1
press Shop 1
closed Shop
# As a hand does, the pointer comes to the button and presses there once the button shows it is
# live again (the board resumes a frame after the shop has gone; a stuck button never lights).
lights_up "$coin_x" "$coin_y" coin 5 || true
click 1 "$coin_x" "$coin_y"
if nth_line 2 'trace: window opened Shop$' 5 > /dev/null; then
  settled Shop 1
else
  fail "the coin button's first press after a first use opened no shop"
fi
cp "$(shot coin_second_press)" "$shots/controls-coin-second-press.png" 2> /dev/null || true

expect_clean_trace "$log"
((failures == 0)) || { echo "controls e2e: $failures failed check(s); screenshots in $work_dir/$case_name" >&2; exit 1; }
echo "controls e2e: passed"

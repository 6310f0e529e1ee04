#!/usr/bin/env bash
# The game opens one 1024 x 768 window, hands over from its loading screen to the paper background,
# stays below one core while idle and ends with status 0 within two seconds of SIGTERM. Started
# without a sound device, it says so once and names no sound file.
set -euo pipefail
run_dir=$1
work_dir=$2
mkdir -p "$work_dir"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
export QUORVEL_NO_MESSAGEBOX=1
# Saves go to the test's own folder, never to the user's.
rm -rf "$work_dir/xdg"
mkdir -p "$work_dir/xdg"
export XDG_DATA_HOME=$work_dir/xdg
trap e2e_cleanup EXIT

start_xvfb 1280x1024
cd "$run_dir"
# No sound device at all: the game says so on stderr and runs on.
ALSOFT_DRIVERS=no-such-backend ./quorvel > "$work_dir/game.log" 2>&1 &
scene_pid=$!

window=$(wait_for_window 10 '^Quorvel' || true)
[[ -n "$window" ]] || { echo "no game window appeared" >&2; dump_scene "$work_dir/game.log"; exit 1; }

# The window at its size and past its loading screen: the checks below then read what the game
# settled on.
window_settled() {
  [[ "$(xdotool getwindowgeometry "$window" 2> /dev/null | sed -n 's/.*Geometry: //p')" == "1024x768" ]] &&
    game_running "$window" "$work_dir/window.png"
}
wait_for 15 window_settled || true

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "$geometry" == "1024x768" ]] || { echo "window is $geometry, want 1024x768" >&2; exit 1; }

import -window "$window" "$work_dir/window.png"
for point in "0 0" "100 384" "1023 767" "10 700"; do # beside the title's own pictures
  is_paper "$work_dir/window.png" $point ||
    { echo "pixel ($point) is $(pixel_of "$work_dir/window.png" $point), not the paper background" >&2; exit 1; }
done

# Idle cost over 5 seconds, from the process's own CPU time (utime + stime, in clock ticks). The
# sleep is the measured interval itself, not a wait for anything. The title draws its whole screen
# (and its little animation) sixty times a second in software under Xvfb, which costs most of a
# core on a loaded machine; a loop that stopped sleeping out its frame slot would draw several times
# as often and take more than one core.
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$scene_pid/stat"; }
before=$(cpu)
sleep 5
after=$(cpu)
percent=$(((after - before) * 100 / (ticks * 5)))
echo "idle cost: ${percent}% of one core"
((percent <= 100)) || { echo "idle cost ${percent}% is above one core" >&2; exit 1; }

# Still one window after those seconds.
count=$(xdotool search --name '^Quorvel' | wc -l)
[[ "$count" -eq 1 ]] || { echo "$count windows, want 1" >&2; exit 1; }

wait_for_line 5 "$work_dir/game.log" "No sound device has been detected. The game will continue without audio." \
  > /dev/null || { echo "the no-sound warning is missing" >&2; cat "$work_dir/game.log" >&2; exit 1; }
# The sound and music files are fine: without a device the warning is all, no file is named.
if grep -F 'cannot read' "$work_dir/game.log" >&2; then
  echo "files named as unreadable without a sound device" >&2
  exit 1
fi

start=$(date +%s%N)
kill -TERM "$scene_pid"
status=0
wait "$scene_pid" || status=$?
scene_pid=""
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "exit status $status after ${elapsed} ms"
[[ $status -eq 0 ]] || { echo "exit status $status, want 0" >&2; cat "$work_dir/game.log" >&2; exit 1; }
((elapsed <= 2000)) || { echo "took ${elapsed} ms to exit" >&2; exit 1; }

# A window resized from outside, as a tiling window manager does on its own: the screen is drawn
# letterboxed in it, and a click lands on the control drawn under it. At 800 x 600 the title's Play
# opens the packs; at 1152 x 896 the side bar's Back leads to the title and Play opens the packs
# again.
source "$here/game_driver.sh"
resources=$PWD/Resources
case_name=resized
rm -rf "${work_dir:?}/$case_name" "$work_dir/xdg"
mkdir -p "$work_dir/$case_name" "$work_dir/xdg"
log=$work_dir/$case_name/game.log
give_up() {
  fail "$1"
  shot gave_up > /dev/null 2>&1 || true
  dump_scene "$log"
  exit 1
}
QUORVEL_TRACE=1 ALSOFT_DRIVERS=no-such-backend ./quorvel > "$log" 2>&1 &
scene_pid=$!
window=$(wait_for_window 20 '^Quorvel' || true)
[[ -n "$window" ]] || give_up "no game window for the resize"

# letterbox: sets origin_x/origin_y and scale_pct (the driver's mapping of logical points) from the
# window's place and size, the logical screen fitted into it and centred.
letterbox() {
  local info position size
  info=$(xdotool getwindowgeometry "$window")
  position=$(sed -n 's/.*Position: \(-\{0,1\}[0-9]*,-\{0,1\}[0-9]*\).*/\1/p' <<< "$info")
  size=$(sed -n 's/.*Geometry: //p' <<< "$info")
  window_x=${position%,*} window_y=${position#*,} window_w=${size%x*} window_h=${size#*x}
  scale_pct=$((window_w * 100 / 1024 < window_h * 100 / 768 ? window_w * 100 / 1024 : window_h * 100 / 768))
  origin_x=$((window_x + (window_w - 1024 * scale_pct / 100) / 2))
  origin_y=$((window_y + (window_h - 768 * scale_pct / 100) / 2))
}
sized() { [[ "$(xdotool getwindowgeometry "$window" 2> /dev/null | sed -n 's/.*Geometry: //p')" == "$1" ]]; }
# resize W H: the window given that size from outside; the mapping follows.
resize() {
  xdotool windowsize "$window" "$1" "$2"
  wait_for 10 sized "$1x$2" || give_up "the window never became $1 x $2"
  letterbox
}
# drawn_like REFERENCE ID: around the title's button ID (just inside and just outside its edges),
# the paper shows where it shows in the 1024 x 768 REFERENCE: the button is drawn where the
# letterbox puts it.
drawn_like() {
  local now probe dx dy paper_then paper_now
  now=$(shot "drawn_${window_w}x${window_h}") || return 1
  button_place Title "$2"
  for probe in "-112 0" "-88 0" "88 0" "112 0" "0 -34" "0 -18" "0 18" "0 34"; do
    read -r dx dy <<< "$probe"
    is_paper "$1" $((reference_x + place_x + dx)) $((reference_y + place_y + dy)) && paper_then=1 || paper_then=0
    is_paper "$now" "$(screen_x $((place_x + dx)))" "$(screen_y $((place_y + dy)))" && paper_now=1 || paper_now=0
    [[ $paper_then == "$paper_now" ]] || return 1
  done
}

line 'trace: window opened Title$' 30 > /dev/null || give_up "the title never opened"
xdotool mousemove 0 0 # the pointer off the window: nothing is hovered
letterbox
settled Title 1
reference=$(shot title_1024x768) || give_up "no screenshot"
reference_x=$origin_x reference_y=$origin_y

resize 800 600
wait_for 10 drawn_like "$reference" 1 || fail "at 800 x 600 Play is not drawn where the letterbox puts it"
press() { button_place "$1" "$2" && click 1 "$place_x" "$place_y"; }
press Title 1
line 'trace: window opened Packs$' 10 > /dev/null || give_up "at 800 x 600 the drawn Play did nothing"
echo "800 x 600: Play at ($(screen_x "$place_x"), $(screen_y "$place_y")) opened the packs"

resize 1152 896
settled Sidebar 5
press Sidebar 5
nth_line 2 'trace: window opened Title$' 10 > /dev/null || give_up "at 1152 x 896 the drawn Back did nothing"
xdotool mousemove 0 0
settled Title 1
wait_for 10 drawn_like "$reference" 1 || fail "at 1152 x 896 Play is not drawn where the letterbox puts it"
press Title 1
nth_line 2 'trace: window opened Packs$' 10 > /dev/null || give_up "at 1152 x 896 the drawn Play did nothing"
echo "1152 x 896: Play at ($(screen_x "$place_x"), $(screen_y "$place_y")) opened the packs"
expect_clean_trace "$log"
stop_game
((failures == 0)) || exit 1
echo "game window: ok"

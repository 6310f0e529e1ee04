#!/usr/bin/env bash
# The game opens one 1024 x 768 window, hands over from its loading screen to the paper background,
# stays below one core while idle and ends with status 0 within two seconds of SIGTERM. Started
# without a sound device, it says so once and names no sound file.
set -euo pipefail
run_dir=$(cd "$1" && pwd)
mkdir -p "$2"
work_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
resources=$run_dir/Resources
export QUORVEL_NO_MESSAGEBOX=1
# Saves go to the test's own folder, never to the user's.
rm -rf "$work_dir/xdg"
mkdir -p "$work_dir/xdg"
export XDG_DATA_HOME=$work_dir/xdg
trap e2e_cleanup EXIT

start_xvfb 1280x1024
# No sound device at all: the game says so on stderr and runs on.
log=$work_dir/game.log
run_game "$log" ALSOFT_DRIVERS=no-such-backend
scene_pid=$game_pid
window=$(wait_for_window 10 '^Quorvel' "$scene_pid" || true)
[[ -n "$window" ]] || give_up "no game window appeared"

# The window at its size and past its loading screen: the checks below then read what the game
# settled on.
window_settled() { window_sized 1024x768 && game_running "$window" "$work_dir/window.png"; }
wait_for 15 window_settled || true

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "$geometry" == "1024x768" ]] || give_up "window is $geometry, want 1024x768"

import -window "$window" "$work_dir/window.png"
for point in "0 0" "100 384" "1023 767" "10 700"; do # beside the title's own pictures
  is_paper "$work_dir/window.png" $point ||
    give_up "pixel ($point) is $(pixel_of "$work_dir/window.png" $point), not the paper background"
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
((percent <= 100)) || give_up "idle cost ${percent}% is above one core"

# Still one window after those seconds.
count=$(xdotool search --name '^Quorvel' | wc -l)
[[ "$count" -eq 1 ]] || give_up "$count windows, want 1"

wait_for_line 5 "$log" "No sound device has been detected. The game will continue without audio." \
  > /dev/null || give_up "the no-sound warning is missing"
# The sound and music files are fine: without a device the warning is all, no file is named.
! grep -F 'cannot read' "$log" >&2 || give_up "files named as unreadable without a sound device"

start=$(date +%s%N)
stop_game
status=$stop_status
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "exit status $status after ${elapsed} ms"
[[ $status -eq 0 ]] || give_up "exit status $status, want 0"
((elapsed <= 2000)) || give_up "took ${elapsed} ms to exit"

# A window resized from outside, as a tiling window manager does on its own: the screen is drawn
# letterboxed in it, and a click lands on the control drawn under it. At 800 x 600 the title's Play
# opens the packs; at 1152 x 896 the side bar's Back leads to the title and Play opens the packs
# again.
case_name=resized
rm -rf "${work_dir:?}/$case_name" "$work_dir/xdg"
mkdir -p "$work_dir/$case_name" "$work_dir/xdg"
log=$work_dir/$case_name/game.log
open_game "$log" QUORVEL_TRACE=1 ALSOFT_DRIVERS=no-such-backend

# resize W H: the window given that size from outside; the mapping of logical points follows.
resize() {
  xdotool windowsize "$window" "$1" "$2"
  wait_for 10 window_sized "$1x$2" || give_up "the window never became $1 x $2"
  read_geometry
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
read_geometry
settled Title 1
reference=$(shot title_1024x768) || give_up "no screenshot"
reference_x=$origin_x reference_y=$origin_y

resize 800 600
wait_for 10 drawn_like "$reference" 1 || fail "at 800 x 600 Play is not drawn where the letterbox puts it"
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

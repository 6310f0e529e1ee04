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
echo "game window: ok"

#!/usr/bin/env bash
# The shared helpers the other scripts lean on, with small stand-in processes and logs (no display):
#   - program_ended: a running child is not ended; one that has exited is, reaped or not (a zombie);
#   - wait_for with an ended program under test: a check that the program has ended still passes;
#   - stop_game: a program that ends on SIGTERM (or on the signal asked for) leaves its status; one
#     that ignores it is killed after the deadline and counts as a failed check; a process that is
#     no child of the script is never signalled, by it or by the cleanup;
#   - e2e_cleanup: what still runs is ended and the script's on_cleanup runs after it;
#   - lines_before_opening: lines are given to a window by the log's order, however late it is read;
#   - letterbox: a window of any size maps the logical screen fitted into it and centred;
#   - need_tools: the first tool the machine lacks ends the script with one line naming it;
#   - game_folders: the run and work folders as absolute paths, the work folder made.
# Usage: shared_helpers_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
mkdir -p "$2"
work_dir=$(cd "$2" && pwd)
rm -f "$work_dir"/{zombie,deaf,stranger} # the signs the stand-ins leave, from a run before
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
trap e2e_cleanup EXIT
checks=0
expect() { # expect WHAT WANT GOT
  checks=$((checks + 1))
  [[ "$2" == "$3" ]] || fail "$1: got \"$3\", want \"$2\""
}
yes_no() { if "$@"; then echo yes; else echo no; fi; }

# --- program_ended: each row is a child's state and whether it counts as ended.
# The shell reaps its own children as they end, so the zombie is the child of a parent that never
# waits for it.
sleep 30 &
running=$!
perl -e '$child = fork(); exit 3 if $child == 0; open(F, ">", $ARGV[0]); print F $child; close(F); sleep 30' \
  "$work_dir/zombie" &
parent=$!
(exit 0) &
reaped=$!
wait "$reaped"
wait_for 10 test -s "$work_dir/zombie" || fail "the zombie was never made"
zombie=$(cat "$work_dir/zombie")
wait_for 10 grep -q '^State:[[:space:]]*Z' "/proc/$zombie/status" || fail "$zombie never became a zombie"
for row in "running $running no" "zombie $zombie yes" "reaped $reaped yes"; do
  read -r what pid want <<< "$row"
  expect "program_ended on a $what child" "$want" "$(yes_no program_ended "$pid")"
done

# --- wait_for while the program under test is a zombie: its ending is what the check waits for.
scene_pid=$zombie
expect "wait_for of program_ended on an ended program under test" yes "$(yes_no wait_for 2 program_ended "$scene_pid")"
kill "$running" "$parent"
wait "$running" "$parent" 2> /dev/null || true
scene_pid=""

# --- stop_game: each row is a program, the signal sent, the exit status left and the failed checks
# it adds.
for row in "ends_on_term TERM 143 0" "ignores_term TERM 137 1" "ignores_term KILL 137 0"; do
  read -r what signal want_status want_failed <<< "$row"
  rm -f "$work_dir/deaf"
  case $what in
    ends_on_term) sleep 30 & ;;
    ignores_term) bash -c 'trap "" TERM; : > "$1"; while :; do sleep 0.05; done' bash "$work_dir/deaf" & ;;
  esac
  scene_pid=$!
  [[ $what == ends_on_term ]] || wait_for 10 test -e "$work_dir/deaf" || fail "the deaf program never started"
  what="$what, sent $signal"
  before=$failures
  stop_game 1 "$signal" 2> /dev/null
  added=$((failures - before))
  failures=$before
  expect "stop_game's status for a program that $what" "$want_status" "$stop_status"
  expect "stop_game's failed checks for a program that $what" "$want_failed" "$added"
  expect "stop_game leaves no program under test ($what)" "" "$scene_pid"
done

# --- a number that is no child of this shell (one waited for, taken by another program) is never
# signalled: neither stop_game nor the cleanup touches the stranger.
sh -c 'sleep 30 > /dev/null 2>&1 & echo $! > "$1"' sh "$work_dir/stranger"
stranger=$(cat "$work_dir/stranger")
scene_pid=$stranger
stop_game 1
expect "stop_game on a stranger: still running" no "$(yes_no program_ended "$stranger")"
scene_pid=$stranger
e2e_pids+=("$stranger")
e2e_cleanup
expect "e2e_cleanup on a stranger: still running" no "$(yes_no program_ended "$stranger")"
e2e_pids=()
kill "$stranger" 2> /dev/null || true

# --- e2e_cleanup with the program under test and another copy still running: both end, and the
# script's own on_cleanup still runs after them (errexit is on, as in every script).
cleaned=no
on_cleanup() { cleaned=yes; }
sleep 30 &
scene_pid=$!
sleep 30 &
other=$!
e2e_pids+=("$other")
e2e_cleanup
expect "e2e_cleanup: the program under test ended" yes "$(yes_no program_ended "$scene_pid")"
expect "e2e_cleanup: the other copy ended" yes "$(yes_no program_ended "$other")"
expect "e2e_cleanup: on_cleanup ran after the kills" yes "$cleaned"
unset -f on_cleanup
scene_pid=""
e2e_pids=()

# --- lines_before_opening: each row is a log (lines split by "/") and the count for step B.
log=$work_dir/trace.log
for row in \
  "the step's own line already read late|x: line 1/x: window opened B/x: line 2/x: line 3|1" \
  "lines of an earlier step only|x: window opened A/x: line 1/x: line 2/x: window opened B|2" \
  "a window whose name holds B's is not B|x: line 1/x: window opened Bx/x: line 2/x: window opened B|2" \
  "B never opened|x: line 1/x: window opened A|none"; do
  IFS='|' read -r what lines want <<< "$row"
  tr '/' '\n' <<< "$lines" | sed 's/^x: /quorvel-trace: /' > "$log"
  got=$(lines_before_opening 'trace: line ' B) || got=none
  expect "lines_before_opening: $what" "$want" "$got"
done

# --- letterbox: each row is a window's place and size, then the scale and the logical origin.
for row in "128 128 1024 768 100 128 128" "10 20 800 600 78 11 20" "0 0 1152 896 112 3 18" \
  "0 0 1280 1024 125 0 32" "5 0 1024 1024 100 5 128" "0 0 2048 768 100 512 0"; do
  read -r x y w h want_scale want_x want_y <<< "$row"
  letterbox "$x" "$y" "$w" "$h"
  expect "letterbox of ${w}x$h at $x,$y" "$want_scale $want_x $want_y" "$scale_pct $origin_x $origin_y"
done

# --- need_tools: each row is the tools asked for, then the status and what stderr says.
for row in "sh cat|0|" "sh no-such-tool-here cat|1|check: no-such-tool-here is missing"; do
  IFS='|' read -r tools want_status want_said <<< "$row"
  said=$( (need_tools check $tools) 2>&1) && status=0 || status=$?
  expect "need_tools $tools" "$want_status|$want_said" "$status|$said"
done

# --- game_folders: folders given relative come back absolute, the work folder is made.
rm -rf "$work_dir/folders" && mkdir -p "$work_dir/folders/run"
got=$(cd "$work_dir/folders" && game_folders run new/work && test -d new/work &&
  echo "$run_dir|$work_dir|$resources|$QUORVEL_NO_MESSAGEBOX|$ALSOFT_DRIVERS") || got="failed"
expect "game_folders" "$work_dir/folders/run|$work_dir/folders/new/work|$work_dir/folders/run/Resources|1|null" "$got"

((failures == 0)) || { echo "shared helpers: $failures of $checks checks failed" >&2; exit 1; }
echo "shared helpers: $checks checks passed"

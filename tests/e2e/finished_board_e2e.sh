#!/usr/bin/env bash
# A finished board with empty lines, under Xvfb (e2e_board_scene on the built content): the 5 x 5
# "table" of the first pack, whose first and last rows hold no picture cell. Their "0" clues read
# as solved from the start (faded, no ink); the three runs are then dragged open at the speed of a
# hand, and on the finished board every clue, the zeros included, is faded with no ink left.
# The screenshots stay in the build folder's e2e-artifacts/finished_board (finished_rest.png:
# the finished board at rest).
# Usage: finished_board_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
run_dir=$(cd "$1" && pwd)
mkdir -p "$run_dir/../e2e-artifacts/finished_board"
work_dir=$(cd "$run_dir/../e2e-artifacts/finished_board" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"

level_key="pack01 level02.xml"
picture="$here/../../content/levels/pack01/02-table.txt"
# The theme's colours (tools/content_builder/theme/theme.h): crossed clues and their strike.
faded=817869

need_tools "finished board e2e" convert xdotool import
on_cleanup() { exec 7>&- 2> /dev/null; }
trap e2e_cleanup EXIT

log="$work_dir/board_scene.log"
rm -f "$work_dir"/*.png "$log" "$work_dir/input"
mkfifo "$work_dir/input"
start_xvfb 1024x768
(cd "$run_dir" && exec ./e2e_board_scene --level "$level_key" --seconds 120 < "$work_dir/input") > "$log" 2>&1 &
scene_pid=$!
exec 7> "$work_dir/input"

line() { wait_for_line "${2:-10}" "$log" "$1"; }
mark() { log_mark=$(wc -l < "$log"); }
since_mark() { tail -n +$((log_mark + 1)) "$log" | grep -m1 -- "$1"; }
fresh() { wait_for "${2:-10}" since_mark "$1" > /dev/null && since_mark "$1"; }

window=$(wait_for_window 20 '^Quorvel board scene$' || true)
[[ -n "$window" ]] || give_up "the scene's window never appeared"
info=$(xdotool getwindowgeometry "$window")
position=$(sed -n 's/.*Position: \(-\{0,1\}[0-9]*,-\{0,1\}[0-9]*\).*/\1/p' <<< "$info")
origin_x=${position%,*}
origin_y=${position#*,}
line '^ready: board' 30 > /dev/null || give_up "the board was never drawn"

read -r _ _ cell_w cell_h _ cell_ox cell_oy _ shift_x shift_y _ block_x block_y _ cols rows _ <<< "$(line '^layout ')"
centre_x() { awk -v c="$1" -v o="$cell_ox" -v w="$cell_w" -v b="$block_x" -v s="$shift_x" \
  'BEGIN { printf "%d", o + c * w - int(c / b) * s + w / 2 }'; }
centre_y() { awk -v r="$1" -v o="$cell_oy" -v h="$cell_h" -v b="$block_y" -v s="$shift_y" \
  'BEGIN { printf "%d", o + r * h - int(r / b) * s + h / 2 }'; }
move_to_cell() { xdotool mousemove $((origin_x + $(centre_x "$1"))) $((origin_y + $(centre_y "$2"))); }
shot_dir=$work_dir # screenshots beside each other, whatever the case
# clue_pixels IMAGE X Y: "inked faded" pixel counts of the clue's box around its centre. Ink (sum
# of the channels 193) stays far below the faded colour (354) and the band (698).
clue_pixels() {
  convert "$1" -crop "16x18+$((origin_x + $2 - 8))+$((origin_y + $3 - 9))" +repage -depth 8 txt:- |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk -v r=$((16#${faded:0:2})) -v g=$((16#${faded:2:2})) -v b=$((16#${faded:4:2})) '
      function off(a, b) { return a > b ? a - b : b - a }
      $1 + $2 + $3 < 300 { inked++ }
      off($1, r) <= 24 && off($2, g) <= 24 && off($3, b) <= 24 { fadedpx++ }
      END { print inked + 0, fadedpx + 0 }'
}
# all_faded IMAGE [PATTERN]: every clue whose "clue" line matches PATTERN shows no ink and the
# faded colour; the offenders are left in $offenders.
all_faded() {
  offenders=""
  local _c _kind n k _at x y inked fadedpx
  while read -r _c _kind n k _at x y; do
    read -r inked fadedpx <<< "$(clue_pixels "$1" "$x" "$y")"
    ((inked == 0 && fadedpx >= 15)) || offenders+="$_kind $n/$k ($inked ink, $fadedpx faded) "
  done < <(grep -E -- "${2:-^clue }" "$log")
  [[ -z "$offenders" ]]
}
shot_faded() { all_faded "$(shot "$1")" "${2:-}"; }

((cols == 5 && rows == 5)) || give_up "the level is $cols x $rows, want 5 x 5"
empty_rows=$(awk '!/#/ { printf "%s%d", (n++ ? "|" : ""), NR - 1 }' "$picture")
[[ -n "$empty_rows" ]] || give_up "$(basename "$picture") has no empty row"
for r in ${empty_rows//|/ }; do
  [[ "$(line "^clues row $r:")" == "clues row $r: 0" ]] || fail "row $r's clue is not 0"
done

case_name="zeros at the start"
wait_for 5 shot_faded start "^clue row ($empty_rows) " || fail "the empty rows' 0 shows ink at the start: $offenders"

# Drag every run open: each row's runs, then each column's cells still closed, one drag a run.
case_name="solving"
drag() { # drag C0 R0 C1 R1: press on the first cell, move cell by cell to the last, release.
  local c0=$1 r0=$2 c1=$3 r1=$4 c r
  mark
  move_to_cell "$c0" "$r0"
  fresh "^event 15 cell $c0 $r0 " > /dev/null || give_up "the pointer never reached ($c0, $r0)"
  mark
  xdotool mousedown 1
  fresh "^event 13 cell $c0 $r0 mark 100" > /dev/null || give_up "the press on ($c0, $r0) began no selection"
  c=$c0 r=$r0
  while ((c != c1 || r != r1)); do
    ((c < c1)) && c=$((c + 1))
    ((r < r1)) && r=$((r + 1))
    mark
    move_to_cell "$c" "$r"
    fresh "^event 15 cell $c $r mark 100" > /dev/null || fail "the drag never reached ($c, $r)"
  done
  mark
  xdotool mouseup 1
  fresh '^event 20 ' > /dev/null || fail "the run ($c0, $r0)..($c1, $r1) did not open"
}
drag 0 1 4 1
drag 0 2 0 3
drag 4 2 4 3

case_name="finished"
if ! wait_for 5 shot_faded finished; then
  fail "clues still inked on the finished board: $offenders"
fi
# The board at rest (two screenshots alike), for the record.
settled() {
  import -window root "$work_dir/rest_a.png"
  import -window root "$work_dir/rest_b.png"
  [[ "$(compare -metric AE "$work_dir/rest_a.png" "$work_dir/rest_b.png" null: 2>&1)" == 0 ]]
}
wait_for 5 settled && mv "$work_dir/rest_b.png" "$work_dir/finished_rest.png" || fail "the finished board never came to rest"
rm -f "$work_dir/rest_a.png" "$work_dir/rest_b.png"
echo "finished board: $(grep -c '^clue ' "$log") clues faded; screenshot $work_dir/finished_rest.png"

echo quit >&7
wait_for 10 program_ended "$scene_pid" || fail "the scene did not end on quit"
((failures == 0)) || { echo "finished board e2e: $failures failed checks; screenshots in $work_dir" >&2; exit 1; }
echo "finished board e2e: ok"

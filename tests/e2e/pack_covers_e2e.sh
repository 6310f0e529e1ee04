#!/usr/bin/env bash
# The pack list of the real game under Xvfb shows each open pack's own cover: a first start, ended
# on its title, writes a new player's save; with every level of the ordinary packs then marked open and won, a second
# start's Play leads to the pack list, where each card's cover looks like its pack's built
# image/cover.png and like no other pack's; so do the tutorial packs' cards that the side bar's
# Tutorials shows. The screenshots of both lists stay in WORK_DIR.
# Usage: pack_covers_e2e.sh RUN_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/game_driver.sh"
game_folders "$1" "$2"
case_name=covers

need_tools "pack covers e2e" convert compare xdotool import
trap e2e_cleanup EXIT


rm -rf "${work_dir:?}/$case_name"
mkdir -p "$work_dir/$case_name/xdg"
players=$work_dir/$case_name/xdg/quorvel/players.xml
# launch NAME: the game on the case's save folder; its output goes to NAME.log.
launch() {
  log=$work_dir/$case_name/$1.log
  run_game "$log" XDG_DATA_HOME="$work_dir/$case_name/xdg" QUORVEL_TRACE=1
  scene_pid=$game_pid
  window=$(wait_for_window 20 '^Quorvel' || true)
  [[ -n "$window" ]] || give_up "no game window"
  local position
  position=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \(-\{0,1\}[0-9]*,-\{0,1\}[0-9]*\).*/\1/p')
  origin_x=${position%,*}
  origin_y=${position#*,}
  line 'trace: window opened Title$' 30 > /dev/null || give_up "the title never opened"
}

start_xvfb 1280x1024

launch first
stop_game
[[ -s "$players" ]] || give_up "the first start wrote no save"
# Every level of the ordinary packs open and won with three stars, the tutorial passed.
sed -i -e '/<level name="pack/,/<\/level>/{s/key="is_open" value="0"/key="is_open" value="1"/;s/key="stars" value="0"/key="stars" value="3"/}' \
  -e 's/passed_tutorial="false"/passed_tutorial="true"/' "$players"

launch second
settled Title 1
button_place Title 1
click 1 "$place_x" "$place_y"
line 'trace: window opened Packs$' 20 > /dev/null || give_up "Play did not lead to the pack list"
settled Packs 1

# difference A B: the mean difference of two images of one size, in percent of full scale.
difference() { { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' | awk '{ printf "%.2f", $1 * 100 }'; }
card_paper=FBF8F2 # the card's paper, below the clear corners of a cover

# check_covers WINDOW NAME PACK...: the cards of the window's grid (the packs in order) show each
# its own pack's cover, nearest to it and clearly nearer than to another's; the screenshot is NAME.
check_covers() {
  local list=$1 name=$2
  shift 2
  local layout count card_w card_h cover_w cover_h image pack other index=0 open_id ox oy shown own d nearest_other
  layout=$(content_path "$(tag_attribute "$(window_file "$list")" pages file)")
  count=$#
  read -r card_w card_h <<< "$(tag_attribute "$resources/$1/main/pack_item.xml" pack size)"
  read -r cover_w cover_h <<< "$(identify -format '%w %h' "$resources/$1/image/cover.png")"
  # Each pack's cover as a card shows it: over the card's paper.
  for pack in "$@"; do
    convert "$resources/$pack/image/cover.png" -background "#$card_paper" -flatten "$work_dir/$case_name/built_$pack.png"
  done
  # Wait until the first card's cover has faded in and stands still, then keep the screenshot.
  grid_item_place "$layout" 0 "$count" "$card_w" "$card_h"
  wait_for 8 still_at "$place_x" "$place_y" "$cover_w" "$cover_h" || give_up "the first card of $list never settled"
  image=$(shot "$name") || give_up "no screenshot"
  echo "$list: $image"
  for pack in "$@"; do
    grid_item_place "$layout" "$index" "$count" "$card_w" "$card_h"
    open_id=$(attribute "$resources/$pack/main/pack_item.xml" 'key="gui_open"' value)
    read -r ox oy <<< "$(widget_offset "$resources/$pack/main/pack_item.xml" "$open_id" IMAGE)" ||
      give_up "no cover in $pack's item"
    shown=$work_dir/$case_name/cover_$pack.png
    crop_of "$image" $((place_x + ox)) $((place_y + oy)) "$cover_w" "$cover_h" "$shown" || give_up "no crop of $pack"
    own=$(difference "$shown" "$work_dir/$case_name/built_$pack.png")
    nearest_other=100
    for other in "$@"; do
      [[ "$other" == "$pack" ]] && continue
      d=$(difference "$shown" "$work_dir/$case_name/built_$other.png")
      awk -v a="$d" -v b="$nearest_other" 'BEGIN { exit !(a < b) }' && nearest_other=$d
    done
    echo "$pack: differs from its own cover by $own %, from the nearest other one by $nearest_other %"
    awk -v own="$own" 'BEGIN { exit !(own < 1) }' || fail "$pack's card does not show its own cover ($own %)"
    awk -v own="$own" -v other="$nearest_other" 'BEGIN { exit !(other > own + 3) }' ||
      fail "$pack's card looks like another pack's cover ($nearest_other % against its own $own %)"
    index=$((index + 1))
  done
}

packs_of() {
  find "$resources" -maxdepth 3 -path '*/main/pack_item.xml' | sed 's|/main/pack_item.xml$||; s|.*/||' | grep "^$1" | sort
}
# shellcheck disable=SC2046
check_covers Packs packs $(packs_of pack)
# The side bar's Tutorials: the tutorial packs' cards.
button_place Sidebar 8
click 1 "$place_x" "$place_y"
line 'trace: window opened Tutorial$' 20 > /dev/null || give_up "the side bar did not open the tutorial packs"
settled Tutorial 1
# shellcheck disable=SC2046
check_covers Tutorial tutorials $(packs_of tutorial)
stop_game
((failures == 0)) || exit 1
echo "pack covers e2e: passed"

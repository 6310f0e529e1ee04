#!/usr/bin/env bash
# The layer check on a scratch tree: each row is a file, the include it holds, and whether the check
# must pass. Exits non-zero on any row it gets wrong.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rows=(
  'engine/gui/a.cpp|engine/core/b.h|pass'
  'engine/gui/a.cpp|engine/gui/b.h|pass'
  'engine/core/a.cpp|engine/gui/b.h|fail'
  'game/data/a.h|game/config/b.h|pass'
  'game/config/a.h|game/data/b.h|fail'
  'engine/app/a.cpp|game/config/b.h|fail'
  'engine/newfolder/a.cpp|engine/core/b.h|fail'
  'engine/core/a.cpp|vendor/b.h|pass'
  'tools/content_builder/paint/a.cpp|tools/content_builder/theme/b.h|pass'
  'tools/content_builder/theme/a.cpp|tools/content_builder/paint/b.h|fail'
  'tools/content_builder/main.cpp|tools/content_builder/levels/b.h|pass'
  'tools/content_builder/a.cpp|game/data/b.h|fail'
  'bench/a.cpp|game/app/b.h|pass'
  'bench/a.cpp|tests/b.h|fail'
)
failures=0
for row in "${rows[@]}"; do
  IFS='|' read -r file target want <<<"$row"
  tree=$scratch/tree
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <vector>\n  #  include "%s"\n' "$target" > "$tree/$file"
  git -C "$tree" init -q
  if bash "$check" "$tree" > /dev/null 2>&1; then got=pass; else got=fail; fi
  if [[ "$got" != "$want" ]]; then
    echo "FAIL: $file including \"$target\": the check says $got, want $want" >&2
    failures=$((failures + 1))
  fi
done
echo "$(( ${#rows[@]} - failures )) passed, $failures failed"
((failures == 0))

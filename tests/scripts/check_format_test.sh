#!/usr/bin/env bash
# The format check on a scratch tree laid out by the project's .clang-format: each row is a file's
# text and whether the check must pass with it. Exits non-zero on any row it gets wrong.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rows=(
  $'int Twice(int x) { return 2 * x; }\n|pass'
  $'int Twice(int x) {   return 2*x; }\n|fail'
  $'#include <vector>\n#include <map>\n|fail'
  $'struct A {\n  int x;\n};\n|fail'
)
failures=0
for row in "${rows[@]}"; do
  text=${row%|*} want=${row##*|}
  rm -rf "$scratch/tree" && mkdir -p "$scratch/tree/game"
  cp "$here/.clang-format" "$scratch/tree/"
  printf '%s' "$text" > "$scratch/tree/game/a.cpp"
  git -C "$scratch/tree" init -q && git -C "$scratch/tree" add -A
  if bash "$here/scripts/check_format.sh" "$scratch/tree" > /dev/null 2>&1; then got=pass; else got=fail; fi
  if [[ "$got" != "$want" ]]; then
    echo "FAIL: the check says $got, want $want, for:"$'\n'"$text" >&2
    failures=$((failures + 1))
  fi
done
echo "$((${#rows[@]} - failures)) passed, $failures failed"
((failures == 0))

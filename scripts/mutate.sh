#!/usr/bin/env bash
# Breaks a rule on purpose and says whether the unit tests notice. Applies a patch to a copy of the
# tree (never to the tree itself), builds the unit-test program there, runs the unit tests and
# prints "killed" with the names of the tests that failed, or "survived" when every test passed.
#   scripts/mutate.sh PATCH [GTEST_FILTER]
# PATCH is a unified diff against the tree as it stands (git diff output works; "-" reads standard
# input). GTEST_FILTER narrows the run (default: every unit test). The copy lives in
# build/mutate/ and is kept between runs, so a second mutant rebuilds only what its patch touches.
# Exit status: 0 killed, 1 survived, 2 the patch did not apply or the mutant did not build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: scripts/mutate.sh PATCH [GTEST_FILTER]" >&2; exit 2; }
patch_file=$1
filter=${2:-*}
work=$root/build/mutate
copy=$work/tree
build=$work/build
mkdir -p "$copy" "$build"

patch_text=$(mktemp)
trap 'rm -f "$patch_text"' EXIT
if [[ "$patch_file" == - ]]; then cat > "$patch_text"; else cat -- "$patch_file" > "$patch_text"; fi
[[ -s "$patch_text" ]] || { echo "mutate: the patch is empty" >&2; exit 2; }

# The copy follows the tree's files as they are now (tracked, and untracked ones git does not
# ignore). Only files whose text differs are copied, so the copy's build stays incremental.
wanted=$work/files.txt
(cd "$root" && git ls-files --cached --others --exclude-standard | sort -u) > "$wanted"
while IFS= read -r file; do
  [[ -f "$root/$file" ]] || continue
  if ! cmp -s "$root/$file" "$copy/$file"; then
    mkdir -p "$(dirname "$copy/$file")"
    cp -p "$root/$file" "$copy/$file"
  fi
done < "$wanted"
(cd "$copy" && find . -type f -printf '%P\n' | sort) | comm -23 - "$wanted" |
  while IFS= read -r stale; do rm -f "$copy/$stale"; done

if ! (cd "$copy" && patch -p1 --dry-run --silent < "$patch_text" > /dev/null); then
  echo "mutate: the patch does not apply to the tree" >&2
  exit 2
fi
(cd "$copy" && patch -p1 --silent < "$patch_text")
# Whatever happens next, the copy goes back to the tree's own text.
restore() { (cd "$copy" && patch -p1 -R --silent < "$patch_text") || true; rm -f "$patch_text"; }
trap restore EXIT

launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$copy" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=OFF "${launcher[@]}" > /dev/null
if ! cmake --build "$build" -j "$(nproc)" --target quorvel_tests > "$work/build.log" 2>&1; then
  echo "mutate: the mutant does not build (see $work/build.log)" >&2
  exit 2
fi

log=$work/tests.log
if (cd "$build/tests" && QUORVEL_NO_MESSAGEBOX=1 ALSOFT_DRIVERS=null ./quorvel_tests \
      --gtest_filter="$filter" --gtest_brief=1 > "$log" 2>&1); then
  echo "survived: every unit test passed with the patch applied"
  exit 1
fi
echo "killed by:"
sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/  \1/p' "$log" | sort -u
if ! grep -q '^\[  FAILED  \]' "$log"; then
  echo "  (the test program ended without naming a failed test: see $log)"
  tail -n 5 "$log"
fi
exit 0

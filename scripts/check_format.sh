#!/usr/bin/env bash
# The format check: every C++ file git tracks is laid out as .clang-format says. Prints each file
# that is not and exits 1 if there is any; `clang-format -i FILE` lays one out.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
unformatted=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 64 -P "$(nproc)" clang-format --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [[ -n "$unformatted" ]]; then
  echo "$unformatted" >&2
  echo "format check: $(wc -l <<< "$unformatted") file(s) not laid out as .clang-format says (clang-format -i FILE)" >&2
  exit 1
fi
echo "format check: every C++ file is laid out as .clang-format says"

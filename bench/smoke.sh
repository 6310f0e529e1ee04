#!/usr/bin/env bash
# One brief run of a benchmark program (a smoke run: every benchmark once, its figures not judged),
# as the tests run each one: fails when the program ends with a status other than 0, when a
# benchmark in it stops with an error, or when it prints no figure.
#   bench/smoke.sh PROGRAM [ARGUMENTS]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/figures.sh"
program=$1
shift
name=$(basename "$program")
output=$(QUORVEL_BENCH_SMOKE=1 "$program" "$@" 2>&1)
status=$?
printf '%s\n' "$output"
failed=$(failed_benchmarks <<< "$output")
figures=$(figure_lines <<< "$output")
if ((status != 0)); then
  echo "$name: ended with status $status" >&2
  exit 1
fi
if [[ -n "$failed" ]]; then
  echo "$name: a benchmark stopped with an error:" >&2
  printf '%s\n' "$failed" >&2
  exit 1
fi
if [[ -z "$figures" ]]; then
  echo "$name: printed no figure" >&2
  exit 1
fi
echo "$name: ran, $(wc -l <<< "$figures") figure line(s)"

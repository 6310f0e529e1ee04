# What a benchmark program's output says, for scripts/bench.sh and bench/smoke.sh (sourced).

# figure_lines < OUTPUT: the figures a program prints against its goals (a line with "ratio" or
# "goal:" and a number with a decimal point, not the goal's own line nor the library's table),
# without colour codes.
figure_lines() {
  sed 's/\x1b\[[0-9;]*m//g' | grep -E 'ratio|goal:' | grep -v -E '^(goal:|BM_|Benchmark)' |
    grep -E '[0-9]+\.[0-9]+' || true
}

# failed_benchmarks < OUTPUT: the lines of the benchmarks that stopped with an error.
failed_benchmarks() {
  grep 'ERROR OCCURRED' || true
}

#pragma once
// A smoke run (QUORVEL_BENCH_SMOKE set to anything but empty, as the tests do) shows that a
// benchmark program still starts, runs every benchmark and prints its figures, not what they are:
// each benchmark runs once and briefly. The counts are read while the benchmarks register, before
// main, so the switch is the environment and not the command line.

#include <cstdlib>

namespace QRV::Bench {

inline bool SmokeRun() {
    const char* value = std::getenv("QUORVEL_BENCH_SMOKE");
    return value != nullptr && *value != '\0';
}

// A count of a full run (repetitions, iterations, rounds), or `smoke` in a smoke run.
inline int RunCount(int full, int smoke = 1) { return SmokeRun() ? smoke : full; }

}  // namespace QRV::Bench

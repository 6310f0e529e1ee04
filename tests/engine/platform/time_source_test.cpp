#include "engine/platform/time_source.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace QRV::Platform {
namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A resting loop on the real clock: thirty steps a sixtieth of a second apart, each sleeping to its
// deadline. It never wakes before a deadline, and it sleeps rather than spins: the thread's own
// processor time is a small part of the time that passed, however busy the machine is (time
// spent waiting for a processor is not the thread's).
TEST(TimeSource, TheRealClockSleepsToEachDeadlineWithoutSpinning) {
    SetTimeSource(nullptr, nullptr);
    constexpr uint64_t kPeriodUs = 16667;
    constexpr int kSteps = 30;
    const double cpuBefore = ThreadCpuSeconds();
    const uint64_t start = NowUs();
    uint64_t deadline = start;
    std::vector<uint64_t> early;
    for (int step = 0; step < kSteps; ++step) {
        deadline += kPeriodUs;
        SleepUntilUs(deadline);
        if (NowUs() < deadline) early.push_back(deadline - NowUs());
    }
    const double wall = static_cast<double>(NowUs() - start) * 1e-6;
    const double cpu = ThreadCpuSeconds() - cpuBefore;
    EXPECT_TRUE(early.empty()) << early.size() << " steps woke early";
    EXPECT_GE(wall, kSteps * kPeriodUs * 1e-6);
    EXPECT_LT(cpu, wall * 0.1) << "processor " << cpu << " s of " << wall << " s";
}

// A replaced clock is slept in whole milliseconds that cover the wait, and not at all when the
// deadline has passed.
TEST(TimeSource, AReplacedClockSleepsTheMillisecondsThatCoverTheWait) {
    static uint32_t now = 1000;
    static std::vector<uint32_t> slept;
    slept.clear();
    SetTimeSource([] { return now; }, [](uint32_t ms) { slept.push_back(ms); });
    SleepUntilUs(uint64_t{1000} * 1000 + 1);      // 1 us ahead: one whole millisecond
    SleepUntilUs(uint64_t{1000} * 1000 + 16667);  // 16.667 ms ahead: 17
    SleepUntilUs(uint64_t{999} * 1000);           // passed: none
    SetTimeSource(nullptr, nullptr);
    EXPECT_EQ(slept, (std::vector<uint32_t>{1, 17}));
}

}  // namespace
}  // namespace QRV::Platform

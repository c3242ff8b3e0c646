#pragma once
// Clocks for figures a benchmark computes itself (ratios, rates). The thread's CPU time leaves
// out the time other processes take the core, so a busy machine shifts it less than the wall.
#include <chrono>
#include <ctime>

namespace bench_clock {

inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench_clock

#pragma once
// The time a link waits by: a monotonic clock that can also wait. The real one reads
// std::chrono::steady_clock and sleeps; a test puts in a clock that advances at once,
// so that time-outs pass without being waited out.
#include <chrono>

namespace nvc {

class LinkClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~LinkClock() = default;
    virtual TimePoint Now() = 0;
    // Returns once Now() has reached `until` (a real clock may wake a little late).
    virtual void SleepUntil(TimePoint until) = 0;
};

// The process's monotonic clock; waits sleep the thread.
LinkClock& SteadyLinkClock();

}  // namespace nvc

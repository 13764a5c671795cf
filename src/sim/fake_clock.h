#pragma once
// A link clock for tests: time stands still until something waits, and a wait moves
// it forward at once. Time-outs of seconds pass in no time, in the order they would.
// Like a real wait, every wait takes some time, so that a loop that waits until a
// deadline has passed always gets there.
#include <algorithm>

#include "core/link/link_clock.h"

namespace nvc::sim {

class FakeClock : public LinkClock {
public:
    TimePoint Now() override { return now_; }
    void SleepUntil(TimePoint until) override { now_ = std::max(until, now_ + std::chrono::nanoseconds(1)); }
    // Time passed since the clock was made.
    std::chrono::nanoseconds Elapsed() const { return now_ - TimePoint(); }

private:
    TimePoint now_{};
};

}  // namespace nvc::sim

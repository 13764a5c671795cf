#include "core/link/link_clock.h"

#include <thread>

namespace nvc {

namespace {

class SteadyClock : public LinkClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepUntil(TimePoint until) override {
        // A sleep may end early; sleep again until the clock has passed the point.
        while (Now() < until) std::this_thread::sleep_until(until);
    }
};

}  // namespace

LinkClock& SteadyLinkClock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace nvc

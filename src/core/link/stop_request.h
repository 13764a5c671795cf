#pragma once
// A request to stop a transfer, made from anywhere: a signal handler, another thread or a
// window's Stop button. The transfer looks at it between frames: the frame in flight is
// finished, the radio's session is ended and the result says what the radio now holds.
#include <atomic>

namespace nvc {

class StopRequest {
public:
    // Safe in a signal handler: a lock-free atomic store and nothing else.
    void Request() noexcept { requested_.store(true, std::memory_order_relaxed); }
    bool Requested() const noexcept { return requested_.load(std::memory_order_relaxed); }
    // Ready for the next transfer.
    void Clear() noexcept { requested_.store(false, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler must be able to request a stop");
    std::atomic<bool> requested_{false};
};

}  // namespace nvc

/*
 * Each Output is logged as hex and answered by the responder straight into the pending input,
 * which Input hands over whole and empties.
 */
#include "sim/in_process_control.h"

#include "core/image/hex_codec.h"

namespace nvc::sim {

InProcessControl::InProcessControl(Responder responder, LinkClock& clock)
    : responder_(std::move(responder)), clock_(clock) {}

void InProcessControl::SetPortOpen(bool open) {
    if (open == open_) return;
    if (open && (failOpen || device_.empty())) throw SerialError("cannot open '" + device_ + "'");
    open_ = open;
    // Any open or close clears the hang-up and counts itself in opens or closes.
    hungUp_ = false;
    ++(open ? opens : closes);
}

void InProcessControl::Output(const ByteArray& bytes) {
    if (!open_) return;
    sentFrames.push_back(BytesToHex(bytes.data(), bytes.size()));
    if (responder_ && !hungUp_) Inject(responder_(bytes));
}

ByteArray InProcessControl::Input() {
    ByteArray bytes;
    bytes.swap(pending_);
    return bytes;
}

bool InProcessControl::WaitForInput(std::chrono::milliseconds timeout) {
    if (!pending_.empty()) return true;
    if (hungUp_) return false;
    // The whole time-out passes on the clock; on a FakeClock that takes no real time.
    clock_.SleepUntil(clock_.Now() + timeout);
    return !pending_.empty();
}

}  // namespace nvc::sim

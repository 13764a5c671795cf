#include "core/link/stale_input.h"

#include <algorithm>
#include <chrono>

#include "core/image/hex_codec.h"

namespace nvc {

namespace {

using std::chrono::milliseconds;

// Reads and drops what comes until `until` and then until the line has been silent for
// `quiet`, giving up at `giveUp`; what was dropped, as hex.
std::string Drop(SerialControl& control, LinkClock::TimePoint until, milliseconds quiet, LinkClock::TimePoint giveUp) {
    LinkClock& clock = control.Clock();
    std::string dropped;
    while (clock.Now() < giveUp && !control.HungUp()) {
        const auto now = clock.Now();
        // A wait of 0 still looks at the device: a port may hold bytes nobody has fetched yet.
        const milliseconds wait =
            now < until ? std::max(quiet, std::chrono::ceil<milliseconds>(until - now)) : quiet;
        if (control.InBufferCount() == 0 && !control.WaitForInput(wait)) {
            if (clock.Now() >= until) break;
            continue;
        }
        const ByteArray bytes = control.Input();
        dropped += BytesToHex(bytes.data(), bytes.size());
    }
    return dropped;
}

}  // namespace

void DropStaleInput(SerialControl& control, FrameLog& log, Drain drain) {
    const milliseconds quiet(drain == Drain::UntilQuiet ? kQuietLineMs : 0);
    const auto now = control.Clock().Now();
    const std::string dropped = Drop(control, now, quiet, now + milliseconds(kMostDrainMs));
    if (!dropped.empty()) log.AppendDropped(dropped);
}

void DropLateAnswers(SerialControl& control, FrameLog& log, LinkClock::TimePoint lastSent, int timeoutMs) {
    const auto until = lastSent + milliseconds(kLateAnswerTimeouts * timeoutMs);
    const auto giveUp = std::max(until, control.Clock().Now()) + milliseconds(kMostDrainMs);
    const std::string dropped = Drop(control, until, milliseconds(kQuietLineMs), giveUp);
    if (!dropped.empty()) log.AppendDropped(dropped);
}

}  // namespace nvc

#include "core/link/stale_input.h"

#include <chrono>

#include "core/image/hex_codec.h"

namespace nvc {

void DropStaleInput(SerialControl& control, FrameLog& log, Drain drain) {
    using std::chrono::milliseconds;
    LinkClock& clock = control.Clock();
    // A wait of 0 still looks at the device: a port may hold bytes nobody has fetched yet.
    const milliseconds quiet(drain == Drain::UntilQuiet ? kQuietLineMs : drain == Drain::UntilSettled ? kSettleLineMs : 0);
    const auto giveUp = clock.Now() + milliseconds(kMostDrainMs);
    std::string dropped;
    while (clock.Now() < giveUp && !control.HungUp()) {
        if (control.InBufferCount() == 0 && !control.WaitForInput(quiet)) break;
        const ByteArray bytes = control.Input();
        dropped += BytesToHex(bytes.data(), bytes.size());
    }
    if (!dropped.empty()) log.AppendDropped(dropped);
}

}  // namespace nvc

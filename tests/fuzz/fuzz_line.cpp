/*
 * Builds a radio memory from an image and runs the line's reply hook. Each frame goes to the
 * virtual radio, then one input byte picks what the program receives in its place.
 */
#include "fuzz_line.h"

#include <algorithm>

#include "core/link/frame_exchange.h"

namespace nvc::fuzz {

namespace {

sim::RadioOptions Options(bool echoingCable) {
    sim::RadioOptions options;
    options.echo = echoingCable;
    return options;
}

}  // namespace

sim::Memory MemoryOf(const std::string& image) {
    const ByteArray bytes = FrameBytes(image);
    sim::Memory memory{};
    // At most the memory's size is copied, so a longer image is cut off at the end.
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), memory.size())),
              memory.begin());
    return memory;
}

FuzzedLine::FuzzedLine(FuzzInput& input, const sim::Memory& memory, bool echoingCable)
    : input_(input), radio_(Options(echoingCable), memory) {
    // Every frame the program sends goes to Reply, and the control's time-outs run on the line's
    // fake clock.
    control_ = std::make_unique<sim::InProcessControl>([this](const ByteArray& frame) { return Reply(frame); }, clock_);
    control_->SetCommPort("/dev/fuzzed");
}

ByteArray FuzzedLine::Reply(const ByteArray& frame) {
    ByteArray reply = radio_.HandleFrame(frame);
    switch (input_.Pick(8)) {
        case 0: break;  // as sent, also every reply once the input is used up
        case 1: reply.clear(); break;
        // Cuts the reply to its size times one byte over 256: a 10-byte reply and a byte of 128
        // keep 5 bytes. It never grows.
        case 2: reply.resize(reply.size() * input_.Byte() / 256); break;
        case 3:
            if (!reply.empty()) {
                // The mask is 1 to 255, so the chosen byte always changes.
                reply[input_.Byte() % reply.size()] ^= static_cast<uint8_t>(1 + input_.Pick(255));
                forged_ = true;
            }
            break;
        // A lost, shortened or doubled reply holds only bytes the radio sent, so these cases leave
        // forged_ unset.
        case 4: reply.insert(reply.end(), reply.begin(), reply.end()); break;
        case 5:
            reply.push_back(input_.Byte());
            forged_ = true;
            break;
        case 6: {
            const std::string bytes = input_.Bytes(static_cast<size_t>(input_.Pick(16)));
            reply.assign(bytes.begin(), bytes.end());
            forged_ = true;
            break;
        }
        default: control_->HangUp(); return {};
    }
    return reply;
}

}  // namespace nvc::fuzz

#include "core/link/frame_exchange.h"

#include "core/image/hex_codec.h"

namespace nvc {

ByteArray FrameBytes(const std::string& frame) {
    ByteArray bytes;
    bytes.reserve(frame.size() / 2);
    for (size_t i = 0; i + 1 < frame.size(); i += 2) {
        const std::string pair = frame.substr(i, 2);
        if (!IsHexText(pair)) break;
        bytes.push_back(static_cast<uint8_t>(HexToInt(pair)));
    }
    return bytes;
}

void SendFrame(SerialControl& control, const std::string& frame) { control.Output(FrameBytes(frame)); }

ExchangeResult ReceiveReply(SerialControl& control, int count, int timeoutMs) {
    LinkClock& clock = control.Clock();
    ExchangeResult result;
    if (count <= 0) return result;
    const size_t wanted = 2 * static_cast<size_t>(count);
    const auto deadline = clock.Now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (control.InBufferCount() > 0) {
            const ByteArray input = control.Input();
            result.reply += BytesToHex(input.data(), input.size());
            if (result.reply.size() >= wanted) {
                result.surplus = result.reply.substr(wanted);
                result.reply.resize(wanted);
                return result;
            }
        }
        if (control.HungUp()) {
            result.code = kExchangeHungUp;
            return result;
        }
        const auto remaining = deadline - clock.Now();
        if (remaining < LinkClock::TimePoint::duration::zero()) break;
        // Round up so that the wait does not end a fraction of a millisecond early.
        control.WaitForInput(std::chrono::ceil<std::chrono::milliseconds>(remaining));
    }
    result.code = kExchangeTimeout;
    return result;
}

ExchangeResult Exchange(SerialControl& control, const std::string& frame, int count, int timeoutMs) {
    if (frame.size() % 2 != 0) return {kExchangeOddFrame, {}};
    SendFrame(control, frame);
    return ReceiveReply(control, count, timeoutMs);
}

}  // namespace nvc

/*
 * Turns frame hex text into bytes, writes them, then polls the port and collects the input as hex
 * until the echo and the counted reply bytes are all there, the deadline passes, or the line hangs
 * up. A ReplyStart from StartOfText lets the reply stand behind up to kMostStrayBytes unrequested
 * bytes. TakeReply then splits everything that arrived into reply, skipped and surplus. Every wait
 * and deadline is read from the control's LinkClock.
 */
#include "core/link/frame_exchange.h"

#include <algorithm>

#include "core/image/hex_codec.h"

namespace nvc {

ByteArray FrameBytes(const std::string& frame) {
    ByteArray bytes;
    bytes.reserve(frame.size() / 2);
    // `i + 1 < size` leaves out a lone trailing digit, and the first non-hex pair ends the
    // conversion. Exchange refuses odd-length frames before it gets this far.
    for (size_t i = 0; i + 1 < frame.size(); i += 2) {
        const std::string pair = frame.substr(i, 2);
        if (!IsHexText(pair)) break;
        bytes.push_back(static_cast<uint8_t>(HexToInt(pair)));
    }
    return bytes;
}

void SendFrame(SerialControl& control, const std::string& frame) { control.Output(FrameBytes(frame)); }

ReplyStart StartOfText(std::string text) {
    return [text = std::move(text)](const std::string& received) {
        // Only the even offsets 0, 2 and 4 digits are tried. Example: with an 8-digit text and 10
        // digits received, if offsets 0 and 2 fail, offset 4 needs 12 digits, so npos is returned
        // and the caller waits for more.
        for (size_t at = 0; at <= 2 * static_cast<size_t>(kMostStrayBytes); at += 2) {
            if (received.size() < at + text.size()) return std::string::npos;  // it may still come
            if (received.compare(at, text.size(), text) == 0) return at;
        }
        // No offset matched, so the reply is taken from offset 0 and the caller's check rejects
        // it.
        return size_t{0};
    };
}

namespace {

// Cuts the reply out of `received` once all of it is there: the echo, then `digits` from
// where the shape's start finds them. False while it is incomplete.
bool TakeReply(const std::string& received, size_t digits, const ReplyShape& shape, ExchangeResult& result) {
    // Lengths here are in digits, and start sees only the text after the echo. Example: with 3
    // echo bytes and 24 wanted digits, 30 digits are needed first, and 32 if start returns 2.
    const size_t echo = 2 * static_cast<size_t>(shape.echoBytes);
    if (received.size() < echo + digits) return false;
    const size_t at = shape.start ? shape.start(received.substr(echo)) : 0;
    if (at == std::string::npos || received.size() < echo + at + digits) return false;
    result.reply = received.substr(0, echo) + received.substr(echo + at, digits);
    result.skipped = received.substr(echo, at);
    result.surplus = received.substr(echo + at + digits);
    return true;
}

}  // namespace

ExchangeResult ReceiveReply(SerialControl& control, int count, int timeoutMs, const ReplyShape& shape) {
    LinkClock& clock = control.Clock();
    ExchangeResult result;
    // With nothing to wait for, the result is kExchangeOk with an empty reply, and the port is
    // never read.
    if (count <= 0 && shape.echoBytes <= 0) return result;
    const size_t wanted = 2 * static_cast<size_t>(std::max(count, 0));
    const auto deadline = clock.Now() + std::chrono::milliseconds(timeoutMs);
    std::string received;
    for (;;) {
        if (control.InBufferCount() > 0) {
            const ByteArray input = control.Input();
            received += BytesToHex(input.data(), input.size());
            if (TakeReply(received, wanted, shape, result)) return result;
            // Until the reply is complete, reply holds everything received so far, echo included,
            // so a time-out returns the partial input.
            result.reply = received;
        }
        if (control.HungUp()) {
            result.code = kExchangeHungUp;
            return result;
        }
        const auto remaining = deadline - clock.Now();
        // The loop breaks only after input and hang-up have been checked, so even a time-out of 0
        // reads once.
        if (remaining < LinkClock::TimePoint::duration::zero()) break;
        // Round up so that the wait does not end a fraction of a millisecond early.
        control.WaitForInput(std::chrono::ceil<std::chrono::milliseconds>(remaining));
    }
    result.code = kExchangeTimeout;
    return result;
}

ExchangeResult Exchange(SerialControl& control, const std::string& frame, int count, int timeoutMs,
                        const ReplyShape& shape) {
    if (frame.size() % 2 != 0) return {kExchangeOddFrame, {}};
    SendFrame(control, frame);
    return ReceiveReply(control, count, timeoutMs, shape);
}

}  // namespace nvc

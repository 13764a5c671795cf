#pragma once
// One frame out, one reply in: the unlogged exchange primitives.
#include <string>

#include "core/link/serial_control.h"

namespace nvc {

inline constexpr int kExchangeOk = 0;
inline constexpr int kExchangeTimeout = 99;
inline constexpr int kExchangeOddFrame = -20;
// The line hung up (cable or adapter pulled): nothing more can arrive.
inline constexpr int kExchangeHungUp = -30;

struct ExchangeResult {
    int code = kExchangeOk;  // kExchangeOk, kExchangeTimeout, kExchangeOddFrame or kExchangeHungUp
    std::string reply = {};    // upper-case hex, two digits per byte
    std::string surplus = {};  // bytes that came in the same read beyond the count, dropped
};

// Frame text to bytes, pair by pair, stopping before the first pair that is not hex.
ByteArray FrameBytes(const std::string& frame);
// Writes FrameBytes(frame) to the port as one array.
void SendFrame(SerialControl& control, const std::string& frame);
// Collects `count` bytes within `timeoutMs` of the control's clock, blocking on the
// port meanwhile.
// Returns as soon as the count is reached; bytes beyond it in the same read are
// dropped (and returned as the surplus). On time-out the code is kExchangeTimeout and
// the reply keeps what arrived; a line that hangs up ends the wait at once with
// kExchangeHungUp. Input still waiting from before counts as the start of the reply.
ExchangeResult ReceiveReply(SerialControl& control, int count, int timeoutMs);
// kExchangeOddFrame at once (nothing sent) for a frame of odd length, else send and receive.
ExchangeResult Exchange(SerialControl& control, const std::string& frame, int count, int timeoutMs);

}  // namespace nvc

#pragma once
// One frame out, one reply in: the unlogged exchange primitives.
#include <string>

#include "core/link/serial_control.h"

namespace nvc {

inline constexpr int kExchangeOk = 0;
inline constexpr int kExchangeTimeout = 99;
inline constexpr int kExchangeOddFrame = -20;

struct ExchangeResult {
    int code = kExchangeOk;  // kExchangeOk, kExchangeTimeout or kExchangeOddFrame
    std::string reply;       // upper-case hex, two digits per byte
};

// Frame text to bytes, pair by pair, stopping before the first pair that is not hex.
ByteArray FrameBytes(const std::string& frame);
// Writes FrameBytes(frame) to the port as one array.
void SendFrame(SerialControl& control, const std::string& frame);
// Collects `count` bytes within `timeoutMs` of the control's clock, blocking on the
// port meanwhile.
// Returns as soon as the count is reached; bytes beyond it in the same read are
// dropped. On time-out the code is kExchangeTimeout and the reply keeps what arrived.
// Input still waiting from before counts as the start of the reply.
ExchangeResult ReceiveReply(SerialControl& control, int count, int timeoutMs);
// kExchangeOddFrame at once (nothing sent) for a frame of odd length, else send and receive.
ExchangeResult Exchange(SerialControl& control, const std::string& frame, int count, int timeoutMs);

}  // namespace nvc

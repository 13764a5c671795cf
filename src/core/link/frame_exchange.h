#pragma once
// One frame out, one reply in: the unlogged exchange primitives.
#include <functional>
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
    std::string skipped = {};  // bytes nobody asked for in front of the reply, dropped
    std::string surplus = {};  // bytes that came in the same read beyond the count, dropped
};

// Where the awaited reply begins in what has arrived so far (hex digits, after any echo):
// an even offset, or std::string::npos while that cannot be told yet. Bytes in front of it
// were nobody's answer (a stray byte, a late answer to something earlier).
using ReplyStart = std::function<size_t(const std::string& received)>;
// How many bytes nobody asked for may stand in front of a reply known in advance: a stray
// byte and the late answer to an earlier attempt. More than that is no such reply at all.
inline constexpr int kMostStrayBytes = 2;
// A reply known in advance: `text` behind at most kMostStrayBytes bytes. When it stands at
// none of those places, the reply is what came first (and is then judged wrong).
ReplyStart StartOfText(std::string text);

// What a reply looks like on the line.
struct ReplyShape {
    int echoBytes = 0;       // the echoing cable's copy of the frame, in front of everything
    ReplyStart start = {};   // none: the reply begins right after the echo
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
// With a `shape`, the reply is the echo followed by `count` bytes from where the shape's
// start finds them; what lies between is returned as skipped.
ExchangeResult ReceiveReply(SerialControl& control, int count, int timeoutMs, const ReplyShape& shape = {});
// kExchangeOddFrame at once (nothing sent) for a frame of odd length, else send and receive.
ExchangeResult Exchange(SerialControl& control, const std::string& frame, int count, int timeoutMs,
                        const ReplyShape& shape = {});

}  // namespace nvc

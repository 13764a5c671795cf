#pragma once
// The one loop behind every logged exchange, the handshake steps and the block
// transfers alike: attempts, input nobody asked for, the echo of an echoing cable,
// a line that hangs up, and the frame log.
#include <functional>
#include <string>

#include "core/link/frame_exchange.h"
#include "core/link/link_session.h"

namespace nvc {

inline constexpr int kAttempts = 3;

// Whether an attempt's reply ends the exchange; false sends the frame again.
using ReplyAccepted = std::function<bool(const ExchangeResult&)>;

struct LoggedExchangeResult {
    ExchangeResult exchange;  // of the last attempt; the reply without any echo
    bool accepted = false;
    bool HungUp() const { return exchange.code == kExchangeHungUp; }
};

// Empties a log above FrameLog::kClearAbove characters, then up to kAttempts times:
// drops input nobody asked for (logged "D:"; after a wrong or partial reply it first lets
// the rest of that reply come), logs "S:" + frame, exchanges it for `count` reply bytes
// (and, with `stripEcho`, the echo of the frame first, which is then cut off the reply),
// logs "R:" + reply and "D:" + any surplus, shows the log, and ends as soon as `accepted`
// takes the reply, or at once when the line hangs up.
LoggedExchangeResult ExchangeLogged(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                                    bool stripEcho, const ReplyAccepted& accepted);

}  // namespace nvc

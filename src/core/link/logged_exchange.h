#pragma once
// The one loop behind every logged exchange, the handshake steps and the block
// transfers alike: attempts, input nobody asked for, the echo of an echoing cable,
// a line that hangs up, and the frame log.
#include <functional>
#include <string>

#include "core/link/frame_exchange.h"
#include "core/link/link_session.h"
#include "core/link/stale_input.h"

namespace nvc {

inline constexpr int kAttempts = 3;

// Whether an attempt's reply ends the exchange; false sends the frame again.
using ReplyAccepted = std::function<bool(const ExchangeResult&)>;

struct LoggedExchangeResult {
    ExchangeResult exchange;  // of the last attempt; the reply without any echo
    bool accepted = false;
    int attempts = 0;  // frames sent
    LinkClock::TimePoint lastSent = {};  // when the last attempt went out
    bool HungUp() const { return exchange.code == kExchangeHungUp; }
};

// One attempt: drops input nobody asked for as `drain` says (logged "D:"), logs "S:" + frame,
// exchanges it for `count` reply bytes (and, with `stripEcho`, the echo of the frame first,
// which is then cut off the reply), logs any bytes that `start` skips in front of the reply
// as "D:", then "R:" + reply and "D:" + any surplus, and shows the log. Sets `drain` for the
// next attempt (when anything came, the rest of an answer may still be on its way) and
// `sentAt` to when the frame went out.
ExchangeResult LoggedAttempt(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             bool stripEcho, Drain& drain, const ReplyStart& start = {},
                             LinkClock::TimePoint* sentAt = nullptr);

// Empties a log above FrameLog::kClearAbove characters, then up to kAttempts LoggedAttempts,
// ending as soon as `accepted` takes the reply, or at once when the line hangs up.
LoggedExchangeResult ExchangeLogged(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                                    bool stripEcho, const ReplyAccepted& accepted, const ReplyStart& start = {});

// After a frame that needed more than one attempt: drops the answers its earlier attempts
// may still be getting (see DropLateAnswers), so that none passes for the next frame's.
void SettleAfterRetries(LinkSession& session, int attempts, LinkClock::TimePoint lastSent, int timeoutMs);

}  // namespace nvc

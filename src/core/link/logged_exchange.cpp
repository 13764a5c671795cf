/*
 * Wraps Exchange with the frame log and with retries. Each attempt first drops stale input
 * according to the Drain value the previous attempt left, then logs the frame, the reply and any
 * dropped bytes. ExchangeLogged repeats attempts until one is accepted, the line hangs up, or
 * kAttempts have been sent. SettleAfterRetries uses the attempt count and last send time to
 * discard late answers.
 */
#include "core/link/logged_exchange.h"

#include <algorithm>

namespace nvc {

ExchangeResult LoggedAttempt(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             bool stripEcho, Drain& drain, const ReplyStart& start, LinkClock::TimePoint* sentAt) {
    // The echo is the frame itself, so its digit count equals the frame's length; an 8-digit frame
    // echoes 4 bytes.
    const size_t echoDigits = stripEcho ? frame.size() : 0;
    const int echoBytes = static_cast<int>(echoDigits / 2);
    DropStaleInput(session.control, session.log, drain);
    session.log.AppendSent(frame);
    if (sentAt) *sentAt = session.control.Clock().Now();
    ExchangeResult exchange = Exchange(session.control, frame, count, timeoutMs, ReplyShape{echoBytes, start});
    // This is judged before the echo is cut off, so an echo alone still counts as input and the
    // next attempt drains until quiet.
    drain = exchange.reply.empty() ? Drain::Waiting : Drain::UntilQuiet;
    exchange.reply.erase(0, std::min(echoDigits, exchange.reply.size()));
    if (!exchange.skipped.empty()) session.log.AppendDropped(exchange.skipped);
    session.log.AppendReceived(exchange.reply);
    if (!exchange.surplus.empty()) session.log.AppendDropped(exchange.surplus);
    session.log.Show();
    return exchange;
}

LoggedExchangeResult ExchangeLogged(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                                    bool stripEcho, const ReplyAccepted& accepted, const ReplyStart& start) {
    session.log.ClearIfFull();
    LoggedExchangeResult result;
    Drain drain = Drain::Waiting;
    for (result.attempts = 1; result.attempts <= kAttempts; ++result.attempts) {
        result.exchange =
            LoggedAttempt(session, frame, count, timeoutMs, stripEcho, drain, start, &result.lastSent);
        // After a hang-up, accepted is never called and stays false.
        if (result.HungUp()) break;
        result.accepted = accepted(result.exchange);
        if (result.accepted) break;
    }
    // A loop that runs out leaves attempts at kAttempts + 1, so it is clamped back to the number
    // of frames actually sent.
    result.attempts = std::min(result.attempts, kAttempts);
    return result;
}

void SettleAfterRetries(LinkSession& session, int attempts, LinkClock::TimePoint lastSent, int timeoutMs) {
    // One attempt can leave no earlier attempt's late answer, so nothing is drained.
    if (attempts > 1) DropLateAnswers(session.control, session.log, lastSent, timeoutMs);
}

}  // namespace nvc

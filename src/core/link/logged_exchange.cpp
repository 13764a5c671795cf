#include "core/link/logged_exchange.h"

#include <algorithm>

namespace nvc {

ExchangeResult LoggedAttempt(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             bool stripEcho, Drain& drain) {
    const size_t echoDigits = stripEcho ? frame.size() : 0;
    const int echoBytes = static_cast<int>(echoDigits / 2);
    DropStaleInput(session.control, session.log, drain);
    session.log.AppendSent(frame);
    ExchangeResult exchange = Exchange(session.control, frame, count + echoBytes, timeoutMs);
    drain = exchange.reply.empty() ? Drain::Waiting : Drain::UntilQuiet;
    exchange.reply.erase(0, std::min(echoDigits, exchange.reply.size()));
    session.log.AppendReceived(exchange.reply);
    if (!exchange.surplus.empty()) session.log.AppendDropped(exchange.surplus);
    session.log.Show();
    return exchange;
}

LoggedExchangeResult ExchangeLogged(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                                    bool stripEcho, const ReplyAccepted& accepted) {
    session.log.ClearIfFull();
    LoggedExchangeResult result;
    Drain drain = Drain::Waiting;
    for (result.attempts = 1; result.attempts <= kAttempts; ++result.attempts) {
        result.exchange = LoggedAttempt(session, frame, count, timeoutMs, stripEcho, drain);
        if (result.HungUp()) break;
        result.accepted = accepted(result.exchange);
        if (result.accepted) break;
    }
    result.attempts = std::min(result.attempts, kAttempts);
    return result;
}

}  // namespace nvc

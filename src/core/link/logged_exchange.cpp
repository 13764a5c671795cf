#include "core/link/logged_exchange.h"

#include <algorithm>

#include "core/link/stale_input.h"

namespace nvc {

LoggedExchangeResult ExchangeLogged(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                                    bool stripEcho, const ReplyAccepted& accepted) {
    const size_t echoDigits = stripEcho ? frame.size() : 0;
    const int echoBytes = static_cast<int>(echoDigits / 2);
    session.log.ClearIfFull();
    LoggedExchangeResult result;
    Drain drain = Drain::Waiting;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        DropStaleInput(session.control, session.log, drain);
        session.log.AppendSent(frame);
        result.exchange = Exchange(session.control, frame, count + echoBytes, timeoutMs);
        std::string& reply = result.exchange.reply;
        // Whatever came may be the start of an answer whose rest is still on its way.
        drain = reply.empty() ? Drain::Waiting : Drain::UntilQuiet;
        reply.erase(0, std::min(echoDigits, reply.size()));
        session.log.AppendReceived(reply);
        if (!result.exchange.surplus.empty()) session.log.AppendDropped(result.exchange.surplus);
        session.log.Show();
        if (result.HungUp()) break;
        result.accepted = accepted(result.exchange);
        if (result.accepted) break;
    }
    return result;
}

}  // namespace nvc

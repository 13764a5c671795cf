#include "core/link/logged_exchange.h"

#include <algorithm>

namespace nvc {

LoggedExchangeResult ExchangeLogged(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                                    bool stripEcho, const ReplyAccepted& accepted) {
    const size_t echoDigits = stripEcho ? frame.size() : 0;
    const int echoBytes = static_cast<int>(echoDigits / 2);
    session.log.ClearIfFull();
    LoggedExchangeResult result;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        session.log.AppendSent(frame);
        result.exchange = Exchange(session.control, frame, count + echoBytes, timeoutMs);
        std::string& reply = result.exchange.reply;
        reply.erase(0, std::min(echoDigits, reply.size()));
        session.log.AppendReceived(reply);
        session.log.Show();
        result.accepted = accepted(result.exchange);
        if (result.accepted) break;
    }
    return result;
}

}  // namespace nvc

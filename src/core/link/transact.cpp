#include "core/link/transact.h"

#include <algorithm>

#include "core/app/edition.h"
#include "core/app/settings_store.h"
#include "core/link/frame_exchange.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"

namespace nvc {

namespace {

enum class Echo { Strip, Ignore };

TransactResult Attempts(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected, Echo echo) {
    const bool echoes = echo == Echo::Strip && EditionEchoes(session.state);
    session.log.ClearIfFull();
    TransactResult result;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        session.log.AppendSent(frame);
        const int echoDigits = echoes ? static_cast<int>(frame.size()) : 0;
        ExchangeResult exchange = Exchange(session.control, frame, count + echoDigits / 2, timeoutMs);
        result.reply = std::move(exchange.reply);
        if (echoDigits > 0) result.reply.erase(0, std::min<size_t>(echoDigits, result.reply.size()));
        session.log.AppendReceived(result.reply);
        session.log.Show();
        if (exchange.code == kExchangeOk && (expected.empty() || result.reply == expected)) {
            result.ok = true;
            return result;
        }
    }
    return result;
}

}  // namespace

bool EditionEchoes(const AppState& state) { return EditionProfile(state.EditionKey).echoingCable; }

TransactResult Transact(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected) {
    TransactResult result = Attempts(session, frame, count, timeoutMs, expected, Echo::Strip);
    if (!result.ok) {
        ShowLinkMessage(session, kMsgLinkFailed, session.applicationName);
        CloseLink(session.control);
    }
    return result;
}

TransactResult TransactQuiet(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             const std::string& expected) {
    TransactResult result = Attempts(session, frame, count, timeoutMs, expected, Echo::Ignore);
    if (!result.ok) CloseLink(session.control);
    return result;
}

void ShowLinkMessage(LinkSession& session, int number, const std::string& caption) {
    MessageRequest request;
    request.text = LoadMessage(session.state, number);
    if (!caption.empty()) request.caption = caption;
    session.boxes.Show(request);
}

}  // namespace nvc

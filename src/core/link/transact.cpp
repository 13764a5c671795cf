#include "core/link/transact.h"

#include "core/app/edition.h"
#include "core/app/settings_store.h"
#include "core/link/logged_exchange.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"

namespace nvc {

namespace {

// Any complete reply when `expected` is empty, else exactly `expected`.
TransactResult Attempts(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected, bool stripEcho) {
    const LoggedExchangeResult logged =
        ExchangeLogged(session, frame, count, timeoutMs, stripEcho, [&expected](const ExchangeResult& exchange) {
            return exchange.code == kExchangeOk && (expected.empty() || exchange.reply == expected);
        });
    return {logged.accepted, logged.exchange.reply};
}

}  // namespace

bool EditionEchoes(const AppState& state) { return EditionProfile(state.EditionKey).echoingCable; }

TransactResult Transact(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected) {
    TransactResult result = Attempts(session, frame, count, timeoutMs, expected, EditionEchoes(session.state));
    if (!result.ok) {
        ShowLinkMessage(session, kMsgLinkFailed, session.applicationName);
        CloseLink(session.control);
    }
    return result;
}

TransactResult TransactQuiet(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             const std::string& expected) {
    // The echoing cable echoes these frames too: without removing the echo, a read-back
    // would show (and the alignment would store) the echoed command byte as the value.
    TransactResult result = Attempts(session, frame, count, timeoutMs, expected, EditionEchoes(session.state));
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

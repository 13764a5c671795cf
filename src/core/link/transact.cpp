/*
 * Runs protocol exchanges through ExchangeLogged and reports their failures. Each Transact variant
 * builds a test for accepting a reply and a reply start. Attempts then runs the logged exchange
 * with the edition's echo handling. The variants differ only in what follows a failure: Transact
 * and TransactBlockRead close the port and show a message, while TransactQuiet only closes it. The
 * Show helpers put catalogue or link texts into the session's message boxes.
 */
#include "core/link/transact.h"

#include "core/app/edition.h"
#include "core/app/settings_store.h"
#include "core/link/block_frames.h"
#include "core/link/logged_exchange.h"
#include "core/link/link_messages.h"
#include "core/image/image_messages.h"
#include "core/link/link_setup.h"

namespace nvc {

namespace {

// A complete reply that equals `expected` (any complete reply when it is empty).
ReplyAccepted Expecting(const std::string& expected) {
    // The expected text is captured by value, so the predicate does not depend on the caller's
    // string staying alive.
    return [expected](const ExchangeResult& exchange) {
        return exchange.code == kExchangeOk && (expected.empty() || exchange.reply == expected);
    };
}

// An expected reply is looked for behind any bytes nobody asked for.
ReplyStart Start(const std::string& expected) { return expected.empty() ? ReplyStart{} : StartOfText(expected); }

TransactResult Attempts(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const ReplyAccepted& accepted, bool stripEcho, const ReplyStart& start) {
    const LoggedExchangeResult logged = ExchangeLogged(session, frame, count, timeoutMs, stripEcho, accepted, start);
    // Keeps only what callers need: whether a reply was accepted, its text and any hang-up, plus
    // the attempt count and last send time that SettleAfterStep uses.
    return {logged.accepted, logged.exchange.reply, logged.HungUp(), logged.attempts, logged.lastSent};
}

}  // namespace

void ReportTransactFailure(LinkSession& session, const TransactResult& result) {
    // The port is closed first, whatever message follows. A hung-up line gets the line-lost text
    // instead of the failure message.
    CloseLink(session.control);
    if (result.hungUp) ShowLinkText(session, LinkText(session, Msg(kMsgLineLost)), session.applicationName);
    else ShowLinkMessage(session, kMsgLinkFailed, session.applicationName);
}

bool EditionEchoes(const AppState& state) { return EditionProfile(state.EditionKey).echoingCable; }

TransactResult Transact(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected) {
    const TransactResult result =
        Attempts(session, frame, count, timeoutMs, Expecting(expected), EditionEchoes(session.state), Start(expected));
    if (!result.ok) ReportTransactFailure(session, result);
    return result;
}

ReplyAccepted AcceptsBlock(int address) {
    return [address](const ExchangeResult& exchange) {
        return exchange.code == kExchangeOk && IsBlockReply(exchange.reply, address);
    };
}

TransactResult TransactBlockRead(LinkSession& session, int address, int timeoutMs) {
    // The frame, the reply length and the reply start all come from the block layer: ReadFrame,
    // kReadReplyBytes and StartOfBlock for this address. Stray bytes ahead of the block are
    // skipped.
    const TransactResult result = Attempts(session, ReadFrame(address), kReadReplyBytes, timeoutMs,
                                           AcceptsBlock(address), EditionEchoes(session.state), StartOfBlock(address));
    if (!result.ok) ReportTransactFailure(session, result);
    return result;
}

TransactResult TransactQuiet(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             const std::string& expected) {
    // The echoing cable echoes these frames too: without removing the echo, a read-back
    // would show (and the alignment would store) the echoed command byte as the value.
    const TransactResult result =
        Attempts(session, frame, count, timeoutMs, Expecting(expected), EditionEchoes(session.state), Start(expected));
    if (!result.ok) CloseLink(session.control);
    return result;
}

void SettleAfterStep(LinkSession& session, const TransactResult& step, int timeoutMs) {
    SettleAfterRetries(session, step.attempts, step.lastSent, timeoutMs);
}

void ShowLinkMessage(LinkSession& session, int number, const std::string& caption) {
    ShowLinkText(session, LoadMessage(session.state, number), caption);
}

MessageLookup LinkLookup(const LinkSession& session) {
    return CatalogueLookup(session.state, EnglishLookup({kLinkTexts, kImageTexts}));
}

std::string LinkText(const LinkSession& session, const CoreText& text) { return FormatText(text, LinkLookup(session)); }

void ShowLinkText(LinkSession& session, const std::string& text, const std::string& caption) {
    MessageRequest request;
    request.text = text;
    // An empty caption leaves the request's own default caption untouched.
    if (!caption.empty()) request.caption = caption;
    session.boxes.Show(request);
}

}  // namespace nvc

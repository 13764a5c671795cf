#pragma once
// Logged exchanges with up to three attempts, and the session they run in.
#include <string>

#include "core/app/core_text.h"
#include "core/link/link_session.h"
#include "core/link/logged_exchange.h"

namespace nvc {

struct TransactResult {
    bool ok = false;
    std::string reply = {};  // with any echo removed
    bool hungUp = false;  // the line hung up: the hang-up text was shown instead of 3009
    int attempts = 0;     // frames sent
    LinkClock::TimePoint lastSent = {};  // when the last of them went out
};

// True for the edition whose cable echoes every byte sent.
bool EditionEchoes(const AppState& state);

// A logged exchange (ExchangeLogged) that strips the echo of an edition with an
// echoing cable and tries up to three times. Success: the whole
// reply arrived and equals `expected` (any reply when `expected` is empty); bytes nobody
// asked for in front of an expected reply are dropped (logged "D:"). After
// the third failure shows message 3009 captioned with the application name and
// closes the port. A line that hangs up ends at once, with the hang-up text instead.
TransactResult Transact(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected);
// Takes a complete reply that is the block at `address` (IsBlockReply).
ReplyAccepted AcceptsBlock(int address);
// Transact of the 'R' frame for `address` whose reply must be that block (IsBlockReply);
// bytes nobody asked for in front of the block are dropped (logged "D:").
TransactResult TransactBlockRead(LinkSession& session, int address, int timeoutMs);
// As Transact (the echo of the echoing cable removed too), but no message; still closes
// the port on failure.
TransactResult TransactQuiet(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             const std::string& expected);

// After a step that needed more than one attempt, drops the answers its earlier attempts
// may still be getting (SettleAfterRetries), so that none passes for the next step's.
void SettleAfterStep(LinkSession& session, const TransactResult& step, int timeoutMs);

// How Transact ends a failed step: closes the port and shows message 3009 (or the hang-up
// text) captioned with the application name.
void ReportTransactFailure(LinkSession& session, const TransactResult& result);

// Shows catalogue message `number` in a plain OK box; `caption` empty means the platform's own.
void ShowLinkMessage(LinkSession& session, int number, const std::string& caption = {});
// Shows a text of the link's own (link_messages.h) in a plain OK box.
void ShowLinkText(LinkSession& session, const std::string& text, const std::string& caption = {});
// The texts in the session's language: the catalogue's, else the English the link and the
// image layer keep.
MessageLookup LinkLookup(const LinkSession& session);
std::string LinkText(const LinkSession& session, const CoreText& text);

}  // namespace nvc

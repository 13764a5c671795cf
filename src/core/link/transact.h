#pragma once
// Logged exchanges with up to three attempts, and the session they run in.
#include <string>

#include "core/link/link_session.h"

namespace nvc {

struct TransactResult {
    bool ok = false;
    std::string reply;  // with any echo removed
};

// True for the edition whose cable echoes every byte sent.
bool EditionEchoes(const AppState& state);

// A logged exchange (ExchangeLogged) that strips the echo of an edition with an
// echoing cable and tries up to three times. Success: the whole
// reply arrived and equals `expected` (any reply when `expected` is empty). After
// the third failure shows message 3009 captioned with the application name and
// closes the port.
TransactResult Transact(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                        const std::string& expected);
// As Transact (the echo of the echoing cable removed too), but no message; still closes
// the port on failure.
TransactResult TransactQuiet(LinkSession& session, const std::string& frame, int count, int timeoutMs,
                             const std::string& expected);

// Shows catalogue message `number` in a plain OK box; `caption` empty means the platform's own.
void ShowLinkMessage(LinkSession& session, int number, const std::string& caption = {});

}  // namespace nvc

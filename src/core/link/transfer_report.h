#pragma once
// How a finished transfer is reported in one line, the same in the write window and
// on the command line.
#include <string>

#include "core/app/app_state.h"
#include "core/link/transfers.h"

namespace nvc {

// What was done ("read", "written", "written and verified"), the radio's band by its label
// and the time taken: "written and verified: band UHF:450-470MHz, 5.3 s".
std::string TransferSummary(const AppState& state, const std::string& done, const TransferResult& result);
// The end of a write: the summary (with where the copy of the radio was kept) when it
// completed, "not written" when the radio was refused or the question answered No, and
// otherwise the text of the failure that was shown.
std::string WriteOutcome(const AppState& state, const WriteResult& result);

}  // namespace nvc

#pragma once
// How a finished transfer is reported in one line, the same in the write window and
// on the command line.
#include <optional>
#include <string>

#include "core/app/app_state.h"
#include "core/link/transfers.h"

namespace nvc {

// What was done (kMsgDoneRead, kMsgDoneWritten, kMsgDoneWrittenAndVerified), the radio's
// band by its label and the time taken: "written and verified: band UHF:450-470MHz, 5.3 s",
// in the language of `state` (English where its catalogue lacks the texts).
std::string TransferSummary(const AppState& state, int done, const TransferResult& result);
// What the radio holds after a transfer that was stopped, or that failed once blocks had
// gone out: unchanged, partly written (so many of so many blocks) or written but not read
// back (stopped, or its check could not be completed), and where the copy of the radio taken
// first is, if there is one. Empty for a transfer that completed, failed without touching
// the radio, or was checked and found to differ.
std::string RadioStateText(const AppState& state, const TransferResult& result,
                           const std::optional<std::string>& backupPath = std::nullopt);
// The end of a write: the summary (with where the copy of the radio was kept) when it
// completed, "not written" when the radio was refused or the question answered No, the
// radio's state when it was stopped, and otherwise the text of the failure that was shown,
// followed by the radio's state when it is partly written.
std::string WriteOutcome(const AppState& state, const WriteResult& result);

}  // namespace nvc

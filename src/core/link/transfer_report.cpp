#include "core/link/transfer_report.h"

#include <cstdio>

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/link/link_messages.h"
#include "core/link/link_texts.h"

namespace nvc {

std::string TransferSummary(const AppState& state, const std::string& done, const TransferResult& result) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", result.seconds);
    const std::string label = BandLabel(state, result.radioBandKey);
    const std::string band = label.empty() ? "unknown band" : "band " + label;
    return done + ": " + band + ", " + seconds;
}

namespace {

// The radio's state when the transfer stopped on request.
std::string StoppedState(const AppState& state, const TransferResult& result) {
    switch (result.radio) {
    case RadioContents::Untouched: return LoadMessage(state, kMsgStoppedUntouched);
    case RadioContents::PartlyWritten: break;
    case RadioContents::Written: return LoadMessage(state, kMsgStoppedWhileChecking);
    }
    return FillPlaceholders(LoadMessage(state, kMsgStoppedPartlyWritten),
                            {std::to_string(result.blocksWritten), std::to_string(result.blocksToWrite)});
}

}  // namespace

std::string RadioStateText(const AppState& state, const TransferResult& result,
                           const std::optional<std::string>& backupPath) {
    std::string text;
    if (result.status == TransferStatus::Stopped) {
        text = StoppedState(state, result);
    } else if (result.status == TransferStatus::Failed && result.radio == RadioContents::PartlyWritten) {
        text = FillPlaceholders(LoadMessage(state, kMsgFailedPartlyWritten),
                                {std::to_string(result.blocksWritten), std::to_string(result.blocksToWrite)});
    }
    if (!text.empty() && backupPath) text += " " + FillPlaceholders(LoadMessage(state, kMsgCopyTakenFirst), {*backupPath});
    return text;
}

std::string WriteOutcome(const AppState& state, const WriteResult& result) {
    switch (result.status) {
    case TransferStatus::Completed: {
        std::string text = TransferSummary(state, result.verified ? kTextWrittenAndVerified : kTextWritten, result);
        if (result.backupPath) text += ", copy of the radio in " + *result.backupPath;
        return text;
    }
    case TransferStatus::Declined:
    case TransferStatus::Refused: return kTextNotWritten;
    case TransferStatus::Stopped: return RadioStateText(state, result, result.backupPath);
    case TransferStatus::Failed: break;
    }
    const std::string failure = result.text.empty() ? LoadMessage(state, result.message) : result.text;
    const std::string radio = RadioStateText(state, result, result.backupPath);
    return radio.empty() ? failure : failure + "\n" + radio;
}

}  // namespace nvc

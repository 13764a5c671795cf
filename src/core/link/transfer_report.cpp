#include "core/link/transfer_report.h"

#include <cstdio>

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "core/link/link_texts.h"

namespace nvc {

std::string TransferSummary(const AppState& state, const std::string& done, const TransferResult& result) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", result.seconds);
    const std::string label = BandLabel(state, result.radioBandKey);
    const std::string band = label.empty() ? "unknown band" : "band " + label;
    return done + ": " + band + ", " + seconds;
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
    case TransferStatus::Failed: break;
    }
    return result.text.empty() ? LoadMessage(state, result.message) : result.text;
}

}  // namespace nvc

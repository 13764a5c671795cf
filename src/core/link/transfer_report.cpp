/*
 * Builds the texts shown after a transfer. Summary assembles the done message, the band and the
 * elapsed seconds as a nested CoreText. RadioStateText tells what the radio holds after a stop or
 * failure and where the backup is. WriteOutcome chooses among these texts by the write's status.
 * ReportText falls back to the English link texts, while CatalogueText gives empty text when the
 * catalogue lacks a message.
 */
#include "core/link/transfer_report.h"

#include <cstdio>

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/link/link_messages.h"

namespace nvc {

namespace {

std::string ReportText(const AppState& state, const CoreText& text) {
    return FormatText(text, CatalogueLookup(state, EnglishLookup({kLinkTexts})));
}

// The catalogue's text alone: empty when the catalogue lacks the message.
std::string CatalogueText(const AppState& state, const CoreText& text) { return FormatText(text, CatalogueLookup(state)); }

CoreText Summary(const AppState& state, int done, const TransferResult& result) {
    char seconds[32];
    // One decimal place, so 12.34 seconds shows as "12.3".
    std::snprintf(seconds, sizeof seconds, "%.1f", result.seconds);
    const std::string label = BandLabel(state, result.radioBandKey);
    const CoreText band = label.empty() ? Msg(kMsgSummaryUnknownBand) : Msg(kMsgSummaryBand, {Lit(label)});
    // The done message number is itself wrapped in a Msg, so the summary's first argument is
    // whichever completion text the caller chose.
    return Msg(kMsgTransferSummary, {Msg(done), band, Msg(kMsgSummarySeconds, {Lit(seconds)})});
}

// The radio's state when the transfer stopped on request.
std::string StoppedState(const AppState& state, const TransferResult& result) {
    switch (result.radio) {
    case RadioContents::Untouched: return LoadMessage(state, kMsgStoppedUntouched);
    case RadioContents::PartlyWritten: break;
    case RadioContents::Written: return LoadMessage(state, kMsgStoppedWhileChecking);
    }
    // Only the partly written case carries counts, such as 37 of 128 blocks.
    return CatalogueText(state, Msg(kMsgStoppedPartlyWritten, {Lit(result.blocksWritten), Lit(result.blocksToWrite)}));
}

}  // namespace

std::string TransferSummary(const AppState& state, int done, const TransferResult& result) {
    return ReportText(state, Summary(state, done, result));
}

std::string RadioStateText(const AppState& state, const TransferResult& result,
                           const std::optional<std::string>& backupPath) {
    std::string text;
    if (result.status == TransferStatus::Stopped) {
        text = StoppedState(state, result);
    } else if (result.status == TransferStatus::Failed && result.radio == RadioContents::PartlyWritten) {
        text = CatalogueText(state, Msg(kMsgFailedPartlyWritten, {Lit(result.blocksWritten), Lit(result.blocksToWrite)}));
    } else if (result.status == TransferStatus::Failed && result.radio == RadioContents::Written && result.checkCut) {
        text = LoadMessage(state, kMsgFailedWhileChecking);
    }
    // The backup path is added only after a state text. An empty text stays empty, and that
    // includes the case of a catalogue without the message.
    if (!text.empty() && backupPath) text.append(" ").append(CatalogueText(state, Msg(kMsgCopyTakenFirst, {Lit(*backupPath)})));
    return text;
}

std::string WriteOutcome(const AppState& state, const WriteResult& result) {
    switch (result.status) {
    case TransferStatus::Completed: {
        CoreText text = Summary(state, result.verified ? kMsgDoneWrittenAndVerified : kMsgDoneWritten, result);
        if (result.backupPath) text = Msg(kMsgSummaryWithCopy, {text, Lit(*result.backupPath)});
        return ReportText(state, text);
    }
    case TransferStatus::Declined:
    // Declined and Refused share the not-written text.
    case TransferStatus::Refused: return ReportText(state, Msg(kMsgDoneNotWritten));
    case TransferStatus::Stopped: return RadioStateText(state, result, result.backupPath);
    case TransferStatus::Failed: break;
    }
    // A failure's own text is used in place of its message number. The radio's state follows on a
    // new line when there is one.
    const std::string failure = result.text.empty() ? LoadMessage(state, result.message) : result.text;
    const std::string radio = RadioStateText(state, result, result.backupPath);
    return radio.empty() ? failure : failure + "\n" + radio;
}

}  // namespace nvc

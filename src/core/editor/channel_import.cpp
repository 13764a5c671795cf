#include "core/editor/channel_import.h"

#include <algorithm>
#include <map>
#include <span>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/edition.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_edits.h"
#include "core/editor/code_tables.h"
#include "core/editor/editor_messages.h"
#include "core/editor/image_diff.h"
#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// The frequency the dialog stores for the one given, or why the radio cannot hold it;
// `what` says whose frequency it is (kMsgReceiveValue or kMsgTransmitValue).
CoreText HoldFrequency(const AppState& state, int what, Frequency given, Frequency& stored, std::vector<CoreText>& notes) {
    const FrequencyHold hold = HoldFrequency(state, given);
    if (!hold.refusal.Empty()) return Msg(what, {hold.refusal});
    stored = hold.held->frequency;
    if (!hold.note.Empty()) notes.push_back(Msg(what, {hold.note}));
    return {};
}

// A transmit frequency in another band of the edition's radios: a plan for a cross-band
// repeater or a radio of another band.
bool InAnotherBand(const AppState& state, Frequency frequency) {
    const std::string key = FixedBandHolding(frequency);
    if (key.empty() || key == state.CurrentBandKey) return false;
    const std::span<const char* const> bands = EditionProfile(state.EditionKey).bandKeys;
    return std::find(bands.begin(), bands.end(), key) != bands.end();
}

// One line for all the rows taken whose Power named a level of another radio:
// "power: 12 rows of 4W taken as high; 1 row of Mid taken as high".
CoreText PowerNote(const std::map<std::pair<std::string, bool>, int>& levels) {
    CoreText list;
    for (const auto& [level, rows] : levels) {
        const CoreText high = Msg(level.second ? kMsgWordHigh : kMsgWordLow);
        const CoreText part = rows == 1 ? Msg(kMsgPowerRowTakenAs, {Lit(level.first), high})
                                        : Msg(kMsgPowerRowsTakenAs, {Lit(rows), Lit(level.first), high});
        list = list.Empty() ? part : Msg(kMsgReportWithNote, {list, part});
    }
    return Msg(kMsgPowerFolded, {list});
}

ImportEntry Skipped(int line, int channel, const CoreText& reason) {
    return {ImportEntryKind::Skipped, line, channel, reason, {}};
}

// The channel as an edit of the channel-edit service: every value the plan carries.
// Busy lockout and beat shift are not in a plan, so the channel keeps its own.
ChannelEdit PlanEdit(const PlanChannel& channel) {
    ChannelEdit edit;
    if (channel.empty) {
        edit.clear = true;
        return edit;
    }
    edit.rx = channel.rx;
    edit.tx = channel.tx;
    edit.decode = channel.decode;
    if (channel.tx) edit.encode = channel.encode;
    edit.wide = channel.wide;
    edit.highPower = channel.highPower;
    edit.scan = channel.scan;
    edit.busyLockout = channel.busyLockout;
    edit.beatShift = channel.beatShift;
    return edit;
}

bool SameChannel(const PlanChannel& a, const PlanChannel& b) {
    if (a.empty || b.empty) return a.empty == b.empty;
    return a.rx == b.rx && a.tx == b.tx && a.decode == b.decode && (!a.tx || a.encode == b.encode) &&
           a.wide == b.wide && a.highPower == b.highPower && a.scan == b.scan;
}

}  // namespace

HeldChannel HoldChannel(const AppState& state, const PlanChannel& channel) {
    HeldChannel held;
    held.stored = channel;
    if (channel.empty) return held;
    held.reason = HoldFrequency(state, kMsgReceiveValue, channel.rx, held.stored.rx, held.notes);
    if (held.reason.Empty() && channel.tx) {
        Frequency tx;
        held.reason = HoldFrequency(state, kMsgTransmitValue, *channel.tx, tx, held.notes);
        if (!held.reason.Empty() && InAnotherBand(state, *channel.tx)) held.reason = Msg(kMsgSplitAcrossBands, {held.reason});
        held.stored.tx = tx;
    }
    if (held.reason.Empty()) held.reason = CodeRefusal(state, channel.decode);
    if (held.reason.Empty() && channel.tx) held.reason = CodeRefusal(state, channel.encode);
    if (!channel.tx) held.stored.encode = {};
    return held;
}

bool ImportEntry::Notable() const {
    return kind == ImportEntryKind::Skipped || kind == ImportEntryKind::AlsoChanged || kind == ImportEntryKind::Note ||
           !notes.empty();
}

CoreText DescribeEntry(const ImportEntry& entry) {
    switch (entry.kind) {
    case ImportEntryKind::Layout:
    case ImportEntryKind::Note: return entry.text;
    case ImportEntryKind::AlsoChanged: return Msg(kMsgReportAlsoChanged, {entry.text});
    case ImportEntryKind::Skipped:
        return entry.channel > 0 ? Msg(kMsgReportSkippedKeeps, {Lit(entry.line), Lit(entry.channel), entry.text})
                                 : Msg(kMsgReportSkipped, {Lit(entry.line), entry.text});
    case ImportEntryKind::Taken:
    case ImportEntryKind::Cleared: break;
    }
    const int done = entry.kind == ImportEntryKind::Taken ? kMsgReportTaken : kMsgReportCleared;
    CoreText text = Msg(done, {Lit(entry.line), Lit(entry.channel)});
    for (const CoreText& note : entry.notes) text = Msg(kMsgReportWithNote, {text, note});
    return text;
}

std::string FormatEntry(const ImportEntry& entry, const MessageLookup& lookup) {
    return FormatText(DescribeEntry(entry), lookup);
}

CoreText ImportSummary(const ImportOutcome& outcome) {
    return Msg(kMsgImportSummary, {Lit(outcome.taken), Lit(outcome.skipped)});
}

std::vector<std::string> FormatReport(const ImportOutcome& outcome, const MessageLookup& lookup) {
    std::vector<std::string> lines;
    for (const ImportEntry& entry : outcome.report) lines.push_back(FormatEntry(entry, lookup));
    return lines;
}

ImportOutcome ImportChannelRows(MainFormModel& form, const ChannelCsv& csv) {
    AppState& state = form.State();
    const std::string before = state.CurrentImage;
    ImportOutcome outcome;
    std::map<int, ImportEntry> lines;  // report by line of the text
    std::map<std::pair<std::string, bool>, int> powerLevels;  // rows taken by the level they named
    for (const SkippedRow& row : csv.skipped) lines[row.line] = Skipped(row.line, row.channel, row.reason);
    outcome.skipped = static_cast<int>(csv.skipped.size());

    // Rows that keep or add scan members go first, so that the scan settings do not fall
    // back to "off" while members are only being exchanged.
    std::vector<ChannelCsvRow> rows = csv.rows;
    std::stable_sort(rows.begin(), rows.end(), [](const ChannelCsvRow& a, const ChannelCsvRow& b) {
        return (!a.channel.empty && a.channel.scan) > (!b.channel.empty && b.channel.scan);
    });
    for (const ChannelCsvRow& row : rows) {
        const HeldChannel held = HoldChannel(state, row.channel);
        if (!held.reason.Empty()) {
            lines[row.line] = Skipped(row.line, row.channel.location, held.reason);
            ++outcome.skipped;
            continue;
        }
        EditChannel(form, row.channel.location, PlanEdit(held.stored));
        const bool same = SameChannel(ReadPlanChannel(state.CurrentImage, row.channel.location), held.stored);
        outcome.verified = outcome.verified && same;
        if (row.power && !row.channel.empty) ++powerLevels[{row.power->cell, row.power->high}];
        ImportEntry entry{row.channel.empty ? ImportEntryKind::Cleared : ImportEntryKind::Taken, row.line,
                          row.channel.location, {}, row.notes};
        entry.notes.insert(entry.notes.end(), held.notes.begin(), held.notes.end());
        if (!same) entry.notes.push_back(Msg(kMsgNotHeldAsEntered));
        lines[row.line] = entry;
        ++outcome.taken;
    }
    if (!csv.layout.Empty()) outcome.report.push_back({ImportEntryKind::Layout, 0, 0, csv.layout, {}});
    if (!powerLevels.empty()) outcome.report.push_back({ImportEntryKind::Note, 0, 0, PowerNote(powerLevels), {}});
    for (auto& [line, entry] : lines) outcome.report.push_back(entry);
    // What the dialog's rules changed beyond the channels themselves.
    for (const DiffEntry& change : DescribeImageDifferences(state, before, state.CurrentImage))
        if (change.kind != DiffKind::ChannelValue && change.kind != DiffKind::ChannelBytes)
            outcome.report.push_back({ImportEntryKind::AlsoChanged, 0, 0, change.text, {}});
    return outcome;
}

}  // namespace nvc

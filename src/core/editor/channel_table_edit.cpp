#include "core/editor/channel_table_edit.h"

#include <algorithm>
#include <optional>

#include "core/app/text_helpers.h"
#include "core/editor/editor_messages.h"
#include "core/image/hex_codec.h"
#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"

namespace nvc {

namespace {

bool IsChannel(int row) { return row >= 1 && row <= kChannelCount; }

}  // namespace

std::string CopyChannels(const std::string& image, const std::vector<int>& rows) {
    std::vector<PlanChannel> channels;
    for (int row : rows)
        if (IsChannel(row)) channels.push_back(ReadPlanChannel(image, row));
    return WriteChannelCsv(channels);
}

namespace {

constexpr const char* kRecordsHeading = "channel records";

// The channels a paste goes to: the selected ones in order; one selected channel takes the
// rows from it downwards. Empty when no channel is selected.
std::vector<int> PasteTargets(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](int row) { return !IsChannel(row); }), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.size() == 1)
        for (int row = rows.front() + 1; row <= kChannelCount; ++row) rows.push_back(row);
    return rows;
}

// One pasted row: as it was read, or why it does not read.
struct PastedRow {
    int line = 0;
    std::optional<ChannelCsvRow> read;
    CoreText reason;
};

// Gives every row, read or not, the next target in the order of the text, so that a row
// the reader skipped keeps its channel and the rows after it land where they were aimed.
ChannelCsv PlacePastedRows(std::vector<PastedRow> rows, const std::vector<int>& targets, const CoreText& layout) {
    std::sort(rows.begin(), rows.end(), [](const PastedRow& a, const PastedRow& b) { return a.line < b.line; });
    ChannelCsv csv;
    csv.layout = layout;
    for (size_t i = 0; i < rows.size(); ++i) {
        PastedRow& row = rows[i];
        const int target = i < targets.size() ? targets[i] : 0;
        if (target == 0) {
            csv.skipped.push_back({row.line, Msg(kMsgNoSelectedChannelLeft)});
        } else if (!row.read) {
            csv.skipped.push_back({row.line, row.reason, target});
        } else {
            csv.rows.push_back(*row.read);
            csv.rows.back().channel.location = target;
        }
    }
    return csv;
}

bool HasChannelTaken(const ImportOutcome& outcome) {
    return std::any_of(outcome.report.begin(), outcome.report.end(),
                       [](const ImportEntry& entry) { return entry.kind == ImportEntryKind::Taken; });
}

}  // namespace

ImportOutcome PasteChannels(MainFormModel& form, const std::string& text, std::vector<int> rows, CoreText* error) {
    const ChannelCsv csv = ReadChannelCsv(text);
    CoreText why = csv.error;
    if (why.Empty() && csv.rows.empty())
        why = csv.skipped.empty() ? Msg(kMsgNoChannelRows) : Msg(kMsgNoChannelRowsBecause, {csv.skipped.front().reason});
    const std::vector<int> targets = PasteTargets(std::move(rows));
    if (why.Empty() && targets.empty()) why = Msg(kMsgNoChannelSelected);
    if (!why.Empty()) {
        *error = Msg(kMsgNothingPasted, {why});
        return {};
    }
    std::vector<PastedRow> pasted;
    for (const ChannelCsvRow& row : csv.rows) pasted.push_back({row.line, row, {}});
    for (const SkippedRow& row : csv.skipped) pasted.push_back({row.line, std::nullopt, row.reason});
    ImportOutcome outcome = ImportChannelRows(form, PlacePastedRows(pasted, targets, csv.layout));
    // The text's layout has no column for these: say that the channels kept their own.
    if (HasChannelTaken(outcome)) outcome.report.push_back({ImportEntryKind::Note, 0, 0, Msg(kMsgPasteKeepsSwitches), {}});
    return outcome;
}

std::string CopyChannelRecords(const std::string& image, const std::vector<int>& rows) {
    std::string text = std::string(kRecordsHeading) + "\n";
    for (int row : rows)
        if (IsChannel(row))
            text += ReadChannelRecord(image, row) + (ReadScanMember(image, row) ? "01" : "00") + "\n";
    return text;
}

ImportOutcome PasteChannelRecords(MainFormModel& form, const std::string& text, std::vector<int> rows, CoreText* error) {
    std::vector<std::string> lines;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (lines.empty() || TrimText(lines.front()) != kRecordsHeading) {
        *error = Msg(kMsgNothingPasted, {Msg(kMsgNoChannelRows)});
        return {};
    }
    const std::vector<int> targets = PasteTargets(std::move(rows));
    if (targets.empty()) {
        *error = Msg(kMsgNothingPasted, {Msg(kMsgNoChannelSelected)});
        return {};
    }
    // Each record is taken as a channel plan row with the two switches a plan lacks, under
    // the same rules, so that a record of another band or edition is refused, not copied.
    std::vector<PastedRow> pasted;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string line = TrimText(lines[i]);
        if (line.empty()) continue;
        const int number = static_cast<int>(i) + 1;
        if (line.size() != kChannelRecordChars + 2 || !IsHexText(line)) {
            pasted.push_back({number, std::nullopt, Msg(kMsgNoChannelRows)});
            continue;
        }
        const ChannelRecord record = ParseChannelRecord(line.substr(0, kChannelRecordChars));
        ChannelCsvRow read;
        read.line = number;
        read.channel = PlanOfRecord(record, line.substr(kChannelRecordChars) != "00");
        pasted.push_back({number, read, {}});
    }
    return ImportChannelRows(form, PlacePastedRows(pasted, targets, {}));
}

ImportOutcome ClearChannels(MainFormModel& form, const std::vector<int>& rows) {
    ChannelCsv csv;
    for (int row : rows) {
        if (!IsChannel(row) || !form.Table().RowInUse(row)) continue;
        ChannelCsvRow clear;
        clear.line = row;
        clear.channel.location = row;
        csv.rows.push_back(clear);
    }
    return ImportChannelRows(form, csv);
}

bool MoveChannel(MainFormModel& form, int row, int delta) {
    const int other = row + delta;
    if (!IsChannel(row) || !IsChannel(other) || row == other) return false;
    // A move only exchanges two channels: every rule the dialog keeps (scan count, priority
    // candidates, bandwidth and power summaries) holds afterwards as before.
    std::string& image = form.State().CurrentImage;
    const std::string recordA = ReadChannelRecord(image, row), recordB = ReadChannelRecord(image, other);
    const std::string scanA = ReadField(image, ScanMemberField(row)), scanB = ReadField(image, ScanMemberField(other));
    WriteChannelRecord(image, row, recordB);
    WriteChannelRecord(image, other, recordA);
    WriteField(image, ScanMemberField(row), scanB);
    WriteField(image, ScanMemberField(other), scanA);
    const int priority = ReadPriorityChannel(image);
    if (priority == row) WritePriorityChannel(image, other);
    if (priority == other) WritePriorityChannel(image, row);
    form.DecodeImage();
    return true;
}

}  // namespace nvc

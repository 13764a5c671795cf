#include "core/editor/channel_table_edit.h"

#include <algorithm>

#include "core/editor/editor_messages.h"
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

ImportOutcome PasteChannels(MainFormModel& form, const std::string& text, std::vector<int> rows, CoreText* error) {
    ChannelCsv csv = ReadChannelCsv(text);
    if (csv.error.Empty() && csv.rows.empty())
        csv.error = csv.skipped.empty() ? Msg(kMsgNoChannelRows) : Msg(kMsgNoChannelRowsBecause, {csv.skipped.front().reason});
    if (!csv.error.Empty()) {
        *error = Msg(kMsgNothingPasted, {csv.error});
        return {};
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](int row) { return !IsChannel(row); }), rows.end());
    if (rows.empty()) {
        *error = Msg(kMsgNothingPasted, {Msg(kMsgNoChannelSelected)});
        return {};
    }
    if (rows.size() == 1)
        for (int row = rows.front() + 1; row <= kChannelCount; ++row) rows.push_back(row);
    // Pasted rows go to the selected channels, not to the ones the text numbers.
    for (SkippedRow& row : csv.skipped) row.channel = 0;
    std::vector<ChannelCsvRow> placed;
    for (size_t i = 0; i < csv.rows.size(); ++i) {
        if (i >= rows.size()) {
            csv.skipped.push_back({csv.rows[i].line, Msg(kMsgNoSelectedChannelLeft)});
            continue;
        }
        placed.push_back(csv.rows[i]);
        placed.back().channel.location = rows[i];
    }
    csv.rows = placed;
    return ImportChannelRows(form, csv);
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
    form.Table().Grid().SetRow(other);
    return true;
}

}  // namespace nvc

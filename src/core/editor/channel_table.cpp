/*
 * Shows the 16 channels by decoding each record from the current image on every call, so a row
 * cannot drift from the image. Cell texts, out-of-band marks, switch states and the bandwidth and
 * power summaries all go through Record. Bulk bandwidth and power changes write one flag into
 * every channel in use, and let the form attached through SetForm re-encode its settings.
 */
#include "core/editor/channel_table.h"

#include <array>

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/code_tables.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

constexpr std::array<int, kTableCols> kColumnWidths = {1100, 1200, 1200, 1200, 1200,
                                                       1060, 1060, 1060, 1070, 1070};
// Catalogue message numbers of the column headers, in column order; row 0 shows them.
constexpr std::array<int, kTableCols> kHeaderMessages = {4019, 4020, 4021, 4022, 4023,
                                                         4024, 4025, 4026, 4011, 4012};
// Row 0 is the header, so channels occupy rows 1..16.
constexpr int kFirstRow = 1;
constexpr int kLastRow = kTableRows - 1;

bool IsChannel(int row) { return row >= kFirstRow && row <= kLastRow; }

}  // namespace

int ChannelColumnTwips(int column) {
    return column >= 0 && column < kTableCols ? kColumnWidths[static_cast<size_t>(column)] : 0;
}

ChannelTable::ChannelTable(AppState& state) : state_(state) {}

std::string ChannelTable::Message(int number) const { return LoadMessage(state_, number); }

ChannelRecord ChannelTable::Record(int row) const {
    return ParseChannelRecord(ReadChannelRecord(state_.CurrentImage, row));
}

bool ChannelTable::ScanMember(int row) const { return ReadScanMember(state_.CurrentImage, row); }

bool ChannelTable::RowInUse(int row) const { return Record(row).inUse; }

// A used channel whose receive frequency is absent or reads as zero counts as damaged.
bool ChannelTable::RowDamaged(int row) const {
    const ChannelRecord record = Record(row);
    return record.inUse && (!record.rx || *record.rx == Frequency());
}

bool ChannelTable::SwitchOn(int row, int column) const {
    const ChannelRecord record = Record(row);
    // An unused channel reports every switch off, whatever bits its record holds.
    if (!record.inUse) return false;
    switch (column) {
        case col::BusyLockout: return record.busyLockout;
        case col::BeatShift: return record.beatShift;
        // Scan membership is read from the scan list rather than from the channel record.
        case col::Scan: return ScanMember(row);
        case col::Bandwidth: return record.wide;
        case col::Power: return record.highPower;
        default: return false;
    }
}

std::string ChannelTable::CellText(int row, int column) const {
    // An out-of-range column gives an empty text; row 0 gives headers, even for the number column.
    if (column < 0 || column >= kTableCols) return {};
    if (row == 0) return Message(kHeaderMessages[static_cast<size_t>(column)]);
    if (column == col::Number) return IsChannel(row) ? std::to_string(row) : std::string();
    const ChannelRecord record = Record(row);
    if (!record.inUse) return {};
    // A channel without a transmit frequency is receive-only: its transmit frequency and encode
    // cells stay empty.
    const bool transmits = record.tx.has_value();
    const auto onOff = [this](bool on) { return Message(on ? kMsgOn : kMsgOff); };
    const auto code = [this](const SquelchCode& value) {
        return StripLeadingBlanks(FormatListedCode(value, Message(kMsgNoCode)));
    };
    switch (column) {
        case col::RxFrequency: return ShowMHz(record.rx.value_or(Frequency()));
        case col::TxFrequency: return transmits ? ShowMHz(*record.tx) : std::string();
        case col::Decode: return code(record.decode);
        case col::Encode: return transmits ? code(record.encode) : std::string();
        case col::BusyLockout: return onOff(record.busyLockout);
        case col::BeatShift: return onOff(record.beatShift);
        case col::Scan: return onOff(ScanMember(row));
        case col::Bandwidth: return Message(record.wide ? kMsgWide : kMsgNarrow);
        // The default case is the power column, the only column the switch leaves.
        default: return Message(record.highPower ? kMsgHigh : kMsgLow);
    }
}

bool ChannelTable::CellOutOfBand(int row, int column) const {
    if (column != col::RxFrequency && column != col::TxFrequency) return false;
    const ChannelRecord record = Record(row);
    if (!record.inUse) return false;
    const std::optional<Frequency> frequency = column == col::RxFrequency ? record.rx : record.tx;
    // A zero frequency is never flagged, so an empty field is not drawn red.
    return frequency && *frequency != Frequency() && OutOfBand(state_, *frequency);
}

void ChannelTable::SetFlagOfUsed(ChannelFlag flag, bool set) {
    // An image too short for the channel block keeps its flags as they are.
    if (!HoldsChannelBlock(state_.CurrentImage)) return;
    for (int r = kFirstRow; r <= kLastRow; ++r)
        if (RowInUse(r)) WriteChannelFlag(state_.CurrentImage, r, flag, set);
}

void ChannelTable::ApplyBandwidthToAll(int choice) {
    // Choice 2 and any other value return before the form is encoded or a flag is written; 1 sets
    // Narrow, 0 clears it.
    if (choice != 0 && choice != 1) return;
    if (form_) form_->EncodeSettings();
    SetFlagOfUsed(ChannelFlag::Narrow, choice == 1);
}

void ChannelTable::ApplyPowerToAll(int choice) {
    // Inhibit is enabled for any choice but 2. Choice 0 sets HighPower and 1 clears it. The form
    // encodes afterwards in every case, so choice 2 still encodes without touching channels.
    if (form_) form_->SetInhibitEnabled(choice != 2);
    if (choice == 0 || choice == 1) SetFlagOfUsed(ChannelFlag::HighPower, choice == 0);
    if (form_) form_->EncodeSettings();
}

// With no channel in use both flags stay false and the result is 0, the same as all wide. For
// example, three wide channels and one narrow give 2.
int ChannelTable::SummariseBandwidth() const {
    bool anyWide = false, anyNarrow = false;
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const ChannelRecord record = Record(r);
        if (!record.inUse) continue;
        anyWide = anyWide || record.wide;
        anyNarrow = anyNarrow || !record.wide;
    }
    if (anyWide && anyNarrow) return 2;
    return anyNarrow ? 1 : 0;
}

int ChannelTable::SummarisePower() const {
    bool anyHigh = false, anyLow = false;
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const ChannelRecord record = Record(r);
        if (!record.inUse) continue;
        anyHigh = anyHigh || record.highPower;
        anyLow = anyLow || !record.highPower;
    }
    // Unlike bandwidth, having no channel in use falls through to 2.
    if (anyHigh && !anyLow) return 0;
    if (anyLow && !anyHigh) return 1;
    return 2;
}

int ChannelTable::CountScanChannels() const {
    int count = 0;
    for (int r = kFirstRow; r <= kLastRow; ++r)
        if (RowInUse(r) && ScanMember(r)) ++count;
    return count;
}

// The row is stored even when runEditor is empty.
void ChannelTable::OpenChannelEditor(int row, const std::function<void()>& runEditor) {
    selection.SelectedRow = row;
    if (runEditor) runEditor();
}

}  // namespace nvc

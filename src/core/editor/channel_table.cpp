#include "core/editor/channel_table.h"

#include <array>

#include "core/alignment/band_table.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/code_tables.h"
#include "core/editor/grid_layout.h"
#include "core/image/channel_record.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

constexpr std::array<int, kTableCols> kColumnWidths = {1100, 1200, 1200, 1200, 1200,
                                                       1060, 1060, 1060, 1070, 1070};
constexpr std::array<int, kTableCols> kHeaderMessages = {4019, 4020, 4021, 4022, 4023,
                                                         4024, 4025, 4026, 4011, 4012};
constexpr int kFirstRow = 1;
constexpr int kLastRow = kTableRows - 1;
constexpr int kFirstDataCol = col::RxFrequency;
constexpr int kLastDataCol = col::Power;

}  // namespace

ChannelTable::ChannelTable(GridControl& grid, AppState& state) : grid_(grid), state_(state) {}

std::string ChannelTable::Message(int number) const { return LoadMessage(state_, number); }

void ChannelTable::SetCellColour(int row, int col, Colour colour, bool fore) {
    grid_.SetRow(row);
    grid_.SetCol(col);
    if (fore)
        grid_.SetCellForeColor(colour);
    else
        grid_.SetCellBackColor(colour);
}

void ChannelTable::ColourIfOutOfBand(int row, int col, Frequency frequency) {
    if (frequency != Frequency() && OutOfBand(state_, frequency)) SetCellColour(row, col, kOutOfBandColour, true);
}

void ChannelTable::SetUp() {
    CurrentCellKeeper keeper(grid_);
    ClearTable();
    for (int c = 0; c < kTableCols; ++c) grid_.SetColWidth(c, kColumnWidths[static_cast<size_t>(c)]);
    for (int c = 0; c < kTableCols; ++c)
        grid_.SetTextMatrix(0, c, Message(kHeaderMessages[static_cast<size_t>(c)]));
    grid_.SetForeColor(kColourBlack);

    SpreadRowHeights(grid_);
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        grid_.SetTextMatrix(r, col::Number, std::to_string(r));
        for (int c = 0; c < kTableCols; ++c) {
            grid_.SetColAlignment(c, kAlignCentre);
            grid_.SetFixedAlignment(c, kAlignCentre);
            SetCellColour(r, c, kColourBlack, true);
            // A new fill has no highlighted row, so no cell may stay drawn on blue.
            SetCellColour(r, c, kColourWhite, false);
        }
    }
    // Chinese-range cells use the dialog face at 9 points.
    if (state_.LanguageOffset == kChineseOffset) SetAllCellFonts(grid_, kTableFontName, kTableFontPoints);
    selection.HighlightedRow = 0;
}

void ChannelTable::ClearTable() {
    for (int r = kFirstRow; r <= kLastRow; ++r)
        for (int c = kFirstDataCol; c <= kLastDataCol; ++c) grid_.SetTextMatrix(r, c, "");
}

void ChannelTable::DecodeChannels() {
    CurrentCellKeeper keeper(grid_);
    const std::string& image = state_.CurrentImage;
    const std::string on = Message(kMsgOn), off = Message(kMsgOff), noCode = Message(kMsgNoCode);
    const std::string wide = Message(kMsgWide), narrow = Message(kMsgNarrow);
    const std::string high = Message(kMsgHigh), low = Message(kMsgLow);

    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const ChannelRecord record = ParseChannelRecord(ReadChannelRecord(image, r));
        if (!record.inUse) {
            for (int c = kFirstDataCol; c <= kLastDataCol; ++c) grid_.SetTextMatrix(r, c, "");
            continue;
        }
        grid_.SetTextMatrix(r, col::RxFrequency, ShowMHz(*record.rx));
        ColourIfOutOfBand(r, col::RxFrequency, *record.rx);

        const bool transmits = record.tx.has_value();
        grid_.SetTextMatrix(r, col::TxFrequency, transmits ? ShowMHz(*record.tx) : "");
        if (transmits) ColourIfOutOfBand(r, col::TxFrequency, *record.tx);

        grid_.SetTextMatrix(r, col::Decode, StripLeadingBlanks(FormatListedCode(record.decode, noCode)));
        grid_.SetTextMatrix(r, col::Encode,
                            transmits ? StripLeadingBlanks(FormatListedCode(record.encode, noCode)) : "");

        grid_.SetTextMatrix(r, col::BusyLockout, record.busyLockout ? on : off);
        grid_.SetTextMatrix(r, col::BeatShift, record.beatShift ? on : off);
        grid_.SetTextMatrix(r, col::Scan, ReadScanMember(image, r) ? on : off);
        grid_.SetTextMatrix(r, col::Bandwidth, record.wide ? wide : narrow);
        grid_.SetTextMatrix(r, col::Power, record.highPower ? high : low);
    }
}

void ChannelTable::ColourRow(int row, const std::string& layer, const std::string& colour) {
    if (row < kFirstRow || row > kLastRow) return;
    grid_.SetRow(row);
    Colour value;
    if (SameIgnoringCase(colour, "white"))
        value = kColourWhite;
    else if (SameIgnoringCase(colour, "blue"))
        value = kColourBlue;
    else if (SameIgnoringCase(colour, "black"))
        value = kColourBlack;
    else
        return;
    bool fore;
    if (SameIgnoringCase(layer, "fore"))
        fore = true;
    else if (SameIgnoringCase(layer, "back"))
        fore = false;
    else
        return;
    for (int c = kFirstDataCol; c <= kLastDataCol; ++c) SetCellColour(row, c, value, fore);
}

bool ChannelTable::RowInUse(int row) const {
    return !TrimText(grid_.TextMatrix(row, col::RxFrequency)).empty();
}

void ChannelTable::ApplyBandwidthToAll(int choice) {
    if (choice != 0 && choice != 1) return;
    const std::string text = Message(choice == 0 ? kMsgWide : kMsgNarrow);
    for (int r = kFirstRow; r <= kLastRow; ++r)
        if (!grid_.TextMatrix(r, col::RxFrequency).empty()) grid_.SetTextMatrix(r, col::Bandwidth, text);
    if (form_) form_->EncodeSettings();

    const std::string wide = Message(kMsgWide);
    // An image too short for the channel block keeps its flags as they are.
    if (!HoldsChannelBlock(state_.CurrentImage)) return;
    for (int r = kFirstRow; r <= kLastRow; ++r)
        if (RowInUse(r))
            WriteChannelFlag(state_.CurrentImage, r, ChannelFlag::Narrow,
                             grid_.TextMatrix(r, col::Bandwidth) != wide);
}

void ChannelTable::ApplyPowerToAll(int choice) {
    if (form_) form_->SetInhibitEnabled(choice != 2);
    if (choice == 0 || choice == 1) {
        const std::string text = Message(choice == 0 ? kMsgHigh : kMsgLow);
        for (int r = kFirstRow; r <= kLastRow; ++r)
            if (!grid_.TextMatrix(r, col::RxFrequency).empty()) grid_.SetTextMatrix(r, col::Power, text);

        const std::string high = Message(kMsgHigh);
        // An image too short for the channel block keeps its flags as they are.
        const bool holdsBlock = HoldsChannelBlock(state_.CurrentImage);
        for (int r = kFirstRow; holdsBlock && r <= kLastRow; ++r) {
            const std::string power = grid_.TextMatrix(r, col::Power);
            if (!TrimText(power).empty())
                WriteChannelFlag(state_.CurrentImage, r, ChannelFlag::HighPower, power == high);
        }
    }
    if (form_) form_->EncodeSettings();
}

int ChannelTable::SummariseBandwidth() const {
    const std::string wide = Message(kMsgWide), narrow = Message(kMsgNarrow);
    bool anyWide = false, anyNarrow = false;
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const std::string text = grid_.TextMatrix(r, col::Bandwidth);
        anyWide = anyWide || text == wide;
        anyNarrow = anyNarrow || text == narrow;
    }
    if (anyWide && anyNarrow) return 2;
    return anyNarrow ? 1 : 0;
}

int ChannelTable::SummarisePower() const {
    const std::string high = Message(kMsgHigh), low = Message(kMsgLow);
    bool anyHigh = false, anyLow = false;
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const std::string text = grid_.TextMatrix(r, col::Power);
        anyHigh = anyHigh || text == high;
        anyLow = anyLow || text == low;
    }
    if (anyHigh && !anyLow) return 0;
    if (anyLow && !anyHigh) return 1;
    return 2;
}

int ChannelTable::CountScanChannels() const {
    const std::string on = Message(kMsgOn);
    int count = 0;
    for (int r = kFirstRow; r <= kLastRow; ++r)
        if (TrimText(grid_.TextMatrix(r, col::Scan)) == on) ++count;
    return count;
}

void ChannelTable::RecolourOutOfBand(int row) {
    if (row < kFirstRow || row > kLastRow) return;
    CurrentCellKeeper keeper(grid_);
    for (int c : {col::RxFrequency, col::TxFrequency})
        ColourIfOutOfBand(row, c, ReadShownFrequency(grid_.TextMatrix(row, c)).value_or(Frequency()));
}

void ChannelTable::SelectRow(int row) {
    selection.SelectedRow = row;
    for (int c = kFirstDataCol; c <= kLastDataCol; ++c)
        selection.SelectedChannelTexts[static_cast<size_t>(c - 1)] = grid_.TextMatrix(row, c);
    ColourRow(selection.HighlightedRow, "fore", "black");
    ColourRow(selection.HighlightedRow, "back", "white");
    ColourRow(row, "fore", "white");
    ColourRow(row, "back", "blue");
    RecolourOutOfBand(selection.HighlightedRow);
    RecolourOutOfBand(row);
    selection.HighlightedRow = row;
}

void ChannelTable::OpenChannelEditor(const std::function<void()>& runEditor) {
    SelectRow(grid_.Row());
    if (runEditor) runEditor();
}

void ChannelTable::PaintCellText(int row, int col, Colour colour) {
    CurrentCellKeeper keeper(grid_);
    SetCellColour(row, col, colour, true);
}

}  // namespace nvc

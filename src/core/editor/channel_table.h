#pragma once
// The table of the 16 channels below the main form's settings: one row per channel,
// filled from the image, never edited in place. The channel edit dialog puts its texts
// into a row; the main form's bandwidth and power lists change one column of every
// used channel at once. Its texts are also what the main form derives the priority list,
// the scan channel count and the bandwidth and power summaries from.
#include <array>
#include <functional>
#include <string>

#include "core/app/app_state.h"
#include "core/editor/grid_control.h"
#include "core/image/frequency.h"

namespace nvc {

inline constexpr int kTableRows = 17;  // header row + 16 channels
inline constexpr int kTableCols = 10;  // channel number + 9 columns of the record

// Columns of the table.
namespace col {
inline constexpr int Number = 0;
inline constexpr int RxFrequency = 1;
inline constexpr int TxFrequency = 2;
inline constexpr int Decode = 3;
inline constexpr int Encode = 4;
inline constexpr int BusyLockout = 5;
inline constexpr int BeatShift = 6;
inline constexpr int Scan = 7;
inline constexpr int Bandwidth = 8;
inline constexpr int Power = 9;
}  // namespace col

// Catalogue texts that the table stores in its cells and compares with.
inline constexpr int kMsgOn = 90003;
inline constexpr int kMsgOff = 90004;
inline constexpr int kMsgNoCode = 90020;
inline constexpr int kMsgWide = 4047;
inline constexpr int kMsgNarrow = 4048;
inline constexpr int kMsgHigh = 4049;
inline constexpr int kMsgLow = 4050;

// What the main form does for the table when a whole column changes.
class ChannelTableForm {
public:
    virtual ~ChannelTableForm() = default;
    virtual void EncodeSettings() = 0;
    virtual void SetInhibitEnabled(bool enabled) = 0;
};

// The row being edited and the row drawn white on blue (0 = none).
struct ChannelSelection {
    int SelectedRow = 0;
    int HighlightedRow = 0;
    // Texts of columns 1..9 of SelectedRow, captured when the editor opens.
    std::array<std::string, 9> SelectedChannelTexts;
};

class ChannelTable {
public:
    ChannelTable(GridControl& grid, AppState& state);

    // The main form whose settings follow bulk changes; may be unset in a bare table.
    void SetForm(ChannelTableForm* form) { form_ = form; }
    GridControl& Grid() { return grid_; }
    const GridControl& Grid() const { return grid_; }

    // Empties the table and sets widths, headers, row numbers, heights, alignment, colours.
    void SetUp();
    // Fills rows 1..16 from CurrentImage; out-of-band frequencies drawn in kOutOfBandColour.
    void DecodeChannels();
    // Every cell of rows 1..16, columns 1..9 empty.
    void ClearTable();
    // Colours columns 1..9 of a row. layer: "back" or "fore"; colour: "white",
    // "blue" or "black"; compared without regard to case. Row 0 or an unknown word: nothing.
    void ColourRow(int row, const std::string& layer, const std::string& colour);

    // 0 all wide, 1 all narrow, 2 selectable (changes nothing).
    void ApplyBandwidthToAll(int choice);
    // 0 all high, 1 all low, 2 selectable.
    void ApplyPowerToAll(int choice);
    // 0 wide only or none, 1 narrow only, 2 both.
    int SummariseBandwidth() const;
    // 0 high only, 1 low only, 2 both or none.
    int SummarisePower() const;
    // Rows whose scan column shows the "on" text.
    int CountScanChannels() const;
    // True when the row's trimmed receive text is not empty.
    bool RowInUse(int row) const;

    // Captures the current row into the selection, highlights it and runs the editor
    // (which restores the row's colours when it closes).
    void OpenChannelEditor(const std::function<void()>& runEditor = {});
    // Makes `row` the selected row: captures its texts, moves the highlight from
    // HighlightedRow to it (out-of-band cells stay red) and makes it HighlightedRow.
    void SelectRow(int row);
    // Text colour of one cell; the grid's current cell stays where it was.
    void PaintCellText(int row, int col, Colour colour);
    // Puts kOutOfBandColour back on the row's frequency cells that lie outside the band.
    void RecolourOutOfBand(int row);

    ChannelSelection selection;

private:
    std::string Message(int number) const;
    void SetCellColour(int row, int col, Colour colour, bool fore);
    void ColourIfOutOfBand(int row, int col, Frequency frequency);

    GridControl& grid_;
    AppState& state_;
    ChannelTableForm* form_ = nullptr;
};

}  // namespace nvc

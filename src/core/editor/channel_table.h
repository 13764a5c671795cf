#pragma once
// The 16 channels of the image as the table below the main form's settings shows them:
// one row per channel, read from the channel records and the scan list every time, so
// that a row is always what the image holds. Texts are made here for showing only; no
// rule reads a channel back from them. The main form's bandwidth and power lists change
// one switch of every used channel at once; the summaries, the scan channel count and the
// priority candidates come from the records.
#include <functional>
#include <string>

#include "core/app/app_state.h"
#include "core/image/channel_record.h"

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

// Catalogue texts the table shows.
inline constexpr int kMsgOn = 90003;
inline constexpr int kMsgOff = 90004;
inline constexpr int kMsgNoCode = 90020;
inline constexpr int kMsgWide = 4047;
inline constexpr int kMsgNarrow = 4048;
inline constexpr int kMsgHigh = 4049;
inline constexpr int kMsgLow = 4050;

// Widths of the columns in twips, as the layout was made for a 96 dpi screen.
int ChannelColumnTwips(int column);

// What the main form does for the table when a whole column changes.
class ChannelTableForm {
public:
    virtual ~ChannelTableForm() = default;
    virtual void EncodeSettings() = 0;
    virtual void SetInhibitEnabled(bool enabled) = 0;
};

// The channel the channel edit dialog works on.
struct ChannelSelection {
    int SelectedRow = 0;
};

class ChannelTable {
public:
    explicit ChannelTable(AppState& state);

    // The main form whose settings follow bulk changes; may be unset in a bare table.
    void SetForm(ChannelTableForm* form) { form_ = form; }

    // Channel 1..16 as its record holds it; any other row reads as not in use.
    ChannelRecord Record(int row) const;
    bool ScanMember(int row) const;
    bool RowInUse(int row) const;
    // Whether switch column `column` (lockout, beat shift, scan, bandwidth, power) of a
    // channel in use is on (wide, high power); false for a channel not in use.
    bool SwitchOn(int row, int column) const;
    // A channel in use whose receive field does not read as a frequency (it shows 0.00000):
    // an edit must not take the dialog's clamped value for it.
    bool RowDamaged(int row) const;

    // The text of a cell as the table shows it: column 0 the channel number, an unused
    // channel's other cells empty; row 0 holds the column headers.
    std::string CellText(int row, int column) const;
    // A frequency cell whose non-zero frequency lies outside the band: drawn red.
    bool CellOutOfBand(int row, int column) const;

    // 0 all wide, 1 all narrow, 2 selectable (changes nothing).
    void ApplyBandwidthToAll(int choice);
    // 0 all high, 1 all low, 2 selectable.
    void ApplyPowerToAll(int choice);
    // 0 wide only or none, 1 narrow only, 2 both.
    int SummariseBandwidth() const;
    // 0 high only, 1 low only, 2 both or none.
    int SummarisePower() const;
    // Channels in use that are members of the scan list.
    int CountScanChannels() const;

    // Makes `row` the channel being edited and runs the editor.
    void OpenChannelEditor(int row, const std::function<void()>& runEditor = {});

    ChannelSelection selection;

private:
    std::string Message(int number) const;
    // Gives one flag of every used channel the same value.
    void SetFlagOfUsed(ChannelFlag flag, bool set);

    AppState& state_;
    ChannelTableForm* form_ = nullptr;
};

}  // namespace nvc

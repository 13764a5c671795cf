#pragma once
// The channel table edited like a spreadsheet: a value typed into a cell, a switch cell
// toggled, a set of values given to many channels, frequencies filled down the rows.
// Each value goes through the channel edit dialog's model, exactly as if the user had
// typed it into the dialog's control for that column, so that frequencies are clamped and
// snapped, codes normalised and the scan, priority, bandwidth and power settings kept
// consistent. A value the radio cannot hold is refused before anything changes; the
// refusal is the catalogue text to show.
#include <optional>
#include <string>
#include <vector>

#include "core/image/frequency.h"

namespace nvc {

class MainFormModel;
struct AppState;

inline constexpr int kMsgNotAFrequency = 8410;
inline constexpr int kMsgChannelEmpty = 8411;
inline constexpr int kMsgChannelNoTransmit = 8412;
inline constexpr int kMsgNotACode = 8413;
inline constexpr int kMsgOutsideBand = 8414;
inline constexpr int kMsgOffRaster = 8415;
inline constexpr int kMsgBadStep = 8416;
inline constexpr int kMsgChannelRefusal = 8426;

// Columns 1..4 take text; columns 5..9 are switches.
bool IsTextColumn(int column);
bool IsSwitchColumn(int column);

// The catalogue text `number` with %1, %2, ... replaced by `args` in order.
std::string FillMessage(const AppState& state, int number, const std::vector<std::string>& args);

// Enters `text` into a text cell as the dialog's control for that column takes it when it
// loses the focus (an empty receive frequency empties the channel). Returns the refusal,
// or the empty text when the value was taken (perhaps adjusted).
std::string EnterChannelText(MainFormModel& form, int row, int column, const std::string& text);
// Sets a switch cell: on means lockout, beat shift or scan on, wide, high power.
std::string SetChannelSwitch(MainFormModel& form, int row, int column, bool on);
// Turns a switch cell over.
std::string ToggleChannelSwitch(MainFormModel& form, int row, int column);

// The fields "set for selected channels" changes; an empty optional leaves it alone.
// Codes are texts of the code list ("88.5", "D023N", the no-code label).
struct ChannelChanges {
    std::optional<std::string> decode, encode;
    std::optional<bool> wide, highPower, scan, busyLockout, beatShift;
};

// What a change of many channels did: the channels it changed and, one line each, those
// it left alone and why.
struct BulkOutcome {
    int changed = 0;
    std::vector<std::string> refused;
};

// Gives every channel of `rows` the changes. A channel that cannot take one of them (empty,
// or an encode code without transmit) is left whole and listed.
BulkOutcome SetForChannels(MainFormModel& form, const std::vector<int>& rows, const ChannelChanges& changes);

// Frequencies filled down the rows: the first row receives `firstMHz` (as typed), each
// further row `step` higher; every row transmits on its receive frequency plus `offset`
// (0: simplex).
struct FillPlan {
    std::string firstMHz;
    std::optional<Frequency> step;  // nothing: the typed step was no whole number of 10 Hz
    Frequency offset;
};
// A step typed in kHz with the decimal mark shown ("6.25", "12.5"): nothing unless it is a
// whole number of 10 Hz; no number is 0.
std::optional<Frequency> ReadStepKHz(const std::string& typed);
// All or nothing: when any frequency is not one the radio holds exactly (outside the band,
// off the raster, not a legal channel of the edition) nothing changes and every such row is
// listed. Empty rows become new channels as the dialog makes them.
BulkOutcome FillFrequencies(MainFormModel& form, const std::vector<int>& rows, const FillPlan& plan);

// Moves the block of channels first..last so that it starts at `to` (moving up) or ends at
// `to` (moving down), with scan membership and priority; false when nothing moved.
bool MoveChannelBlock(MainFormModel& form, int first, int last, int to);

}  // namespace nvc

#pragma once
// The channel table edited like a spreadsheet: a value typed into a cell, a switch cell
// toggled, a set of values given to many channels, frequencies filled down the rows.
// Here the typed text becomes a frequency or a code, once, and goes to the channel-edit
// service with the rule of files and pastes: a value the edition cannot hold is refused
// with the legal choices before anything changes, a value snapped onto the raster is
// stored with a note.
#include <optional>
#include <string>
#include <vector>

#include "core/editor/channel_edits.h"
#include "core/image/frequency.h"

namespace nvc {

class MainFormModel;
struct AppState;

// Columns 1..4 take text; columns 5..9 are switches.
bool IsTextColumn(int column);
bool IsSwitchColumn(int column);

// The catalogue text `number` with %1, %2, ... replaced by `args` in order.
std::string FillMessage(const AppState& state, int number, const std::vector<std::string>& args);
// A refusal or note of the service in the catalogue's language.
std::string ShowText(const AppState& state, const CoreText& text);
// The refusal, or the notes joined by "; ", of one outcome; empty for a plain store.
std::string DescribeOutcome(const AppState& state, const ChannelOutcome& outcome);

// The code a typed text becomes as the code combos normalise it ("88.45" is 88.5, "d23"
// D023N), or nothing when it names no code the list can show. Empty and the no-code label
// are no code.
std::optional<SquelchCode> ReadTypedCode(const AppState& state, const std::string& typed);

// Enters `text` typed into a text cell. An empty receive frequency empties the channel,
// an empty transmit frequency turns transmit off.
ChannelOutcome EnterChannelText(MainFormModel& form, int row, int column, const std::string& text);
// Sets a switch cell: on means lockout, beat shift or scan on, wide, high power.
ChannelOutcome SetChannelSwitch(MainFormModel& form, int row, int column, bool on);
// Turns a switch cell over; its state is read from the channel's record.
ChannelOutcome ToggleChannelSwitch(MainFormModel& form, int row, int column);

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

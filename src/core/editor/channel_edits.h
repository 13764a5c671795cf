#pragma once
// The one way channels change. Every editor (the channel edit dialog, a cell typed in the
// table, set for selected channels, fill, paste, import, the command line) hands typed
// values to this service and gets one outcome per channel: stored, stored with notes on
// what was stored differently, or refused with the reason and nothing changed. The
// service keeps what the table's rules tie to a channel: a new channel's defaults, the
// decode code copied to an unused encode code, the scan list byte, the priority channel
// and the scan settings, the bandwidth and power summaries and the power byte.
#include <optional>
#include <vector>

#include "core/app/core_text.h"
#include "core/editor/editor_messages.h"
#include "core/image/channel_record.h"

namespace nvc {

class MainFormModel;
struct AppState;

// How a given frequency is taken.
enum class FrequencyEntry {
    // As the channel edit dialog takes a typed frequency: held to the radio's range (in the
    // PMR446 edition onto one of its channels) and snapped onto the raster.
    Clamp,
    // As a cell, a paste or an import takes it: a frequency the edition cannot hold is
    // refused with the legal choices; a snap onto the raster is kept and noted.
    Hold,
    // As fill takes it: anything the radio would not store exactly is refused.
    Exact,
};

// One change of a channel; a member left empty keeps what the channel has.
struct ChannelEdit {
    bool clear = false;  // empty the channel (the rest is ignored)
    std::optional<Frequency> rx;
    std::optional<std::optional<Frequency>> tx;  // an empty inner value turns transmit off
    std::optional<SquelchCode> decode, encode;
    std::optional<bool> busyLockout, beatShift, scan, wide, highPower;
    FrequencyEntry entry = FrequencyEntry::Hold;
};

struct ChannelOutcome {
    int channel = 0;
    CoreText refusal;             // why nothing changed; empty when stored
    std::vector<CoreText> notes;  // values stored differently from what was given
    bool Stored() const { return refusal.Empty(); }
};

// Applies the edit to channel 1..16 of the form's image and shows the result in the form's
// lists. A channel not in use takes an edit only with a receive frequency, and then starts
// as a new channel does (transmit on its receive frequency, wide, high power, switches off).
ChannelOutcome EditChannel(MainFormModel& form, int channel, const ChannelEdit& edit);
// What EditChannel would make of the edit, changing nothing.
ChannelOutcome TryChannelEdit(const MainFormModel& form, int channel, const ChannelEdit& edit);
// The same edit for every channel given, one outcome each, in the order given.
std::vector<ChannelOutcome> EditChannels(MainFormModel& form, const std::vector<int>& channels, const ChannelEdit& edit);

// Writes a channel's complete values (a record not in use empties it) and its scan list
// membership, and keeps the form's scan, priority, revert, bandwidth and power settings
// and the power byte in step with the channels. The channel edit dialog stores through this.
void StoreChannel(MainFormModel& form, int channel, const ChannelRecord& values, bool scan);

// Why the radio does not offer a code, or empty.
CoreText CodeRefusal(const AppState& state, const SquelchCode& code);

}  // namespace nvc

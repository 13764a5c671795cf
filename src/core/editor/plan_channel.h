#pragma once
// A channel as a channel plan describes it, apart from any memory layout: what the CSV
// files carry and what export, import, copy and paste hand around.
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/image/channel_record.h"
#include "core/image/frequency.h"
#include "core/image/squelch_code.h"

namespace nvc {

struct PlanChannel {
    int location = 0;     // channel number 1..16
    bool empty = true;    // no receive frequency: the channel is not in use
    Frequency rx;
    std::optional<Frequency> tx;  // none: transmit off
    SquelchCode decode;
    SquelchCode encode;
    bool wide = true;
    bool highPower = true;
    bool scan = true;
    // Not in a channel plan file: only the program's own copy of channels carries them.
    // Empty: the channel a row goes to keeps its own.
    std::optional<bool> busyLockout, beatShift;
};

// The channel a record holds, with its two switches.
PlanChannel PlanOfRecord(const ChannelRecord& record, bool scan);

// Channel 1..16 of the image as a plan describes it; the encode code of a channel that
// does not transmit is left out.
PlanChannel ReadPlanChannel(const std::string& image, int channel);
// The channels of the image that are in use, in channel order: what an export writes.
std::vector<PlanChannel> ReadUsedChannels(const std::string& image);

// What an export must say besides the plan: one catalogue text for busy channel lockout and
// one for beat shift when channels in use have it on, naming them; a plan has no column
// for either, so a round trip through a new image loses them.
std::vector<std::string> UncarriedSettingsNotes(const AppState& state, const std::string& image);

}  // namespace nvc

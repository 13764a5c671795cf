/*
 * Finds channels that repeat each other. It groups the image's used channels by receive frequency
 * units and formatted decode code, and gives each member of a group of two or more the list of the
 * other members.
 */
#include "core/editor/channel_duplicates.h"

#include "core/editor/plan_channel.h"
#include "core/image/squelch_code.h"

namespace nvc {

std::map<int, std::vector<int>> DuplicateChannels(const std::string& image) {
    std::map<std::pair<std::int64_t, std::string>, std::vector<int>> byReceive;
    for (const PlanChannel& channel : ReadUsedChannels(image))
        byReceive[{channel.rx.Units(), FormatSquelchCode(channel.decode)}].push_back(channel.location);
    std::map<int, std::vector<int>> twins;
    for (const auto& [key, channels] : byReceive) {
        if (channels.size() < 2) continue;
        // In a group of channels 3, 7 and 9, channel 3 gets {7, 9} and channel 7 gets {3, 9}; no
        // channel is listed as its own twin.
        for (int channel : channels)
            for (int other : channels)
                if (other != channel) twins[channel].push_back(other);
    }
    return twins;
}

}  // namespace nvc

#include "core/link/pmr_frequency_check.h"

#include <algorithm>
#include <array>

#include "core/alignment/band_table.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// The eight channels in 10 Hz units, the resolution of a frequency field.
bool IsPmrChannel(long tensOfHertz) {
    const std::array<Frequency, 8>& channels = PmrChannels();
    return std::any_of(channels.begin(), channels.end(),
                       [tensOfHertz](Frequency channel) { return channel.Units() == tensOfHertz; });
}

bool Within(Field field, int address) {
    return address >= field.address && address < field.address + field.length;
}

// The blocks that hold frequencies: the first of each channel record, every test channel block.
bool Checked(int address) {
    const Field channels = fields::ChannelBlock;
    const bool channelFrequencies =
        Within(channels, address) && (address - channels.address) % ChannelRecordField(1).length == 0;
    return channelFrequencies || Within(fields::TestChannelTable, address);
}

// Four bytes, least significant first, each two packed decimal digits.
bool FrequencyPermitted(const std::string& field) {
    if (field == "FFFFFFFF" || field == "00000000") return true;
    std::string digits;
    for (int i = 6; i >= 0; i -= 2) digits += field.substr(i, 2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return IsPmrChannel(std::stol(digits));
}

}  // namespace

bool PmrBlockPermitted(int address, const std::string& block) {
    if (!Checked(address)) return true;
    if (block.size() != 16) return false;
    return FrequencyPermitted(block.substr(0, 8)) && FrequencyPermitted(block.substr(8, 8));
}

}  // namespace nvc

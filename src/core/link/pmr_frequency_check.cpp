#include "core/link/pmr_frequency_check.h"

#include <algorithm>
#include <array>

namespace nvc {

namespace {

constexpr int kChannelTable = 0x0010;
constexpr int kChannelRecordBytes = 16;
constexpr int kTestChannelTable = 0x0110;
constexpr int kAreaBytes = 256;

// 446.00625 MHz + n x 12.5 kHz, in 10 Hz units.
constexpr std::array<long, 8> kPmrChannels = {44600625, 44601875, 44603125, 44604375,
                                              44605625, 44606875, 44608125, 44609375};

bool Checked(int address) {
    const bool channelFrequencies = address >= kChannelTable && address < kChannelTable + kAreaBytes &&
                                    address % kChannelRecordBytes == 0;
    const bool testChannels = address >= kTestChannelTable && address < kTestChannelTable + kAreaBytes;
    return channelFrequencies || testChannels;
}

// Four bytes, least significant first, each two packed decimal digits.
bool FrequencyPermitted(const std::string& field) {
    if (field == "FFFFFFFF" || field == "00000000") return true;
    std::string digits;
    for (int i = 6; i >= 0; i -= 2) digits += field.substr(i, 2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const long value = std::stol(digits);
    return std::find(kPmrChannels.begin(), kPmrChannels.end(), value) != kPmrChannels.end();
}

}  // namespace

bool PmrBlockPermitted(int address, const std::string& block) {
    if (!Checked(address)) return true;
    if (block.size() != 16) return false;
    return FrequencyPermitted(block.substr(0, 8)) && FrequencyPermitted(block.substr(8, 8));
}

}  // namespace nvc

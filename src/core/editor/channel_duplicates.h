#pragma once
// Channels that would open the squelch on the same signal: the same receive frequency and
// the same decode code. A technician who sees them marked while editing catches a channel
// copied twice or a typing slip.
#include <map>
#include <string>
#include <vector>

namespace nvc {

// For each channel in use that has a twin, the other channels (in order) it repeats.
std::map<int, std::vector<int>> DuplicateChannels(const std::string& image);

}  // namespace nvc

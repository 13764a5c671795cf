/*
 * Multiplies all six time-outs by one percentage, using a 64-bit product; 300 ms at 50 gives 150,
 * and at 0 gives 1.
 */
#include "core/link/link_timeouts.h"

#include <algorithm>

namespace nvc {

LinkTimeouts LinkTimeouts::Scaled(int percent) const {
    const auto scale = [percent](int ms) { return std::max(1, static_cast<int>(static_cast<long long>(ms) * percent / 100)); };
    return {scale(handshakeMs),  scale(identificationMs), scale(testDataIdentificationMs),
            scale(blockMs),      scale(acknowledgeMs),    scale(alignmentMs)};
}

}  // namespace nvc

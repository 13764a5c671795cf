#pragma once
// Catalogue numbers of the fleet's own texts, with their English (what the command line
// and the record file show when the catalogue lacks them).
#include "core/app/core_text.h"

namespace nvc {

inline constexpr int kMsgReadNotSaved = 8784;         // %1 why the copy could not be kept
// What a radio holds after its write failed, in front of why it failed.
inline constexpr int kMsgFleetPartlyWritten = 8785;   // %1 of %2 blocks
inline constexpr int kMsgFleetCheckCut = 8786;        // every block written, not read back in full
inline constexpr int kMsgFleetCopy = 8787;            // %1 the copy of the radio taken first

inline constexpr EnglishText kFleetTexts[] = {
    {kMsgReadNotSaved, "read, but not saved: %1"},
    {kMsgFleetPartlyWritten, "partly written (%1 of %2 blocks)"},
    {kMsgFleetCheckCut, "every block written, but the check could not be completed"},
    {kMsgFleetCopy, "copy of the radio in %1"},
};

}  // namespace nvc

#pragma once
// Catalogue numbers of the fleet's own texts, with their English (what the command line
// and the record file show when the catalogue lacks them).
#include "core/app/core_text.h"

namespace nvc {

inline constexpr int kMsgReadNotSaved = 8784;  // %1 why the copy could not be kept

inline constexpr EnglishText kFleetTexts[] = {
    {kMsgReadNotSaved, "read, but not saved: %1"},
};

}  // namespace nvc

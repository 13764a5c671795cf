#pragma once
// The default image of each edition and the default test tables of the bands.
#include <string>

#include "core/app/app_state.h"

namespace nvc {

// Replaces `image` with the default image of state.EditionKey.
void BuildDefaultImage(const AppState& state, std::string& image);
// Default image, then the band's identifier at 03D0 and its default test table at 0110.
void ApplyBand(const AppState& state, std::string& image, const std::string& bandKey);
// Writes the default test table of CurrentBandKey at 0110 (custom: from the limits).
void DefaultTestTable(const AppState& state, std::string& image);

}  // namespace nvc

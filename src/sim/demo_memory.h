#pragma once
// A realistic memory for the demo radio: eight channels in the edition's default band
// with QT tones and DQT codes, busy lockout, beat shift, a receive-only channel, a narrow
// low-power channel, five channels in the scan list with carrier-operated scan and a
// priority channel. The first read of the demo then shows what the program is for.
#include <string>

#include "core/app/app_state.h"

namespace nvc::sim {

inline constexpr int kDemoChannels = 8;

// The default image of the edition (state.EditionKey) with the demo channels and scan
// settings written into it.
std::string DemoImage(const AppState& state);

}  // namespace nvc::sim

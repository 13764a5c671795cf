#pragma once
// The frequency rules every editor shares: the two channel rasters and the edition's
// legal range.
#include <string>

#include "core/app/app_state.h"

namespace nvc {

// Snaps to the nearer of the 6.25 kHz and 5 kHz raster points at or below the value;
// rasterFlag is 1 for 6.25 kHz and 0 for 5 kHz. Returns "%9.5f".
std::string SnapToRaster(const std::string& frequencyText, int* rasterFlag = nullptr);
double ClampFrequency(const AppState& state, double mhz);
std::string NormaliseFrequencyText(const AppState& state, const std::string& frequencyText);

}  // namespace nvc

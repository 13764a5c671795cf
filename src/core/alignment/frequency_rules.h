#pragma once
// The frequency rules every editor shares: the two channel rasters and the edition's
// legal range.
#include <string>

#include "core/app/app_state.h"
#include "core/app/core_text.h"

namespace nvc {

// Snaps to the nearer of the 6.25 kHz and 5 kHz raster points at or below the value;
// rasterFlag is 1 for 6.25 kHz and 0 for 5 kHz. Returns "%9.5f".
std::string SnapToRaster(const std::string& frequencyText, int* rasterFlag = nullptr);
double ClampFrequency(const AppState& state, double mhz);
std::string NormaliseFrequencyText(const AppState& state, const std::string& frequencyText);

// A frequency given in a file or on the command line, where the user does not see what the
// dialog's clamping would make of it: a frequency the edition cannot hold (outside the band
// or the 100-999 MHz range, or in the PMR446 edition no channel of its eight) is refused
// with the legal choices instead of being moved. Snapping onto the raster, and in the
// PMR446 edition onto the channel within half a raster step, is kept and noted; a
// PMR446 channel number 1 to 8 selects that channel as typing it does.
struct FrequencyHold {
    std::string text;     // "%9.5f" as the dialog stores it; empty when refused
    CoreText refusal;     // why the edition cannot hold it ("446.10625 MHz is not one of ...")
    CoreText note;        // how it was adjusted ("455.00300 stored as 455.00000"), when it was
};
FrequencyHold HoldFrequency(const AppState& state, double mhz);

}  // namespace nvc

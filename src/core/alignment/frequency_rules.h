#pragma once
// The frequency rules every editor shares: the two channel rasters and the edition's
// legal range.
#include <optional>
#include <string>

#include "core/app/app_state.h"
#include "core/app/core_text.h"
#include "core/image/frequency.h"

namespace nvc {

// A frequency on one of the two channel rasters.
struct SnappedFrequency {
    Frequency frequency;
    int raster = 0;  // 1: 6.25 kHz, 0: 5 kHz (also for a frequency on both)
};
// Keeps a frequency on a raster (6.25 kHz first); otherwise snaps to the nearer of the
// 6.25 kHz and 5 kHz raster points at or below the value (towards zero), 5 kHz on a tie.
SnappedFrequency SnapToRaster(Frequency frequency);
// The same for a typed text (ParseFrequency with the mark shown; no number is 0); rasterFlag
// is 1 for 6.25 kHz and 0 for 5 kHz. Returns "%9.5f".
std::string SnapToRaster(const std::string& frequencyText, int* rasterFlag = nullptr);
// Holds a frequency to what the edition's edits take: 100-999 MHz, or in the PMR446
// edition one of its eight channels (a channel number 1 to 8 selects that channel,
// anything else channel 1).
Frequency ClampFrequency(const AppState& state, Frequency frequency);
// What a frequency edit stores for a typed frequency: held, then snapped to the raster.
SnappedFrequency NormaliseFrequency(const AppState& state, Frequency typed);
// The same for a typed text (ParseFrequency with the mark shown; no number is 0).
SnappedFrequency NormaliseFrequencyText(const AppState& state, const std::string& typed);

// A frequency given in a file or on the command line, where the user does not see what the
// dialog's clamping would make of it: a frequency the edition cannot hold (outside the band
// or the 100-999 MHz range, or in the PMR446 edition no channel of its eight) is refused
// with the legal choices instead of being moved. Snapping onto the raster, and in the
// PMR446 edition onto the channel within half a raster step, is kept and noted; a
// PMR446 channel number 1 to 8 selects that channel as typing it does.
struct FrequencyHold {
    std::optional<SnappedFrequency> held;  // what the dialog stores; nothing when refused
    CoreText refusal;     // why the edition cannot hold it ("446.10625 MHz is not one of ...")
    CoreText note;        // how it was adjusted ("455.00300 stored as 455.00000"), when it was
};
FrequencyHold HoldFrequency(const AppState& state, Frequency given);

}  // namespace nvc

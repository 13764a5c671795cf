#pragma once
// The rules of the custom band dialog over its four edit values: the lowest and highest
// frequency of the band, the radio's first intermediate frequency and the high-side
// local oscillator. The dialog calls them when an edit loses the focus and on OK.
#include <string>

namespace nvc {

struct CustomBandEdits {
    std::string lowest;   // "%9.5f" MHz, or what the user typed
    std::string highest;
    std::string firstIf;  // "%5.2f" MHz
    bool highSideLo = false;
};

// The edits as the dialog opens on the image: all empty while no custom band was ever set.
CustomBandEdits LoadCustomBandEdits(const std::string& image);

// Lowest edit left: snapped to the raster, held to 100..999.995 MHz; the highest follows so
// that the band is never inverted nor wider than 70 MHz; an empty first IF becomes "50.00".
void LowestLostFocus(CustomBandEdits& edits);
// Highest edit left: snapped and held like the lowest; the lowest follows.
void HighestLostFocus(CustomBandEdits& edits);
// First IF edit left: held to 0..99.99 MHz and written "%5.2f".
void FirstIfLostFocus(CustomBandEdits& edits);

// OK: stores the four values at 0250..025C of the image.
void StoreCustomBand(const CustomBandEdits& edits, std::string& image);

}  // namespace nvc

/*
 * Keeps the custom band dialog's edits consistent. LoadCustomBandEdits fills them from the image,
 * each lost-focus handler normalises the edit just left and pulls the other limit along, and
 * StoreCustomBand writes them back. All state is the CustomBandEdits passed by reference.
 * StoreCustomBand applies no rule itself, so only values that went through the handlers are held
 * to these rules.
 */
#include "core/alignment/custom_band.h"

#include <algorithm>

#include "core/alignment/frequency_rules.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/custom_band_block.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

constexpr Frequency kLowestLimit = Frequency::FromKHz(100'000);
constexpr Frequency kHighestLimit = Frequency::FromUnits(99'999'500);  // 999.995 MHz
constexpr Frequency kWidestBand = Frequency::FromKHz(70'000);
constexpr double kHighestFirstIf = 99.99;

// The edit's frequency on the raster, held to the range the radio can be built for.
Frequency SnappedLimit(const std::string& text) {
    // Snapping comes before clamping. Both bounds lie on a raster, so the clamped result stays on
    // one: "80" snaps to 80 MHz and is then raised to 100.
    const Frequency snapped = SnapToRaster(ReadShownFrequency(text).value_or(Frequency())).frequency;
    return std::clamp(snapped, kLowestLimit, kHighestLimit);
}

// The other limit as typed (no number is 0).
Frequency TypedLimit(const std::string& text) { return ReadShownFrequency(text).value_or(Frequency()); }

}  // namespace

CustomBandEdits LoadCustomBandEdits(const std::string& image) {
    CustomBandEdits edits;
    if (!CustomBandIsSet(image)) return edits;
    const CustomBandBlock block = ReadCustomBand(image);
    edits.lowest = ShowMHz(block.lower.value_or(Frequency()));
    edits.highest = ShowMHz(block.upper.value_or(Frequency()));
    edits.firstIf = FormatDouble("%5.2f", block.firstIfMHz.value_or(0.0));
    edits.highSideLo = block.highSideLo;
    return edits;
}

void LowestLostFocus(CustomBandEdits& edits) {
    const Frequency low = SnappedLimit(edits.lowest);
    // Only the edit just left is snapped, and the other keeps its typed value. For example, lowest
    // 430 and highest 510 give an 80 MHz span, so highest becomes 500.
    Frequency high = TypedLimit(edits.highest);
    if (high < low)
        high = low;
    else if (high - low > kWidestBand)
        high = low + kWidestBand;
    edits.lowest = ShowMHz(low);
    edits.highest = ShowMHz(high);
    // Only this handler fills an empty first IF.
    if (TrimText(edits.firstIf).empty()) edits.firstIf = "50.00";
}

void HighestLostFocus(CustomBandEdits& edits) {
    const Frequency high = SnappedLimit(edits.highest);
    Frequency low = TypedLimit(edits.lowest);
    if (low > high)
        low = high;
    else if (high - low > kWidestBand)
        low = high - kWidestBand;
    edits.lowest = ShowMHz(low);
    edits.highest = ShowMHz(high);
}

void FirstIfLostFocus(CustomBandEdits& edits) {
    double mhz = ReadDecimal(edits.firstIf);
    if (mhz < 0) mhz = 0;
    if (mhz > kHighestFirstIf) mhz = kHighestFirstIf;
    edits.firstIf = FormatDouble("%5.2f", mhz);
}

void StoreCustomBand(const CustomBandEdits& edits, std::string& image) {
    WriteCustomBand(image, edits.lowest, edits.highest, ReadDecimal(edits.firstIf), edits.highSideLo);
}

}  // namespace nvc

#include "core/alignment/custom_band.h"

#include "core/alignment/frequency_rules.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/custom_band_block.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

constexpr double kLowestLimit = 100.0;
constexpr double kHighestLimit = 999.995;
constexpr double kWidestBand = 70.0;
constexpr double kHighestFirstIf = 99.99;

// The edit's frequency on the raster, held to the range the radio can be built for.
double SnappedLimit(const std::string& text) {
    const double mhz = ReadDecimal(SnapToRaster(text));
    if (mhz < kLowestLimit) return kLowestLimit;
    if (mhz > kHighestLimit) return kHighestLimit;
    return mhz;
}

}  // namespace

CustomBandEdits LoadCustomBandEdits(const std::string& image) {
    CustomBandEdits edits;
    if (!CustomBandIsSet(image)) return edits;
    const CustomBandBlock block = ReadCustomBand(image);
    edits.lowest = FormatMHz(block.lowerMHz.value_or(0.0));
    edits.highest = FormatMHz(block.upperMHz.value_or(0.0));
    edits.firstIf = FormatDouble("%5.2f", block.firstIfMHz.value_or(0.0));
    edits.highSideLo = block.highSideLo;
    return edits;
}

void LowestLostFocus(CustomBandEdits& edits) {
    const double low = SnappedLimit(edits.lowest);
    double high = ReadDecimal(edits.highest);
    if (high < low)
        high = low;
    else if (high - low > kWidestBand)
        high = low + kWidestBand;
    edits.lowest = FormatMHz(low);
    edits.highest = FormatMHz(high);
    if (TrimText(edits.firstIf).empty()) edits.firstIf = "50.00";
}

void HighestLostFocus(CustomBandEdits& edits) {
    const double high = SnappedLimit(edits.highest);
    double low = ReadDecimal(edits.lowest);
    if (low > high)
        low = high;
    else if (high - low > kWidestBand)
        low = high - kWidestBand;
    edits.lowest = FormatMHz(low);
    edits.highest = FormatMHz(high);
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

/*
 * Reads and writes the custom band fields of the hex image: the two band limits, the first
 * intermediate frequency and the high-side oscillator byte. It also converts the first IF between
 * MHz and its two-byte field of decimal digits, stored low byte first.
 */
#include "core/image/custom_band_block.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

bool CustomBandIsSet(const std::string& image) {
    const std::string lower = ReadField(image, fields::CustomLowerLimit);
    // Only the lower limit is checked; a field that is short or missing also counts as not set.
    return lower.size() == 8 && lower != "FFFFFFFF";
}

CustomBandBlock ReadCustomBand(const std::string& image) {
    CustomBandBlock block;
    block.lower = DecodeFrequency(ReadField(image, fields::CustomLowerLimit));
    block.upper = DecodeFrequency(ReadField(image, fields::CustomUpperLimit));
    block.firstIfMHz = DecodeFirstIfField(ReadField(image, fields::FirstIntermediateFrequency));
    // Only a byte of exactly 1 reads as high side.
    block.highSideLo = ReadByte(image, fields::HighSideLocalOscillator) == 1;
    return block;
}

void WriteCustomBand(std::string& image, const std::string& lowerText, const std::string& upperText,
                     double firstIfMHz, bool highSideLo) {
    WriteField(image, fields::CustomLowerLimit, EncodeFrequencyField(lowerText));
    WriteField(image, fields::CustomUpperLimit, EncodeFrequencyField(upperText));
    WriteField(image, fields::FirstIntermediateFrequency, EncodeFirstIfField(firstIfMHz));
    WriteByte(image, fields::HighSideLocalOscillator, highSideLo ? 1 : 0);
}

std::string EncodeFirstIfField(double mhz) {
    // NaN, infinity and negative values become 0, and values above 99.99 are capped, so the
    // rounded value is at most 9999 and fits four digits.
    if (!std::isfinite(mhz) || mhz < 0.0) mhz = 0.0;
    if (mhz > 99.99) mhz = 99.99;
    char digits[8];
    // For example, 45.25 rounds to 4525 and prints "4525"; swapping its halves stores "2545".
    std::snprintf(digits, sizeof digits, "%04ld", std::lround(mhz * 100.0));
    const std::string text = digits;
    return text.substr(2, 2) + text.substr(0, 2);
}

std::optional<double> DecodeFirstIfField(const std::string& field) {
    if (field.size() != 4 || field == "FFFF") return std::nullopt;
    // The halves are swapped back, "2545" becomes "4525", and 4525 * 0.01 gives 45.25.
    const std::string digits = field.substr(2, 2) + field.substr(0, 2);
    return static_cast<double>(std::strtol(digits.c_str(), nullptr, 10)) * 0.01;
}

}  // namespace nvc

#pragma once
// The custom band block at 0250..025C: the band's lowest and highest frequency, the
// radio's first intermediate frequency and the high-side local oscillator flag.
#include <optional>
#include <string>

#include "core/image/frequency.h"

namespace nvc {

struct CustomBandBlock {
    std::optional<Frequency> lower;  // none where the field is FFFFFFFF
    std::optional<Frequency> upper;
    std::optional<double> firstIfMHz;  // none where the field is FFFF
    bool highSideLo = false;
};

// False while the lowest frequency is FFFFFFFF: no custom band was ever set.
bool CustomBandIsSet(const std::string& image);
CustomBandBlock ReadCustomBand(const std::string& image);
// Stores the two limits ("%9.5f" texts), the first IF and the flag; 025A..025B stay as they are.
void WriteCustomBand(std::string& image, const std::string& lowerText, const std::string& upperText,
                     double firstIfMHz, bool highSideLo);

// The first IF as two bytes: the four digits of "%5.2f" without the point, low byte first
// (45.25 MHz -> "2545", 5.25 MHz -> "2505"); the value is held to 0..99.99.
std::string EncodeFirstIfField(double mhz);
// The first IF of a four-character field, or none for "FFFF".
std::optional<double> DecodeFirstIfField(const std::string& field);

}  // namespace nvc

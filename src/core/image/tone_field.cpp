#include "core/image/tone_field.h"

#include <cmath>

#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"

namespace nvc {

namespace {

// The last four decimal digits of a tone in tenths of a hertz ("0885" for 88.5 Hz).
std::string ToneDigits(double hertz) {
    double tenths = std::trunc(hertz * 10);
    if (!std::isfinite(tenths)) tenths = 0;
    const long digits = static_cast<long>(std::fmod(tenths, 10000.0));
    std::string text = std::to_string(digits);
    return std::string(4 - text.size(), '0') + text;
}

}  // namespace

std::string ToneText(double hertz) { return StripLeadingBlanks(FormatDouble("%5.1f", hertz)); }

std::string EncodeCode(const std::string& codeText) {
    const std::string text = TrimText(codeText);
    if (text.empty()) return "FFFF";

    std::string value;  // high byte first
    const double hertz = ReadDecimal(text);
    if (hertz > 0) {
        const std::string digits = ToneDigits(hertz);
        value = ToHexField(HexToInt(digits.substr(0, 2)) & 0x3F, 1) + digits.substr(2, 2);
    } else {
        // "D", three octal digits, polarity. A text without three hex digits there is no code
        // at all: storing it would put non-hex characters into the image.
        const std::string digits = text.size() >= 4 ? text.substr(1, 3) : std::string();
        if (digits.size() != 3 || !IsHexText(digits)) return "FFFF";
        value = (text.back() == 'N' ? "8" : "C") + UpperText(digits);
    }
    return value.substr(2, 2) + value.substr(0, 2);
}

std::string DecodeCode(const std::string& stored) {
    if (stored.size() != 4 || !IsHexText(stored)) return {};
    const std::string value = UpperText(stored.substr(2, 2) + stored.substr(0, 2));
    if (value == "FFFF") return {};
    const int high = HexToInt(value.substr(0, 2));
    if (high & 0x80) return "D" + value.substr(1, 3) + ((high & 0x40) ? "I" : "N");
    return ToneText(ReadInteger(value) * 0.1);
}

}  // namespace nvc

#include "core/image/squelch_code.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"

namespace nvc {

namespace {

constexpr int kDqtDigitsMask = 0xFFF;

// Tenths of a hertz of a positive tone text. The field keeps only the last four decimal
// digits, so a tone too large for an int is held to a value with the same last digits.
int ToneTenths(double hertz) {
    double tenths = std::trunc(hertz * 10);
    if (!std::isfinite(tenths)) tenths = 0;
    if (tenths >= 1e8) tenths = std::fmod(tenths, 1e4);
    return static_cast<int>(tenths);
}

}  // namespace

SquelchCode ParseSquelchCode(const std::string& codeText) {
    const std::string text = TrimText(codeText);
    if (text.empty()) return {};
    const double hertz = ReadDecimal(text);
    if (hertz > 0) return SquelchCode::Tone(ToneTenths(hertz));
    // A letter, three digits, a polarity. Without three hex digits there it is no code at
    // all: storing it would put non-hex characters into the image.
    const std::string digits = text.size() >= 4 ? text.substr(1, 3) : std::string();
    if (digits.size() != 3 || !IsHexText(digits)) return {};
    return SquelchCode::Dqt(HexToInt(digits), text.back() != 'N');
}

std::string FormatSquelchCode(const SquelchCode& code) {
    switch (code.kind) {
        case SquelchCode::Kind::None: return {};
        case SquelchCode::Kind::Tone: return ToneText(code.toneTenths * 0.1);
        case SquelchCode::Kind::Dqt:
            return "D" + ToHexField(code.dqtDigits & kDqtDigitsMask, 2).substr(1) + (code.inverted ? "I" : "N");
    }
    return {};
}

std::string ToneText(double hertz) { return StripLeadingBlanks(FormatDouble("%5.1f", hertz)); }

SquelchCode ToneOfHertz(double hertz) {
    // The decimal text of the binary value rounded to one decimal, as printf rounds it;
    // its digits without the point are the tenths.
    if (!std::isfinite(hertz) || hertz <= 0) return SquelchCode::Tone(0);
    char text[400];
    const auto printed = std::to_chars(text, text + sizeof text, hertz, std::chars_format::fixed, 1);
    std::string digits(text, printed.ptr);
    digits.erase(digits.size() - 2, 1);
    if (digits.size() > 10 || std::stoll(digits) > std::numeric_limits<int>::max())
        return SquelchCode::Tone(std::stoi(digits.substr(digits.size() - 4)));
    return SquelchCode::Tone(std::stoi(digits));
}

}  // namespace nvc

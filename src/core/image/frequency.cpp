/*
 * Reads decimal text into whole numbers of 10 Hz units, or of 1 Hz, without floating-point
 * arithmetic, and prints units back in "%9.5f" form. ParseScaledDecimal does the reading: it
 * collects the digits, tracks where the decimal point falls (an exponent moves it), keeps the
 * digits up to the wanted decimal and rounds on the next one. ParseFrequency, ParseHertz and
 * FromMHz only choose its scale and limit. FormatMHz splits the units into whole MHz and five
 * decimals.
 */
#include "core/image/frequency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/app/number_text.h"

namespace nvc {

namespace {

constexpr int kDecimals = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// units * 10 + digit, held to `most`.
std::int64_t Appended(std::int64_t units, int digit, std::int64_t most) {
    // The check comes before the multiplication, so the result never overflows; with most = 100,
    // units 10 and digit 1, (100 - 1) / 10 = 9 < 10, so it returns 100 instead of 101.
    return units > (most - digit) / 10 ? most : units * 10 + digit;
}

}  // namespace

std::optional<Frequency> Frequency::FromMHz(double mhz) {
    // The range check keeps the printed text short enough for the buffer, and keeps its value
    // within kMaxUnits.
    if (!std::isfinite(mhz) || std::fabs(mhz) * kUnitsPerMHz > static_cast<double>(kMaxUnits)) return std::nullopt;
    // The decimal text of the exact binary value, rounded as printf rounds it.
    char text[64];
    const auto printed = std::to_chars(text, text + sizeof text, mhz, std::chars_format::fixed, kDecimals);
    // to_chars always writes '.', so the text is read with that mark.
    return ParseFrequency(std::string_view(text, static_cast<std::size_t>(printed.ptr - text)), '.');
}

std::optional<std::int64_t> ParseScaledDecimal(std::string_view text, char decimalMark, int decimals, std::int64_t most,
                                               std::size_t* used) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    // Only the sign is noted here; it is applied at the end to the rounded, clamped magnitude.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The digits of the number without its mark, and how many of them stand before it.
    const char mark = decimalMark == ',' ? ',' : '.';
    std::string digits;
    for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
    std::int64_t whole = static_cast<std::int64_t>(digits.size());
    // A mark counts when digits come before it or a digit follows it: ".5" reads as 0.5, "5." as
    // 5, and a lone "." gives no number.
    if (i < text.size() && text[i] == mark && (!digits.empty() || (i + 1 < text.size() && IsDigit(text[i + 1]))))
        for (++i; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
    if (digits.empty()) return std::nullopt;
    // An exponent as a C runtime reads it ("4.46e2"), when digits follow.
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t at = i + 1;
        const bool down = text[at] == '-';
        if (text[at] == '+' || text[at] == '-') ++at;
        if (at < text.size() && IsDigit(text[at])) {
            std::int64_t exponent = 0;
            for (; at < text.size() && IsDigit(text[at]); ++at) exponent = std::min<std::int64_t>(exponent * 10 + (text[at] - '0'), 100000);
            whole += down ? -exponent : exponent;
            i = at;
        }
    }
    // Units are the digits up to the last decimal kept; the next one rounds.
    std::int64_t units = 0;
    // Units are digits[0..last), with zeros added past the end. Example: "446.006255" has digits
    // "446006255", whole 3 and last 8, so the units are 44600625, and the '5' at index 8 rounds
    // them up to 44600626. For "5e-3", whole is -2 and last is 3, so "5" is padded to 500.
    const std::int64_t last = whole + decimals;  // index of the first digit past the units
    for (std::int64_t d = 0; d < last; ++d) {
        const char digit = d >= 0 && d < static_cast<std::int64_t>(digits.size()) ? digits[static_cast<std::size_t>(d)] : '0';
        units = Appended(units, digit - '0', most);
        if (units == most) break;
    }
    // When last is negative, every digit lies below the kept decimals, so nothing is added and
    // rounding is skipped. The rounding is half-up on the magnitude, so it goes away from zero
    // once the sign is applied.
    if (last >= 0 && last < static_cast<std::int64_t>(digits.size()) && digits[static_cast<std::size_t>(last)] >= '5')
        units = std::min(units + 1, most);
    if (used) *used = i;
    return negative ? -units : units;
}

std::optional<Frequency> ParseFrequency(std::string_view text, char decimalMark, std::size_t* used) {
    const std::optional<std::int64_t> units = ParseScaledDecimal(text, decimalMark, kDecimals, Frequency::kMaxUnits, used);
    if (!units) return std::nullopt;
    return Frequency::FromUnits(*units);
}

std::optional<std::int64_t> ParseHertz(std::string_view text, char decimalMark, std::size_t* used) {
    return ParseScaledDecimal(text, decimalMark, kDecimals + 1, Frequency::kMaxUnits * 10, used);
}

std::optional<Frequency> ParseFileFrequency(std::string_view text, char decimalMark) {
    // The two roundings can differ from reading once: "446.0062449" read directly gives 44600624,
    // while in hertz it gives 446006245, which FromHertz rounds to 44600625.
    const std::optional<std::int64_t> hertz = ParseHertz(text, decimalMark);
    if (!hertz) return std::nullopt;
    return Frequency::FromHertz(*hertz);
}

std::string FormatMHz(Frequency frequency, char decimalMark) {
    const std::int64_t units = frequency.Units();
    // Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
    const std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string fraction = std::to_string(magnitude % Frequency::kUnitsPerMHz);
    // Pads the remainder to five digits: 625 becomes "00625".
    fraction.insert(0, kDecimals - fraction.size(), '0');
    std::string text = (units < 0 ? "-" : "") + std::to_string(magnitude / Frequency::kUnitsPerMHz) + decimalMark + fraction;
    // Left-pads to width 9 as "%9.5f" does; longer texts are not cut.
    if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
    return text;
}

std::optional<Frequency> ReadShownFrequency(std::string_view text) { return ParseFrequency(text, DisplayDecimalMark()); }

std::string ShowMHz(Frequency frequency) { return FormatMHz(frequency, DisplayDecimalMark()); }

}  // namespace nvc

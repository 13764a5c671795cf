/*
 * Reads numbers from edit texts and formats them with the C runtime's own routines, adding guards.
 * ReadDecimal rejects hexadecimal, infinity and NaN forms and clamps overflow. ReadInteger clamps
 * to int. FormatDouble grows its buffer to the length that snprintf reports.
 */
#include "core/app/number_text.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace nvc {

namespace {

// Index of the first character after leading blanks and one sign.
size_t NumberStart(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    return i;
}

}  // namespace

double ReadDecimal(const std::string& text) {
    const size_t start = NumberStart(text);
    // Blank text or a lone sign such as " -" leaves no digits, so the result is 0.
    if (start >= text.size()) return 0.0;
    // strtod would also take "0x1A", "inf" and "nan"; a typed frequency or tone never means those.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(text[start])));
    if (first == 'i' || first == 'n') return 0.0;
    if (first == '0' && start + 1 < text.size() && (text[start + 1] == 'x' || text[start + 1] == 'X'))
        return 0.0;
    // strtod reads again from the start, so the blanks and sign skipped above still count. It
    // stops at the first character outside the number and uses the locale's decimal point.
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isnan(value)) return 0.0;
    // On overflow strtod gives an infinite HUGE_VAL, for example for "1e999"; clamping it keeps
    // the result finite.
    if (std::isinf(value)) return value > 0 ? DBL_MAX : -DBL_MAX;
    return value;
}

int ReadInteger(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll saturates at the long long range, and these checks narrow that to int, so
    // "3000000000" gives INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

char DisplayDecimalMark() {
    const std::lconv* numbers = std::localeconv();
    return numbers && numbers->decimal_point && *numbers->decimal_point == ',' ? ',' : '.';
}

std::string FormatDouble(const char* format, double value) {
    char small[64];
    const int needed = std::snprintf(small, sizeof small, format, value);
    if (needed < 0) return {};
    // needed leaves out the terminator, so a value equal to the buffer size means the text was
    // cut.
    if (static_cast<size_t>(needed) < sizeof small) return small;
    std::vector<char> large(static_cast<size_t>(needed) + 1);
    std::snprintf(large.data(), large.size(), format, value);
    return large.data();
}

}  // namespace nvc

#pragma once
// A channel frequency as the radio stores it: a whole number of 10 Hz units (446.00625 MHz
// is 44600625). Texts become frequencies in ParseFrequency and texts again in FormatMHz;
// in between, comparing, snapping and stepping are integer arithmetic.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nvc {

class Frequency {
public:
    static constexpr std::int64_t kUnitsPerMHz = 100000;
    // Texts of more units than this are held to it: far above anything the radio takes,
    // far below where the arithmetic of the raster could overflow.
    static constexpr std::int64_t kMaxUnits = 100'000'000'000'000'000;

    constexpr Frequency() = default;
    static constexpr Frequency FromUnits(std::int64_t tensOfHz) { return Frequency(tensOfHz); }
    static constexpr Frequency FromKHz(std::int64_t kHz) { return Frequency(kHz * 100); }
    // Whole hertz to the nearer 10 Hz, a half away from zero (446006255 Hz is 446.00626 MHz).
    static constexpr Frequency FromHertz(std::int64_t hertz) {
        return Frequency(hertz < 0 ? -((5 - hertz) / 10) : (hertz + 5) / 10);
    }
    // The value "%.5f" prints for `mhz` (the same rounding); nothing when it is not finite or
    // beyond kMaxUnits.
    static std::optional<Frequency> FromMHz(double mhz);

    constexpr std::int64_t Units() const { return units_; }
    // In MHz: the double nearest to the decimal value, as reading its text gives it.
    double MHz() const { return static_cast<double>(units_) / kUnitsPerMHz; }

    friend constexpr auto operator<=>(Frequency, Frequency) = default;
    friend constexpr Frequency operator+(Frequency a, Frequency b) { return Frequency(a.units_ + b.units_); }
    friend constexpr Frequency operator-(Frequency a, Frequency b) { return Frequency(a.units_ - b.units_); }

private:
    constexpr explicit Frequency(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

// The leading number of the text in MHz: blanks, an optional sign, digits with one decimal
// mark ('.' or ',', whichever is given; the other one ends the number), an optional
// exponent ("4.46e2", as a C runtime reads it), and the rest of the text ignored, as an
// edit box reads what is typed. Decimals beyond the fifth round to the nearer 10 Hz (a
// half away from zero); there are no hexadecimal forms, "inf" or "nan". Nothing when the
// text does not begin with a number. `used`, when given, receives the characters read.
// The decimal mark is a parameter, never the C library's locale: the window passes the
// mark it shows (DisplayDecimalMark), files and the image their own.
std::optional<Frequency> ParseFrequency(std::string_view text, char decimalMark, std::size_t* used = nullptr);

// The leading number of the text, read as ParseFrequency reads it, in units of
// 10^-decimals and held to `most` of them: ParseFrequency is 5 decimals, ParseHertz 6.
std::optional<std::int64_t> ParseScaledDecimal(std::string_view text, char decimalMark, int decimals, std::int64_t most,
                                               std::size_t* used = nullptr);
std::optional<std::int64_t> ParseHertz(std::string_view text, char decimalMark, std::size_t* used = nullptr);

// A frequency as channel plans and the command line give it: read as ParseFrequency reads
// it, but in whole hertz (ParseHertz: the seventh decimal rounds the sixth), and the sixth
// decimal then rounds the fifth, so that a hertz sum such as a receive frequency plus an
// offset rounds once, from its sixth decimal.
std::optional<Frequency> ParseFileFrequency(std::string_view text, char decimalMark);

// "%9.5f" of the frequency with the given decimal mark: "446.00625", " 50.00000".
std::string FormatMHz(Frequency frequency, char decimalMark);

// The window's edge: a frequency as the user types and sees it, with the decimal mark of
// the user's locale (DisplayDecimalMark).
std::optional<Frequency> ReadShownFrequency(std::string_view text);
std::string ShowMHz(Frequency frequency);

}  // namespace nvc

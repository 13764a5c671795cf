#pragma once
// A QT tone or DQT code of a channel as a value: no code, a tone in tenths of a hertz, or a
// DQT code with its polarity. Texts become codes in ParseSquelchCode and texts again in
// FormatSquelchCode; the ToneField coding in the image is in core/image/tone_field.h.
#include <string>

namespace nvc {

struct SquelchCode {
    enum class Kind { None, Tone, Dqt };
    Kind kind = Kind::None;
    int toneTenths = 0;     // Tone: the tone in 0.1 Hz (885 for 88.5 Hz)
    int dqtDigits = 0;      // Dqt: the three digits as written, one hex digit each (0x023 for D023)
    bool inverted = false;  // Dqt: polarity I (inverted) or N (normal)

    static constexpr SquelchCode Tone(int tenths) { return {Kind::Tone, tenths, 0, false}; }
    static constexpr SquelchCode Dqt(int digits, bool inverted) { return {Kind::Dqt, 0, digits, inverted}; }
    constexpr bool IsNone() const { return kind == Kind::None; }
    friend bool operator==(const SquelchCode&, const SquelchCode&) = default;
};

// The code a text names, as the code lists, CSV files and the command line write it:
// blanks around it are ignored; empty is no code; a positive number ("88.5", read with the
// process's decimal point) is a tone cut to 0.1 Hz; otherwise a letter, three hex digits
// and a polarity is a DQT code, inverted unless the text ends in "N" ("D023N", "D023I").
// Anything else is no code. A window's no-code label is the window's to map first.
SquelchCode ParseSquelchCode(const std::string& text);
// "" for no code, a tone as the code lists show it ("88.5"), a DQT code as "D023N"/"D023I".
std::string FormatSquelchCode(const SquelchCode& code);

// A tone as the code lists show it: "%5.1f" without the leading blanks ("88.5").
std::string ToneText(double hertz);
// The tone of a positive number of hertz as ToneText rounds it to 0.1 Hz ("88.45" is 88.5,
// "88.25" 88.2), so that its FormatSquelchCode is the ToneText; a tone beyond the int range
// of tenths keeps its last four digits, as the field would.
SquelchCode ToneOfHertz(double hertz);

}  // namespace nvc

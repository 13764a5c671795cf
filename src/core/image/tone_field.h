#pragma once
// The ToneField of a channel record: a QT tone or a DQT code in 16 bits, stored low
// byte first. High byte first it reads: a tone as its tenths of a hertz in four BCD
// digits with the top two bits cleared (88.5 Hz: 0885); a DQT code as 8 (normal) or
// C (inverted) and its three octal digits (D023N: 8023). FFFF is no code.
#include <string>

#include "core/image/squelch_code.h"

namespace nvc {

// Four hex characters, low byte first; "FFFF" for no code. A tone keeps the last four
// digits of its tenths, the first of them cut to two bits (488.5 Hz stores as 88.5 Hz).
std::string EncodeToneField(const SquelchCode& code);
// The code of four stored characters; no code for "FFFF" or a text that is not four hex
// characters. A DQT code ignores bits 5 and 4 of the high byte; a tone reads the decimal
// digits the field begins with (high byte first).
SquelchCode DecodeToneField(const std::string& stored);

}  // namespace nvc

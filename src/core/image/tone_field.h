#pragma once
// The ToneField of a channel record: a QT tone or a DQT code in 16 bits, stored low
// byte first. High byte first it reads: a tone as its tenths of a hertz in four BCD
// digits with the top two bits cleared (88.5 Hz: 0885); a DQT code as 8 (normal) or
// C (inverted) and its three octal digits (D023N: 8023). FFFF is no code.
#include <string>

namespace nvc {

// Four hex characters, low byte first; "FFFF" for an empty text (no code). The label a
// window shows for no code is the window's: core/editor/code_tables.h maps it.
std::string EncodeCode(const std::string& codeText);
// The code text of four stored characters; empty for "FFFF" (no code).
std::string DecodeCode(const std::string& stored);
// A tone as the code lists show it: "%5.1f" without the leading blanks ("88.5").
std::string ToneText(double hertz);

}  // namespace nvc

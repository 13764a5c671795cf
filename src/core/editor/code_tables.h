#pragma once
// QT tones and DQT codes: the lists the user picks from and what a typed code becomes.
// Their coding in the image is in core/image/tone_field.h.
#include <array>
#include <string>
#include <vector>

#include "core/image/squelch_code.h"

namespace nvc {

// The 38 tones in tenths of a hertz, in list order.
const std::array<int, 38>& QtTones();
// The 83 DQT codes as three octal digits ("023" ... "754"), in list order.
const std::array<const char*, 83>& DqtCodes();
// The 205 entries of a code combo: the no-code label, the tones, the codes with "N", with "I".
std::vector<std::string> FullCodeList(const std::string& noCodeLabel);
// The 40 entries of the alignment signalling list: no-code label, the tones, "D023N".
std::vector<std::string> SignallingList(const std::string& noCodeLabel);

// A code text as the lists show it (the no-code label for no code) as a code, and back:
// the label is the window's, the image layer knows only codes.
SquelchCode ParseListedCode(const std::string& shown, const std::string& noCodeLabel);
std::string FormatListedCode(const SquelchCode& code, const std::string& noCodeLabel);

// What a code combo shows after the user typed `typed` into it and left it.
struct NormalizedCode {
    std::string text;   // the edit text afterwards
    int selection;      // list index to select, or -1 to leave the selection alone
};
NormalizedCode NormalizeCodeText(const std::string& typed, const std::vector<std::string>& list,
                                 bool allowIllegal, const std::string& noCodeLabel);

}  // namespace nvc

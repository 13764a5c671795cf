/*
 * Packs a SquelchCode into the 16-bit ToneField and back. FieldValue picks the 16-bit value for
 * each kind, and EncodeToneField prints it as four hex characters and swaps the bytes.
 * DecodeToneField swaps them back and tells no code, DQT and tone apart by FFFF and the top bit.
 */
#include "core/image/tone_field.h"

#include "core/image/hex_codec.h"

namespace nvc {

namespace {

constexpr int kNoCode = 0xFFFF;
constexpr int kDqtBit = 0x8000, kInvertedBit = 0x4000, kDqtDigits = 0x0FFF;
constexpr int kToneHighMask = 0x3F;  // the tone's high byte keeps six bits

// Two decimal digits 00..99 as one BCD byte.
int BcdByte(int twoDigits) { return (twoDigits / 10) << 4 | twoDigits % 10; }

int ToneValue(int tenths) {
    // The double modulo keeps a negative count in 0..9999. Example: 4885 tenths give high byte BCD
    // 0x48, masked to 0x08, and low byte 0x85, so 0x0885, the same as 88.5 Hz.
    const int digits = (tenths % 10000 + 10000) % 10000;
    return (BcdByte(digits / 100) & kToneHighMask) << 8 | BcdByte(digits % 100);
}

// The decimal number the four hex digits begin with ("0885" 885, "12A4" 12, "A123" 0).
int LeadingDecimal(int value) {
    int number = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = value >> shift & 0xF;
        if (digit > 9) break;
        number = number * 10 + digit;
    }
    return number;
}

int FieldValue(const SquelchCode& code) {
    switch (code.kind) {
        case SquelchCode::Kind::None: return kNoCode;
        case SquelchCode::Kind::Tone: return ToneValue(code.toneTenths);
        case SquelchCode::Kind::Dqt:
            return kDqtBit | (code.inverted ? kInvertedBit : 0) | (code.dqtDigits & kDqtDigits);
    }
    return kNoCode;
}

}  // namespace

std::string EncodeToneField(const SquelchCode& code) {
    // 0x0885 prints as "0885" and is stored as "8508".
    const std::string value = ToHexField(FieldValue(code), 2);  // high byte first
    return value.substr(2, 2) + value.substr(0, 2);
}

SquelchCode DecodeToneField(const std::string& stored) {
    if (stored.size() != 4 || !IsHexText(stored)) return {};
    const int value = HexToInt(stored.substr(2, 2) + stored.substr(0, 2));
    if (value == kNoCode) return {};
    if (value & kDqtBit) return SquelchCode::Dqt(value & kDqtDigits, (value & kInvertedBit) != 0);
    return SquelchCode::Tone(LeadingDecimal(value));
}

}  // namespace nvc

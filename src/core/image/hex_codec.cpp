/*
 * Works on hex text: converts it to strings of binary digits and back, reads and replaces single
 * bits of a two-character byte, repeats patterns, splices fields into the image, reverses byte
 * order and formats numbers as fixed-width hex. Bit access goes through bit strings: GetBit and
 * SetBit expand a byte with HexToBits, index it, and SetBit packs it again with BitsToHex.
 */
#include "core/image/hex_codec.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace nvc {

namespace {
const char kUpperDigits[] = "0123456789ABCDEF";
}  // namespace

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsHexText(const std::string& text) {
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

int32_t HexToInt(const std::string& text) {
    errno = 0;
    // strtoll skips leading blanks, takes a sign and an optional "0x", and stops at the first
    // non-hex character. On overflow it saturates to the long long limits, which the clamps then
    // bring into the int32 range.
    const long long value = std::strtoll(text.c_str(), nullptr, 16);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string HexToBits(const std::string& hex) {
    std::string bits;
    bits.reserve(hex.size() * 4);
    for (char c : hex) {
        if (!IsHexDigit(c)) return {};
        // OR-ing with 0x20 maps 'A'..'F' onto 'a'..'f', so both cases give 10..15.
        const int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        for (int b = 3; b >= 0; --b) bits.push_back(((v >> b) & 1) ? '1' : '0');
    }
    return bits;
}

std::string BitsToHex(const std::string& bits) {
    if (bits.empty()) return {};
    // Pads on the left to whole nibbles: "101" becomes "0101", which gives "5".
    const size_t padded = (bits.size() + 3) / 4 * 4;
    const std::string text = std::string(padded - bits.size(), '0') + bits;
    std::string hex;
    hex.reserve(padded / 4);
    for (size_t i = 0; i < padded; i += 4) {
        int v = 0;
        for (size_t j = i; j < i + 4; ++j) {
            if (text[j] != '0' && text[j] != '1') return {};
            v = v * 2 + (text[j] - '0');
        }
        hex.push_back(kUpperDigits[v]);
    }
    return hex;
}

int GetBit(const std::string& byteText, int bit) {
    if (byteText.size() != 2 || bit < 0 || bit > 7) return -1;
    const std::string bits = HexToBits(byteText);
    if (bits.size() != 8) return -1;
    // Bit 0 is the last character of the bit string: "80" expands to "10000000", so bit 7 is 1.
    return bits[7 - bit] - '0';
}

void SetBit(std::string& byteText, int bit, int value) {
    std::string bits = byteText.size() == 2 ? HexToBits(byteText) : std::string();
    if (bits.size() != 8 || bit < 0 || bit > 7 || value < 0 || value > 1) {
        byteText.clear();
        return;
    }
    bits[7 - bit] = value ? '1' : '0';
    byteText = BitsToHex(bits);
}

std::string RepeatText(const std::string& pattern, int length) {
    if (pattern.empty() || length <= 0) return {};
    std::string text;
    text.reserve(static_cast<size_t>(length) + pattern.size());
    // Whole copies are appended until the text is long enough, then cut: "AB" with length 5 gives
    // "ABABAB", then "ABABA".
    do {
        text += pattern;
    } while (static_cast<int>(text.size()) < length);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string ReverseBytePairs(const std::string& text) {
    std::string reversed;
    reversed.reserve(text.size());
    // Starting at the even length drops an odd trailing character. Stopping at i >= 2 keeps the
    // unsigned index from wrapping, and empty text gives empty.
    for (size_t i = text.size() - text.size() % 2; i >= 2; i -= 2) reversed += text.substr(i - 2, 2);
    return reversed;
}

std::string ReplaceField(const std::string& image, int offset, int count, const std::string& text) {
    std::string result = image;
    // A negative offset counts as 0, and erase removes at most the characters that exist.
    const size_t at = offset < 0 ? 0 : static_cast<size_t>(offset);
    if (at >= result.size()) return result + text;
    result.erase(at, count < 0 ? 0 : static_cast<size_t>(count));
    result.insert(at, text);
    return result;
}

std::string ToHexField(int32_t value, int byteCount) {
    if (byteCount <= 0) return {};
    char buffer[16];
    // Casting to unsigned makes a negative value print as eight digits, so -1 with byteCount 2
    // prints "FFFFFFFF" and is rejected as too long.
    std::snprintf(buffer, sizeof buffer, "%0*X", 2 * byteCount, static_cast<unsigned>(value));
    const std::string text = buffer;
    if (static_cast<int>(text.size()) > 2 * byteCount) return {};
    return text;
}

std::string BytesToHex(const uint8_t* data, size_t size) {
    std::string hex(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // The high nibble is written first, then the low nibble.
        hex[2 * i] = kUpperDigits[data[i] >> 4];
        hex[2 * i + 1] = kUpperDigits[data[i] & 0x0F];
    }
    return hex;
}

}  // namespace nvc

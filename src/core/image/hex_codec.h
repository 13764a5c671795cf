#pragma once
// Text arithmetic on the hex image: every field is cut out of the image as text,
// turned into a number or a string of binary digits, changed and spliced back.
// No function throws; bad input gives the documented "invalid" results.
#include <cstdint>
#include <string>

namespace nvc {

// strtol in base 16, clamped to the 32-bit range; a text without digits gives 0.
int32_t HexToInt(const std::string& text);
// Four binary digits per hex digit, most significant first; empty on any non-hex character.
std::string HexToBits(const std::string& hex);
// Left-pads to a multiple of four and maps each group to an upper-case digit; empty on bad input.
std::string BitsToHex(const std::string& bits);
// Bit 0..7 of a two-character byte text: 0 or 1, or -1 for bad arguments.
int GetBit(const std::string& byteText, int bit);
// Replaces one bit of the byte text (result upper case); bad arguments empty the text.
void SetBit(std::string& byteText, int bit, int value);
// The pattern repeated and cut to exactly `length` characters (empty for an empty pattern).
std::string RepeatText(const std::string& pattern, int length);
// Deletes `count` characters at `offset` (as many as exist), then inserts `text` there
// (at the end when the offset lies beyond it).
std::string ReplaceField(const std::string& image, int offset, int count, const std::string& text);
// "%0<2n>X" of the value; empty when the digits do not fit in byteCount bytes.
std::string ToHexField(int32_t value, int byteCount);

// The two-character byte texts in the opposite order ("12345678" -> "78563412"); a
// trailing odd character is dropped.
std::string ReverseBytePairs(const std::string& text);

// Helpers shared by the image code.
bool IsHexDigit(char c);
bool IsHexText(const std::string& text);
// "%02X" of each byte.
std::string BytesToHex(const uint8_t* data, size_t size);

}  // namespace nvc

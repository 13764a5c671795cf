/*
 * Reads and writes fields of the image text, two hex characters per byte, and converts frequencies
 * to and from their stored eight-digit form. Every write goes through WriteField, which cuts or
 * pads the text to exactly 2 x length characters before ReplaceField. Byte and bit accessors build
 * on ReadField and WriteField; the frequency encoders go through WholeFrequency, ParseFrequency
 * and ReverseBytePairs.
 */
#include "core/image/memory_map.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"

namespace nvc {

namespace {

// The largest frequency the eight digits of a field hold.
constexpr std::int64_t kMaxFieldUnits = 99999999;

// A whole text as one frequency, with either decimal mark: the window writes the mark the
// user sees, files and older images the point.
std::optional<Frequency> WholeFrequency(const std::string& text) {
    // The point is tried first, then the comma; a parse counts only when it used every character,
    // so "446.5x" gives nothing.
    for (char mark : {'.', ','}) {
        std::size_t used = 0;
        const std::optional<Frequency> frequency = ParseFrequency(text, mark, &used);
        if (frequency && used == text.size()) return frequency;
    }
    return std::nullopt;
}

}  // namespace

// Each channel is 16 bytes after the one before: channel 3 starts at 0x0010 + 32 = 0x0030.
Field ChannelRecordField(int channel) { return {fields::ChannelBlock.address + 16 * (channel - 1), 16}; }
Field ScanMemberField(int channel) { return {fields::ScanMemberTable.address + (channel - 1), 1}; }
Field TestChannelRecordField(int record) { return {fields::TestChannelTable.address + 16 * (record - 1), 16}; }

std::string ReadField(const std::string& image, Field field) {
    const size_t offset = static_cast<size_t>(field.Offset());
    // An offset past the end gives empty text; a field partly inside the image gives only the
    // characters present.
    if (field.address < 0 || field.length <= 0 || offset >= image.size()) return {};
    return image.substr(offset, static_cast<size_t>(field.Chars()));
}

void WriteField(std::string& image, Field field, const std::string& text) {
    if (field.address < 0 || field.length <= 0) return;
    std::string fitted = text.substr(0, static_cast<size_t>(field.Chars()));
    // Padding with 'F' makes missing digits read as F: "A" written to a one-byte field becomes
    // "AF".
    fitted.resize(static_cast<size_t>(field.Chars()), 'F');
    image = ReplaceField(image, field.Offset(), field.Chars(), fitted);
}

std::string ReadField(const std::string& image, const std::string& addressText, int length) {
    return ReadField(image, Field{HexToInt(addressText), length});
}

void WriteField(std::string& image, const std::string& addressText, int length, const std::string& text) {
    WriteField(image, Field{HexToInt(addressText), length}, text);
}

int ReadByte(const std::string& image, Field field) { return HexToInt(ReadField(image, field)); }

void WriteByte(std::string& image, Field field, int value) {
    // A value that does not fit one byte is stored as FF; the field keeps its width.
    WriteField(image, field, ToHexField(value, field.length));
}

int ReadBit(const std::string& image, Field field, int bit) {
    // Only the field's first byte is read, whatever its length.
    return GetBit(ReadField(image, Field{field.address, 1}), bit);
}

void WriteBit(std::string& image, Field field, int bit, int value) {
    const Field byte{field.address, 1};
    std::string text = ReadField(image, byte);
    SetBit(text, bit, value);
    // Without this check an empty read would reach WriteField and be padded to FF.
    if (text.empty()) return;  // bad byte or arguments: leave the image as it is
    WriteField(image, byte, text);
}

std::string FormatMHz(double mhz) {
    const std::optional<Frequency> frequency = Frequency::FromMHz(mhz);
    if (!frequency) return FormatDouble("%9.5f", mhz);  // not a frequency: as printf shows it
    return ShowMHz(*frequency);
}

std::string FormatLimitMHz(double mhz) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", mhz);
    std::string limit = text;
    // Trailing zeros go first, then a trailing mark: 446.00000 becomes "446." and then "446"; the
    // comma covers a locale that prints one.
    limit.erase(limit.find_last_not_of('0') + 1);
    if (!limit.empty() && (limit.back() == '.' || limit.back() == ',')) limit.pop_back();
    return limit;
}

std::string EncodeFrequencyField(const std::string& mhzText) { return EncodeFrequencyField(WholeFrequency(TrimText(mhzText))); }

std::string EncodeFrequencyField(std::optional<Frequency> frequency) {
    // Units are 10 Hz steps, so eight digits hold at most 99999999 (999.99999 MHz).
    if (!frequency || frequency->Units() < 0 || frequency->Units() > kMaxFieldUnits) return "FFFFFFFF";
    std::string digits = std::to_string(frequency->Units());
    // Zero-padding comes before the pair reversal: 1 MHz is 100000 units, "00100000", stored as
    // "00001000".
    digits.insert(0, 8 - digits.size(), '0');
    return ReverseBytePairs(digits);
}

std::optional<Frequency> DecodeFrequency(const std::string& field) {
    // FFFFFFFF matches in either case; any other non-digit field goes to strtol, which stops at
    // the first non-digit.
    if (field.size() != 8 || SameIgnoringCase(field, "FFFFFFFF")) return std::nullopt;
    return Frequency::FromUnits(std::strtol(ReverseBytePairs(field).c_str(), nullptr, 10));
}

std::optional<double> DecodeFrequencyField(const std::string& field) {
    const std::optional<Frequency> frequency = DecodeFrequency(field);
    if (!frequency) return std::nullopt;
    return FieldMHz(*frequency);
}

// One unit is 10 Hz, so 44600625 units give 446.00625, within double rounding.
double FieldMHz(Frequency frequency) { return static_cast<double>(frequency.Units()) * 0.00001; }

std::string EncodeBandIdField(const std::string& identifier) {
    if (identifier.size() != 12) return {};
    return ReverseBytePairs(identifier + "0000");
}

}  // namespace nvc

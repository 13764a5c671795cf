#include "core/image/memory_map.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"

namespace nvc {

namespace {

bool IsDecimalDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The eight decimal digits of a frequency in 10 Hz units, or empty when it has none.
std::string FrequencyDigits(const std::string& mhzText) {
    // The "%9.5f" form: three digits, decimal separator, five digits, taken as they stand.
    if (mhzText.size() == 9 && (mhzText[3] == '.' || mhzText[3] == ',') && IsDecimalDigits(mhzText.substr(0, 3)) &&
        IsDecimalDigits(mhzText.substr(4)))
        return mhzText.substr(0, 3) + mhzText.substr(4);
    // Anything else (below 100 MHz, fewer decimals) by value, so that no blank or sign ever
    // reaches the image.
    char* end = nullptr;
    const double mhz = std::strtod(mhzText.c_str(), &end);
    if (end == mhzText.c_str() || *end != '\0' || !std::isfinite(mhz)) return {};
    const long long units = std::llround(mhz * 100000.0);
    if (units < 0 || units > 99999999) return {};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08lld", units);
    return digits;
}

}  // namespace

Field ChannelRecordField(int channel) { return {fields::ChannelBlock.address + 16 * (channel - 1), 16}; }
Field ScanMemberField(int channel) { return {fields::ScanMemberTable.address + (channel - 1), 1}; }
Field TestChannelRecordField(int record) { return {fields::TestChannelTable.address + 16 * (record - 1), 16}; }

std::string ReadField(const std::string& image, Field field) {
    const size_t offset = static_cast<size_t>(field.Offset());
    if (field.address < 0 || field.length <= 0 || offset >= image.size()) return {};
    return image.substr(offset, static_cast<size_t>(field.Chars()));
}

void WriteField(std::string& image, Field field, const std::string& text) {
    if (field.address < 0 || field.length <= 0) return;
    std::string fitted = text.substr(0, static_cast<size_t>(field.Chars()));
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
    return GetBit(ReadField(image, Field{field.address, 1}), bit);
}

void WriteBit(std::string& image, Field field, int bit, int value) {
    const Field byte{field.address, 1};
    std::string text = ReadField(image, byte);
    SetBit(text, bit, value);
    if (text.empty()) return;  // bad byte or arguments: leave the image as it is
    WriteField(image, byte, text);
}

std::string FormatMHz(double mhz) { return FormatDouble("%9.5f", mhz); }

std::string FormatLimitMHz(double mhz) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", mhz);
    std::string limit = text;
    limit.erase(limit.find_last_not_of('0') + 1);
    if (!limit.empty() && (limit.back() == '.' || limit.back() == ',')) limit.pop_back();
    return limit;
}

std::string EncodeFrequencyField(const std::string& mhzText) {
    const std::string digits = FrequencyDigits(TrimText(mhzText));
    if (digits.empty()) return "FFFFFFFF";
    return ReverseBytePairs(digits);
}

std::optional<double> DecodeFrequencyField(const std::string& field) {
    if (field.size() != 8 || SameIgnoringCase(field, "FFFFFFFF")) return std::nullopt;
    const long digits = std::strtol(ReverseBytePairs(field).c_str(), nullptr, 10);
    return static_cast<double>(digits) * 0.00001;
}

std::string EncodeBandIdField(const std::string& identifier) {
    if (identifier.size() != 12) return {};
    return ReverseBytePairs(identifier + "0000");
}

}  // namespace nvc

/*
 * Maps the sixteen alignment items onto single bytes of the test data block and converts between
 * an item's value and its stored byte. Reads and writes both index kItems by item number after a
 * range check. Both pass through StoredAlignmentByte, and applying it a second time undoes the
 * inverting.
 */
#include "core/image/test_data.h"

#include "core/image/hex_codec.h"

namespace nvc {

namespace {

// Indexed by item number 0..15; the alignment frame command table uses the same numbering.
constexpr std::array<AlignmentItem, kAlignmentItemCount> kItems = {{
    {6802, {0x03F7, 1}, false, "reference frequency"},
    {6803, {0x03FB, 1}, false, "TX power high, low end"},
    {6804, {0x03FA, 1}, false, "TX power high, middle"},
    {6805, {0x03F3, 1}, false, "TX power high, high end"},
    {6806, {0x03FE, 1}, false, "TX power low, low end"},
    {6807, {0x03FD, 1}, false, "TX power low, middle"},
    {6808, {0x03FC, 1}, false, "TX power low, high end"},
    {6809, {0x03F0, 1}, true, "modulation balance"},
    {6810, {0x03F1, 1}, true, "max deviation, wide"},
    {6811, {0x03F2, 1}, true, "max deviation, narrow"},
    {6812, {0x03F4, 1}, false, "QT deviation, wide"},
    {6813, {0x03F5, 1}, false, "DQT deviation, wide"},
    {6814, {0x03F8, 1}, false, "QT deviation, narrow"},
    {6815, {0x03F9, 1}, false, "DQT deviation, narrow"},
    {6830, {0x03EE, 1}, false, "squelch threshold, wide"},
    {6831, {0x03EF, 1}, false, "squelch threshold, narrow"},
}};

bool IsItem(int item) { return item >= 0 && item < kAlignmentItemCount; }

}  // namespace

const std::array<AlignmentItem, kAlignmentItemCount>& AlignmentItems() { return kItems; }

int StoredAlignmentByte(const AlignmentItem& item, int value) {
    // Only the low eight bits count: value 300 keeps 44, and an inverted item stores 255 - 44 =
    // 211.
    const int byte = value & 0xFF;
    return item.inverted ? 255 - byte : byte;
}

std::optional<int> ReadAlignmentValue(const std::string& image, int item) {
    if (!IsItem(item)) return std::nullopt;
    const AlignmentItem& entry = kItems[static_cast<size_t>(item)];
    const std::string byteText = ReadField(image, entry.field);
    // A text of the wrong length yields no value rather than a misread byte.
    if (byteText.size() != static_cast<size_t>(entry.field.Chars())) return std::nullopt;
    // Inverting is its own inverse: the stored byte of the stored byte is the value.
    return StoredAlignmentByte(entry, HexToInt(byteText));
}

void WriteAlignmentValue(std::string& image, int item, int value) {
    if (!IsItem(item)) return;
    const AlignmentItem& entry = kItems[static_cast<size_t>(item)];
    WriteByte(image, entry.field, StoredAlignmentByte(entry, value));
}

}  // namespace nvc

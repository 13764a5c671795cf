#pragma once
// The test data block at 03E8..03FF (fields::TestDataBlock): tuning and test values that
// the normal write never sends. Sixteen of its bytes are the radio's alignment items;
// 03E8..03ED, 03F6 and 03FF are carried along unshown.
//
//   03E8..03ED  not shown        03EE  item 14        03EF  item 15
//   03F0  item 7 (inverted)      03F1  item 8 (inverted)   03F2  item 9 (inverted)
//   03F3  item 3    03F4  item 10    03F5  item 11    03F6  not shown
//   03F7  item 0    03F8  item 12    03F9  item 13    03FA  item 2
//   03FB  item 1    03FC  item 6     03FD  item 5     03FE  item 4    03FF  not shown
//
// An inverted item is stored as 255 minus its value (the byte's bits inverted).
#include <array>
#include <optional>
#include <string>

#include "core/image/memory_map.h"

namespace nvc {

inline constexpr int kAlignmentItemCount = 16;

struct AlignmentItem {
    int labelMessage;  // the item's name in the catalogue
    Field field;       // one byte
    bool inverted;
    const char* name;  // the English name the command line and the image comparison use
};

// Items 0..15 in the order the technician works through them.
const std::array<AlignmentItem, kAlignmentItemCount>& AlignmentItems();

// The value of item 0..15 (the byte's low eight bits, un-inverted); nothing when the item
// number is out of range or the image does not reach the byte.
std::optional<int> ReadAlignmentValue(const std::string& image, int item);
// Stores value 0..255 of item 0..15 in its coding; other item numbers write nothing.
void WriteAlignmentValue(std::string& image, int item, int value);
// The byte that stands for a value of the item in the image and in value frames.
int StoredAlignmentByte(const AlignmentItem& item, int value);

}  // namespace nvc

#pragma once
// The table of 16 test channels at 0110: per record a receive and a transmit frequency,
// then eight unused bytes.
#include <array>
#include <optional>
#include <string>

#include "core/image/frequency.h"

namespace nvc {

inline constexpr int kTestChannelCount = 16;

struct TestChannel {
    bool empty = true;  // the first 8 bytes are all FF or all 00
    std::optional<Frequency> rx;  // none where the field is FFFFFFFF
    std::optional<Frequency> tx;
};

// The two frequency texts of one test channel as the test form edits them ("%9.5f" or empty).
struct TestChannelTexts {
    std::string rxText;
    std::string txText;
};

// Decodes a 32-character record; bytes 8..15 never matter. A short text is empty.
TestChannel ParseTestChannelRecord(const std::string& recordText);
// Record 1..16 of the image's table.
TestChannel ReadTestChannel(const std::string& image, int record);

// The record of two texts: FFFFFFFF for an empty text, then eight FF bytes.
std::string BuildTestChannelRecord(const TestChannelTexts& texts);
// Writes all 16 records at 0110 (exactly 256 bytes).
void WriteTestChannelTable(std::string& image, const std::array<TestChannelTexts, kTestChannelCount>& rows);

}  // namespace nvc

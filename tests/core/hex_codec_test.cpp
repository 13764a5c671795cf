/*
 * Checks the helpers that treat an image as a string of hex digits, two per byte: number parsing
 * and printing, hex-to-bit conversion, single-bit access, and cutting and splicing fields. The
 * addressing test shows how they combine: HexToInt turns an address into a byte index, and that
 * byte occupies the two characters starting at twice the index.
 */
#include "core/app/file_helpers.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"

#include <climits>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace nvc {
namespace {

// Reading stops at the first non-hex character, and leading blanks and 0x are accepted.
// Out-of-range values clamp, so FFFFFFFF gives INT32_MAX rather than -1.
TEST(HexToInt, ReadsLikeStrtolInBase16) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"03E8", 1000}, {"0110", 272}, {"", 0},         {"1G", 1},     {"G1", 0},
        {"ff", 255},    {"  7F", 127}, {"0x1A", 26},    {"-10", -16},  {"FFFFFFFF", INT32_MAX},
        {"7FFFFFFF", INT32_MAX},       {"-80000001", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(HexToInt(c.text), c.value) << '"' << c.text << '"';
}

// Any non-hex digit empties the whole result, while a leading 0 digit still yields 0000.
TEST(HexToBits, FourDigitsPerHexDigitOrNothing) {
    EXPECT_EQ(HexToBits("A5"), "10100101");
    EXPECT_EQ(HexToBits("a5"), "10100101");
    EXPECT_EQ(HexToBits("09F"), "000010011111");
    EXPECT_EQ(HexToBits("G1"), "");
    EXPECT_EQ(HexToBits("1G"), "");  // not a partial result
    EXPECT_EQ(HexToBits(""), "");
}

// Bit strings are padded to a multiple of four: 111110101 reads as 0001 1111 0101, giving 1F5.
TEST(BitsToHex, PadsOnTheLeftAndRejectsOtherDigits) {
    EXPECT_EQ(BitsToHex("101"), "5");
    EXPECT_EQ(BitsToHex("10100101"), "A5");
    EXPECT_EQ(BitsToHex("111110101"), "1F5");
    EXPECT_EQ(BitsToHex("1021"), "");
    EXPECT_EQ(BitsToHex(""), "");
}

// In A5 (10100101), bits 0 and 7 are 1 and bit 1 is 0. The cases below show a one- or three-digit
// text, a bit outside 0-7 and non-hex text each answering -1.
TEST(GetBit, BitZeroIsTheLeastSignificant) {
    EXPECT_EQ(GetBit("A5", 0), 1);
    EXPECT_EQ(GetBit("A5", 1), 0);
    EXPECT_EQ(GetBit("A5", 7), 1);
    EXPECT_EQ(GetBit("a5", 5), 1);
    for (const auto& [text, bit] : {std::pair<const char*, int>{"A", 0}, {"A5", 8}, {"A5", -1}, {"A5F", 0},
                                    {"ZZ", 0}})
        EXPECT_EQ(GetBit(text, bit), -1) << text << " bit " << bit;
}

// A5 with bit 1 set gives A7, and a5 with bit 7 cleared gives 25. A bad value, bit or text empties
// the string instead of leaving it as it was.
TEST(SetBit, ChangesOneBitAndUpperCases) {
    const struct {
        const char* before;
        int bit, value;
        const char* after;
    } cases[] = {
        {"A5", 1, 1, "A7"}, {"a5", 7, 0, "25"}, {"A5", 0, 2, ""}, {"A5", 8, 1, ""},
        {"A", 0, 1, ""},    {"00", 5, 1, "20"}, {"FF", 0, 0, "FE"}, {"ZZ", 0, 1, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.before;
        SetBit(text, c.bit, c.value);
        EXPECT_EQ(text, c.after) << c.before << " bit " << c.bit << " = " << c.value;
    }
}

TEST(RepeatText, CutsToTheExactLength) {
    EXPECT_EQ(RepeatText("F", 8), "FFFFFFFF");
    EXPECT_EQ(RepeatText("123", 10), "1231231231");
    EXPECT_EQ(RepeatText("FF", 3), "FFF");
    EXPECT_EQ(RepeatText("ABC", 2), "AB");
    EXPECT_EQ(RepeatText("", 4), "");
    EXPECT_EQ(RepeatText("F", 0), "");
}

TEST(TrimText, RemovesWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(TrimText(" \t\r\n\v\f446.00625 \r\n"), "446.00625");
    EXPECT_EQ(TrimText("a b"), "a b");
    EXPECT_EQ(TrimText("   "), "");
}

TEST(ReplaceField, DeletesThenInserts) {
    EXPECT_EQ(ReplaceField("00112233", 2, 2, "AA"), "00AA2233");
    EXPECT_EQ(ReplaceField("0011", 8, 2, "AA"), "0011AA");
    EXPECT_EQ(ReplaceField("001122", 4, 6, "AABB"), "0011AABB");  // fewer remain than asked
    EXPECT_EQ(ReplaceField("00112233", 0, 4, "A"), "A2233");     // lengths are not compared
}

// Width counts bytes, so width 2 gives four digits. -1 fits only at width 4, as FFFFFFFF.
TEST(ToHexField, ZeroPaddedOrEmptyWhenTooWide) {
    EXPECT_EQ(ToHexField(255, 1), "FF");
    EXPECT_EQ(ToHexField(10, 2), "000A");
    EXPECT_EQ(ToHexField(256, 1), "");
    EXPECT_EQ(ToHexField(-1, 2), "");
    EXPECT_EQ(ToHexField(-1, 4), "FFFFFFFF");
    EXPECT_EQ(ToHexField(0, 1), "00");
}

// 03E8 is 1000, so the byte lands at character 2000, and the 2048-character image keeps its size.
TEST(ImageAddressing, ByteAtAddressSitsAtTwiceTheAddress) {
    std::string image = RepeatText("0", 2048);
    image = ReplaceField(image, 2 * HexToInt("03E8"), 2, "5A");
    EXPECT_EQ(image.size(), 2048u);
    EXPECT_EQ(image.substr(2000, 2), "5A");
    EXPECT_EQ(image.find('5'), 2000u);
}

using FileExistsTest = testing::ScratchDir;

TEST_F(FileExistsTest, TrueOnlyForAReadableFile) {
    WriteBytes("present.txt", "x");
    EXPECT_TRUE(FileExists(Path("present.txt")));
    EXPECT_FALSE(FileExists(Path("absent.txt")));
    std::filesystem::create_directory(Path("folder.txt"));
    EXPECT_FALSE(FileExists(Path("folder.txt")));
}

}  // namespace
}  // namespace nvc

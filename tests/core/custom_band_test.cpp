/*
 * Checks the custom band dialog logic against the nvc446 default image. LoadCustomBandEdits turns
 * the 13-byte block at 0x0250 into three text edits and a high-side flag. The LostFocus handlers
 * clamp, reorder and reformat what was typed. StoreCustomBand writes the block back without
 * touching the bytes around it. Each test compares exact strings: the edit texts or the block's 26
 * hex characters.
 */
#include "core/alignment/custom_band.h"

#include <string>

#include <gtest/gtest.h>

#include "core/alignment/default_image.h"
#include "core/image/hex_codec.h"

namespace nvc {
namespace {

// The PMR446 default image: its custom block holds 446.00625 .. 446.09375, first IF 51.65.
std::string DefaultImage() {
    AppState state;
    state.EditionKey = "nvc446";
    std::string image;
    BuildDefaultImage(state, image);
    return image;
}

// An image is hex text with two characters a byte, so byte 0x0250 starts at character 0x4A0. The
// 26 characters cover bytes 0x0250 through 0x025C.
std::string Block(const std::string& image) { return image.substr(2 * 0x0250, 26); }

TEST(CustomBandEdits, LoadFromTheImage) {
    std::string image = DefaultImage();
    CustomBandEdits edits = LoadCustomBandEdits(image);
    EXPECT_EQ(edits.lowest, "446.00625");
    EXPECT_EQ(edits.highest, "446.09375");
    EXPECT_EQ(edits.firstIf, "51.65");
    EXPECT_FALSE(edits.highSideLo);

    // The first IF is two digit pairs with the low pair first, so "25" "05" loads as 5.25. It is
    // right-aligned to five characters as " 5.25". Byte 0x025C is the high-side flag.
    image.replace(2 * 0x0258, 6, "2505FF");  // first IF 5.25, then the unused byte
    image.replace(2 * 0x025C, 2, "01");
    edits = LoadCustomBandEdits(image);
    EXPECT_EQ(edits.firstIf, " 5.25");
    EXPECT_TRUE(edits.highSideLo);

    // Only the four bytes of the lowest frequency become FF, yet all three edits load empty. The
    // high-side flag also loads off, although byte 0x025C still holds 01 from the step above.
    image.replace(2 * 0x0250, 8, "FFFFFFFF");  // never set: three empty edits
    edits = LoadCustomBandEdits(image);
    EXPECT_EQ(edits.lowest, "");
    EXPECT_EQ(edits.highest, "");
    EXPECT_EQ(edits.firstIf, "");
    EXPECT_FALSE(edits.highSideLo);
}

TEST(CustomBandEdits, LowestEditKeepsTheBandOrderedAndNarrow) {
    const struct {
        const char* lowest;
        const char* highest;
        const char* firstIf;
        const char* lowestAfter;
        const char* highestAfter;
        const char* firstIfAfter;
    } cases[] = {
        {"400", "480", "45.00", "400.00000", "470.00000", "45.00"},  // wider than 70 MHz
        {"50", "", "", "100.00000", "100.00000", "50.00"},           // below the range
        {"430", "420", " ", "430.00000", "430.00000", "50.00"},      // above the highest
        {"1200", "990", "10.70", "999.99500", "999.99500", "10.70"},  // above the range
        {"438.1234", "440", "45.00", "438.12000", "440.00000", "45.00"},  // snapped to the raster
        {"", "", "", "100.00000", "100.00000", "50.00"},
    };
    for (const auto& c : cases) {
        // Each case starts with high-side off, and a failure prints the typed lowest and highest
        // pair.
        CustomBandEdits edits{c.lowest, c.highest, c.firstIf, false};
        LowestLostFocus(edits);
        EXPECT_EQ(edits.lowest, c.lowestAfter) << c.lowest << " / " << c.highest;
        EXPECT_EQ(edits.highest, c.highestAfter) << c.lowest << " / " << c.highest;
        EXPECT_EQ(edits.firstIf, c.firstIfAfter) << c.lowest << " / " << c.highest;
    }
}

// Traces of HighestLostFocus. A highest below the lowest drags the lowest down to it. 480 pulls
// the lowest up to 410, 70 MHz below. 410.0099 is cut down to 410.00625. 2000 is capped at
// 999.99500, and the lowest moves to 929.99500. 50 is raised to 100. The first IF is never
// changed.
TEST(CustomBandEdits, HighestEditPullsTheLowest) {
    const struct {
        const char* lowest;
        const char* highest;
        const char* lowestAfter;
        const char* highestAfter;
    } cases[] = {
        {"150.00000", "120", "120.00000", "120.00000"},  // typed below the lowest
        {"400.00000", "480", "410.00000", "480.00000"},  // wider than 70 MHz
        {"400.00000", "410.0099", "400.00000", "410.00625"},
        {"400.00000", "2000", "929.99500", "999.99500"},
        {"100.00000", "50", "100.00000", "100.00000"},
    };
    for (const auto& c : cases) {
        CustomBandEdits edits{c.lowest, c.highest, "45.00", false};
        HighestLostFocus(edits);
        EXPECT_EQ(edits.lowest, c.lowestAfter) << c.highest;
        EXPECT_EQ(edits.highest, c.highestAfter) << c.highest;
        EXPECT_EQ(edits.firstIf, "45.00");
    }
}

// The IF is kept within 0 to 99.99 and cut, not rounded, to two decimals in a width of five. Here
// an empty IF gives " 0.00", whereas LowestLostFocus turns an empty IF into 50.00.
TEST(CustomBandEdits, FirstIfIsHeldToTwoDigitsOfMegahertz) {
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {{"45.25", "45.25"}, {"-3", " 0.00"}, {"120", "99.99"}, {"5.251", " 5.25"}, {"", " 0.00"}};
    for (const auto& c : cases) {
        CustomBandEdits edits{"400.00000", "420.00000", c.typed, false};
        FirstIfLostFocus(edits);
        EXPECT_EQ(edits.firstIf, c.after) << c.typed;
    }
}

// In the second row, 136.00625 is stored as 25 06 60 13, the digits 13600625 in pairs from the low
// end. High side sets the last byte to 01, and the two unused bytes stay FF.
TEST(CustomBandEdits, OkStoresTheBlockAndKeepsTheRestOfTheImage) {
    const struct {
        CustomBandEdits edits;
        const char* block;
    } cases[] = {
        {{"400.00000", "420.00000", "45.25", false}, "00000040000000422545FFFF00"},
        {{"136.00625", "174.00000", " 5.25", true}, "25066013000040172505FFFF01"},
    };
    for (const auto& c : cases) {
        std::string image = DefaultImage();
        const std::string before = image;
        StoreCustomBand(c.edits, image);
        EXPECT_EQ(Block(image), c.block);
        // Everything before 0x0250 and from 0x025D on must match the image as it was before the
        // store.
        EXPECT_EQ(image.substr(0, 2 * 0x0250), before.substr(0, 2 * 0x0250));
        EXPECT_EQ(image.substr(2 * 0x025D), before.substr(2 * 0x025D));
    }
}

TEST(CustomBandEdits, OkAtOnceOnAnEmptyDialogStoresTheLowestLimits) {
    std::string image = DefaultImage();
    image.replace(2 * 0x0250, 8, "FFFFFFFF");
    CustomBandEdits edits = LoadCustomBandEdits(image);
    // The OK button takes the focus from the lowest edit, which the dialog focused at opening.
    LowestLostFocus(edits);
    StoreCustomBand(edits, image);
    EXPECT_EQ(Block(image), "00000010000000100050FFFF00");  // 100.00000, 100.00000, 50.00, off
    // 2048 hex characters, which is 1024 bytes: storing keeps the image length.
    EXPECT_EQ(image.size(), 2048u);
}

}  // namespace
}  // namespace nvc

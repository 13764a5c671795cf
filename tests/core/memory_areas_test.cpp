// The named areas of the memory and the comparison that says where two images differ.
#include <gtest/gtest.h>

#include "core/image/hex_codec.h"
#include "core/image/image_messages.h"
#include "core/image/memory_areas.h"

namespace nvc {
namespace {

// The lookup is built once as a function-local static and shared by the tests, so failure messages
// can print area names.
const MessageLookup& English() {
    static const MessageLookup english = EnglishLookup({kImageTexts});
    return english;
}

TEST(MemoryAreasTest, AreasCoverTheMemoryInOrderWithoutGaps) {
    // next is where the following area must start: each area begins where the last one ended, and
    // the last one ends at kMemoryBytes.
    int next = 0;
    for (const MemoryArea& area : MemoryAreas()) {
        EXPECT_EQ(area.field.address, next) << FormatText(area.name, English());
        EXPECT_GT(area.field.length, 0) << FormatText(area.name, English());
        next = area.field.address + area.field.length;
    }
    EXPECT_EQ(next, kMemoryBytes);
}

std::string WithBytes(std::string image, std::initializer_list<int> addresses) {
    // Two hex characters per byte put byte a at character 2 * a. 00 becomes 01 and anything else
    // becomes 00, so the flipped byte always differs from the base image.
    for (int a : addresses) image = ReplaceField(image, 2 * a, 2, image.substr(2 * a, 2) == "00" ? "01" : "00");
    return image;
}

TEST(MemoryAreasTest, DifferencesAreNamedByAreaWithTheirAddresses) {
    // Expected texts show that adjacent addresses merge into ranges (0010-0012), and that areas
    // come out in address order whatever order the bytes were flipped in: 0005 is flipped last but
    // listed first.
    const std::string image = RepeatText("A5", kImageChars);
    const struct {
        const char* name;
        std::string actual;
        Field range;
        std::vector<std::string> described;
    } cases[] = {
        {"equal", image, fields::WritableArea, {}},
        {"one channel byte", WithBytes(image, {0x0031}), fields::WritableArea, {"channel 3 (0030-003F): 0031"}},
        {"ranges and areas",
         WithBytes(image, {0x0010, 0x0011, 0x0012, 0x0015, 0x0110, 0x03C1, 0x03C4, 0x0005}),
         fields::WritableArea,
         {"memory (0000-000F): 0005", "channel 1 (0010-001F): 0010-0012, 0015", "test channel 1 (0110-011F): 0110",
          "radio settings (03C0-03C7): 03C1, 03C4"}},
        {"scan and band areas", WithBytes(image, {0x0260, 0x027F, 0x0252, 0x03D3}), fields::WritableArea,
         {"custom band (0250-025C): 0252", "scan settings (0260-0264): 0260", "scan list (0270-027F): 027F",
          "band identifier (03D0-03D7): 03D3"}},
        // The test data lie outside what a write sends, so they are not compared.
        {"outside the range", WithBytes(image, {0x03E8, 0x03FF}), fields::WritableArea, {}},
        {"whole memory", WithBytes(image, {0x03E8, 0x03FF}), Field{0, kMemoryBytes},
         {"test data (03E8-03FF): 03E8, 03FF"}},
        {"short read back", image.substr(0, 2 * 0x03D6), fields::WritableArea,
         {"band identifier (03D0-03D7): 03D6-03D7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> described;
        // Only bytes inside c.range are compared.
        for (const AreaDifference& difference : CompareImages(image, c.actual, c.range))
            described.push_back(difference.Describe(English()));
        EXPECT_EQ(described, c.described);
    }
}

}  // namespace
}  // namespace nvc

/*
 * Checks DescribeImageDifferences, which compares two hex images of the nvc446 edition and returns
 * one entry per change, rendered as text by testing::English. Every case starts from Base, an
 * edition image with a used channel written into record 3, and patches fields with With. Each
 * expected list therefore holds only what that patch changes. Letter case alone is not a change,
 * and bytes the describer gives no name to are reported as an address or address range.
 */
#include "core/editor/image_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "english_text.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::Record;
using testing::With;

using Lines = std::vector<std::string>;

// A used channel at 446.03125 MHz, both ways, D023N / 88.5, wide, high power, flags FB.
const std::string kChannel = Record("25316044", "25316044", "2380", "8508", "FB");

// Builds a fresh image on each call, so the cases never share a modified copy.
std::string Base() {
    std::string image = EditionState("nvc446").CurrentImage;
    WriteChannelRecord(image, 3, kChannel);
    return image;
}

TEST(ImageDiffTest, EqualImagesHaveNoLines) {
    EXPECT_TRUE(DescribeImageDifferences(EditionState("nvc446"), Base(), Base()).empty());
    std::string lower = Base();
    // Lowering every hex letter keeps the same bytes, so no line is expected.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(DescribeImageDifferences(EditionState("nvc446"), Base(), lower).empty());
}

// One patch can give several lines: flags byte DC flips four switches at once, and an all-F
// transmit frequency also shows the encode tone as none. A whole record going to or from all F is
// summarised in one line as empty.
TEST(ImageDiffTest, EachChangeIsOneLineInTechniciansTerms) {
    const Field ch3 = ChannelRecordField(3);
    const struct {
        std::string to;
        Lines lines;
    } cases[] = {
        {With(Base(), Field{ch3.address, 4}, "75436044"), {"channel 3: receive 446.03125 -> 446.04375"}},
        {With(Base(), Field{ch3.address + 4, 4}, "FFFFFFFF"),
         {"channel 3: transmit 446.03125 -> none", "channel 3: encode 88.5 -> none"}},
        {With(Base(), Field{ch3.address + 8, 2}, "54C7"), {"channel 3: decode D023N -> D754I"}},
        {With(Base(), Field{ch3.address + 12, 1}, "DC"),
         {"channel 3: busy lockout off -> on", "channel 3: beat shift off -> on", "channel 3: bandwidth wide -> narrow",
          "channel 3: power high -> low"}},
        {With(Base(), ScanMemberField(3), "01"), {"channel 3: scan off -> on"}},
        {With(Base(), ch3, std::string(32, 'F')),
         {"channel 3: receive 446.03125, transmit 446.03125, decode D023N, encode 88.5, scan off, wide, high power "
          "-> empty"}},
        {With(Base(), ChannelRecordField(5), kChannel),
         {"channel 5: empty -> receive 446.03125, transmit 446.03125, decode D023N, encode 88.5, scan off, wide, "
          "high power"}},
        {With(Base(), fields::ScanMode, "02"), {"scan mode: off -> carrier-operated"}},
        {With(Base(), fields::PriorityChannel, "10"), {"priority channel: none -> 16"}},
        {With(Base(), fields::TotTimer, "04"), {"time-out timer: 60 s -> 120 s"}},
        {With(Base(), fields::PowerBits, "FA"),
         {"power: per channel -> all low", "power switching: inhibited -> allowed"}},
        {With(Base(), fields::BandIdField, "0000F43032583751"), {"band: UHF:446MHz -> UHF:450-470MHz"}},
        // Alignment values by their names, inverted ones as the alignment window shows them.
        {With(Base(), Field{0x03EF, 1}, "32"),
         {"squelch threshold, narrow: 255 -> 50"}},
        {With(Base(), Field{0x03F0, 3}, "000102"),
         {"modulation balance: 0 -> 255", "max deviation, wide: 0 -> 254", "max deviation, narrow: 0 -> 253"}},
        {With(With(Base(), Field{0x0002, 1}, "00"), Field{0x03E8, 6}, std::string(12, '0')),
         {"unused bytes differ at 0002", "test data differ at 03E8-03ED"}},
        // Bits the editors never name, and a record that changes without changing what it means.
        {With(Base(), fields::FunctionBits, "7F"), {"settings differ at 03C0"}},
        {With(Base(), ChannelRecordField(7), std::string(32, '0')), {"channel records differ at 0070-007F"}},
        {With(Base(), TestChannelRecordField(1), "25066044250660440000000000000000"),
         {"test channel 1: receive 446.04375 -> 446.00625", "test channel 1: transmit 446.04375 -> 446.00625",
          "test channels differ at 0118-011F"}},
    };
    // Base is passed as the old image each time, so only the case's own patch can produce lines.
    for (const auto& c : cases) EXPECT_EQ(testing::English(DescribeImageDifferences(EditionState("nvc446"), Base(), c.to)), c.lines);
}

}  // namespace
}  // namespace nvc

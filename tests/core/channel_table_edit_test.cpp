#include "core/editor/channel_table_edit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "core/image/radio_settings.h"
#include "editor_fixture.h"
#include "english_text.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::English;

// q-ax1 (450-470 MHz): channels 1, 2 and 4 used, 1 and 2 scanned, carrier-operated scan
// with priority channel 2.
class ChannelTableEditTest : public ::testing::Test {
protected:
    ChannelTableEditTest() : state(EditionState("q-ax1")), form(state) {
        testing::WriteThreeChannels(state.CurrentImage);
        form.DecodeImage();
    }

    AppState state;
    MainFormModel form;
};

TEST_F(ChannelTableEditTest, MoveKeepsScanMembershipAndPriorityWithTheChannel) {
    const std::string before = state.CurrentImage;
    const std::string two = ReadChannelRecord(before, 2), three = ReadChannelRecord(before, 3);
    ASSERT_TRUE(MoveChannel(form, 2, +1));
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 3), two);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2), three);
    EXPECT_TRUE(ReadScanMember(state.CurrentImage, 3));
    EXPECT_FALSE(ReadScanMember(state.CurrentImage, 2));
    EXPECT_EQ(ReadPriorityChannel(state.CurrentImage), 3);
    EXPECT_EQ(ReadField(state.CurrentImage, fields::ScanMode), "02");
    EXPECT_EQ(form.priority.SelectedText(), "3");
    EXPECT_EQ(form.Table().CellText(3, col::RxFrequency), "460.05000");

    ASSERT_TRUE(MoveChannel(form, 3, -1));
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_FALSE(MoveChannel(form, 1, -1));
    EXPECT_FALSE(MoveChannel(form, 16, +1));
    EXPECT_EQ(state.CurrentImage, before);
}

TEST_F(ChannelTableEditTest, CopyThenPasteRepeatsTheChannelsElsewhere) {
    const std::string copied = CopyChannels(state.CurrentImage, {1, 3, 4});
    CoreText error;
    const ImportOutcome pasted = PasteChannels(form, copied, {10}, &error);
    EXPECT_TRUE(error.Empty());
    EXPECT_EQ(pasted.taken, 3);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 10), ReadChannelRecord(state.CurrentImage, 1));
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 11).empty);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 12), ReadChannelRecord(state.CurrentImage, 4));
    EXPECT_TRUE(ReadScanMember(state.CurrentImage, 10));

    // Selected rows take the pasted rows in order; rows beyond the selection are reported,
    // and so are the two switches the text has no column for.
    const ImportOutcome fewer = PasteChannels(form, copied, {6, 5}, &error);
    EXPECT_EQ(fewer.taken, 2);
    const std::vector<std::string> report = English(fewer);
    ASSERT_GE(report.size(), 2u);
    EXPECT_EQ(report[report.size() - 2], "line 4: skipped: no selected channel left for it");
    EXPECT_EQ(report.back(), "busy lockout and beat shift: the text has no column for them, the channels keep their own");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 5), ReadChannelRecord(state.CurrentImage, 1));
}

// Rows 1 and 3 are FM, row 2 is AM, which the reader skips: pasted into channels 5, 6 and
// 7, row 2 is the one that does not land, channel 6 keeps what it had and row 3 still goes
// to channel 7 (not to 6), with busy lockout and beat shift of the channels kept.
TEST_F(ChannelTableEditTest, ARowTheReaderSkipsKeepsItsOwnTargetChannel) {
    std::string& image = state.CurrentImage;
    for (int channel : {5, 6, 7}) WriteChannelRecord(image, channel, "0000504500005045FFFFFFFFFA0000FF");
    form.DecodeImage();
    const std::string six = ReadChannelRecord(image, 6);
    const std::string tab =
        "Location\tName\tFrequency\tDuplex\tOffset\tMode\tSkip\tPower\n"
        "1\t\t451.000000\t\t0\tFM\t\tHigh\n"
        "2\t\t452.000000\t\t0\tAM\t\tHigh\n"
        "3\t\t453.000000\t\t0\tNFM\tS\tLow\n";
    CoreText error;
    const ImportOutcome pasted = PasteChannels(form, tab, {5, 6, 7}, &error);
    ASSERT_TRUE(error.Empty()) << English(error);
    EXPECT_EQ(pasted.taken, 2);
    EXPECT_EQ(pasted.skipped, 1);
    const PlanChannel five = ReadPlanChannel(image, 5), seven = ReadPlanChannel(image, 7);
    EXPECT_EQ(five.rx, Frequency::FromKHz(451000));
    EXPECT_TRUE(five.wide);
    EXPECT_EQ(ReadChannelRecord(image, 6), six);
    EXPECT_EQ(seven.rx, Frequency::FromKHz(453000));
    EXPECT_FALSE(seven.wide);
    EXPECT_FALSE(seven.highPower);
    // Busy lockout (bit 0 clear) stays on in both channels: the text has no column for it.
    EXPECT_EQ(testing::FlagsOf(image, 5), "FA");
    EXPECT_EQ(testing::FlagsOf(image, 7), "DE");
    const std::vector<std::string> report = English(pasted);
    EXPECT_NE(std::find(report.begin(), report.end(), "line 3: skipped, channel 6 keeps what it had: Mode \"AM\" is neither FM nor NFM"),
              report.end()) << ::testing::PrintToString(report);
}

// The program's own copy carries whole records: channels 3 and 5 with busy lockout on
// (and 5 with beat shift) pasted into 11 and 13 come out as they were.
TEST_F(ChannelTableEditTest, CopiedRecordsCarryBusyLockoutAndBeatShift) {
    std::string& image = state.CurrentImage;
    WriteChannelRecord(image, 3, "0010004600100046FFFFFFFFFE0000FF");  // lockout on
    WriteChannelRecord(image, 5, "00150046FFFFFFFF8508FFFFDC0000FF");  // lockout, beat shift, receive only, low
    WriteScanMember(image, 5, true);
    form.DecodeImage();
    const std::string copied = CopyChannelRecords(image, {3, 5});
    CoreText error;
    const ImportOutcome pasted = PasteChannelRecords(form, copied, {11, 13}, &error);
    ASSERT_TRUE(error.Empty()) << English(error);
    EXPECT_EQ(pasted.taken, 2);
    EXPECT_EQ(ReadChannelRecord(image, 11), ReadChannelRecord(image, 3));
    EXPECT_EQ(ReadChannelRecord(image, 13), ReadChannelRecord(image, 5));
    EXPECT_TRUE(ParseChannelRecord(ReadChannelRecord(image, 11)).busyLockout);
    EXPECT_TRUE(ParseChannelRecord(ReadChannelRecord(image, 13)).beatShift);
    EXPECT_FALSE(ReadScanMember(image, 11));
    EXPECT_TRUE(ReadScanMember(image, 13));
    for (const std::string& line : English(pasted)) EXPECT_EQ(line.find("no column"), std::string::npos) << line;

    // Switches off in the copy are switched off where it lands too.
    WriteChannelRecord(image, 12, "0010004600100046FFFFFFFFFE0000FF");
    form.DecodeImage();
    PasteChannelRecords(form, CopyChannelRecords(image, {1}), {12}, &error);
    EXPECT_EQ(ReadChannelRecord(image, 12), ReadChannelRecord(image, 1));

    // A damaged record in the copy (in use, its receive field unreadable) lands nowhere: its
    // target keeps what it had, the record after it still goes to the next target.
    WriteChannelRecord(image, 8, "ABCDEFAB0010004685088508FE0000FF");
    form.DecodeImage();
    const std::string target15 = ReadChannelRecord(image, 15);
    const ImportOutcome damaged = PasteChannelRecords(form, CopyChannelRecords(image, {8, 3}), {15, 16}, &error);
    EXPECT_EQ(damaged.skipped, 1);
    EXPECT_EQ(ReadChannelRecord(image, 15), target15);
    EXPECT_EQ(ReadChannelRecord(image, 16), ReadChannelRecord(image, 3));

    // Text that is not the program's own copy pastes nothing.
    const std::string before = image;
    CoreText refused;
    PasteChannelRecords(form, CopyChannels(image, {3}), {11}, &refused);
    EXPECT_EQ(English(refused), "Nothing pasted: no channel rows.");
    EXPECT_EQ(image, before);
}

TEST_F(ChannelTableEditTest, PastingTextThatIsNoChannelRowsChangesNothing) {
    const std::string before = state.CurrentImage;
    for (const std::string& text : {std::string("hello world"), std::string(""), std::string("Frequency\nabc\n"),
                                   std::string("a,\"b\n")}) {
        CoreText error;
        PasteChannels(form, text, {3}, &error);
        EXPECT_EQ(English(error).rfind("Nothing pasted: ", 0), 0u) << text;
        EXPECT_EQ(state.CurrentImage, before);
    }
}

TEST_F(ChannelTableEditTest, ClearEmptiesTheChannelsAsTheDialogDoes) {
    const ImportOutcome cleared = ClearChannels(form, {2, 3});
    EXPECT_EQ(cleared.taken, 1);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2), std::string(32, 'F'));
    EXPECT_FALSE(ReadScanMember(state.CurrentImage, 2));
    // One scan member is left: scan and priority fall back as after a dialog edit.
    EXPECT_EQ(ReadField(state.CurrentImage, fields::ScanMode), "00");
    EXPECT_EQ(ReadPriorityChannel(state.CurrentImage), 0);
}

}  // namespace
}  // namespace nvc

#include "core/editor/channel_table_edit.h"

#include <gtest/gtest.h>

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
    ChannelTableEditTest() : state(EditionState("q-ax1")), grid(kTableRows, kTableCols), form(state, grid) {
        testing::WriteThreeChannels(state.CurrentImage);
        form.DecodeImage();
    }

    AppState state;
    MemoryGrid grid;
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
    EXPECT_EQ(grid.TextMatrix(3, col::RxFrequency), "460.05000");
    EXPECT_EQ(grid.Row(), 3);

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

    // Selected rows take the pasted rows in order; rows beyond the selection are reported.
    const ImportOutcome fewer = PasteChannels(form, copied, {6, 5}, &error);
    EXPECT_EQ(fewer.taken, 2);
    EXPECT_EQ(English(fewer).back(), "line 4: skipped: no selected channel left for it");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 5), ReadChannelRecord(state.CurrentImage, 1));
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

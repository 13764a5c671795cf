#include "core/editor/channel_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::FlagsOf;
using testing::Record;

// Records the calls a bulk change makes on its form.
class FakeForm : public ChannelTableForm {
public:
    void EncodeSettings() override { ++encodes; }
    void SetInhibitEnabled(bool enabled) override { inhibitEnabled = enabled; }
    int encodes = 0;
    int inhibitEnabled = -1;
};

class ChannelTableTest : public ::testing::Test {
protected:
    // Edition q-ax1 with its default band 450-470 MHz.
    ChannelTableTest() : state(EditionState("q-ax1")), table(state) { table.SetForm(&form); }

    std::vector<std::string> Row(int r) const {
        std::vector<std::string> texts;
        for (int c = 1; c < kTableCols; ++c) texts.push_back(table.CellText(r, c));
        return texts;
    }

    // Channels of every kind the table must tell apart.
    void PutMixedChannels() {
        std::string& image = state.CurrentImage;
        WriteChannelRecord(image, 1, Record("00000046", "00255146", "7006", "2380", "FD"));
        WriteScanMember(image, 1, true);
        WriteChannelRecord(image, 2, Record("00000047", "25060047", "FFFF", "FFFF", "FB"));
        WriteChannelRecord(image, 3, Record("00000000", "00000046", "FFFF", "FFFF", "DE"));
        WriteChannelRecord(image, 4, Record("00000045", "FFFFFFFF", "2380", "7006", "FF"));
        WriteChannelRecord(image, 5, std::string(32, '0'));
        WriteChannelRecord(image, 6, Record("FFFFFFFF", "00000046", "7006", "7006", "00"));
        WriteChannelRecord(image, 7, Record("99999944", "FFFFFFFF", "FFFF", "FFFF", "FF"));
        WriteField(image, ScanMemberField(7), "FE");  // any non-zero byte is a member
    }

    AppState state;
    ChannelTable table;
    FakeForm form;
};

TEST_F(ChannelTableTest, HeadersNumbersAndColumnWidths) {
    const std::vector<std::string> headers = {"Channel",   "RX Freq (MHz)", "TX Freq (MHz)", "RX QT/DQT",
                                              "TX QT/DQT", "Busy Lockout",  "Beat Shift",    "Scan",
                                              "Bandwidth", "Power"};
    const std::vector<int> widths = {1100, 1200, 1200, 1200, 1200, 1060, 1060, 1060, 1070, 1070};
    for (int c = 0; c < kTableCols; ++c) {
        EXPECT_EQ(table.CellText(0, c), headers[static_cast<size_t>(c)]);
        EXPECT_EQ(ChannelColumnTwips(c), widths[static_cast<size_t>(c)]);
    }
    for (int r = 1; r <= 16; ++r) EXPECT_EQ(table.CellText(r, col::Number), std::to_string(r));
    // Outside the table: nothing.
    EXPECT_EQ(table.CellText(17, col::Number), "");
    EXPECT_EQ(table.CellText(1, kTableCols), "");
    EXPECT_EQ(ChannelColumnTwips(kTableCols), 0);
}

TEST_F(ChannelTableTest, DecodesEveryKindOfRecord) {
    PutMixedChannels();
    using V = std::vector<std::string>;
    EXPECT_EQ(Row(1), (V{"460.00000", "465.12500", "67.0", "D023N", "Off", "On", "On", "Narrow", "High"}));
    EXPECT_EQ(Row(2), (V{"470.00000", "470.00625", "None", "None", "Off", "Off", "Off", "Wide", "High"}));
    EXPECT_EQ(Row(3), (V{"  0.00000", "460.00000", "None", "None", "On", "Off", "Off", "Narrow", "Low"}));
    // Transmit off: no transmit frequency and no transmit code, whatever the bytes hold.
    EXPECT_EQ(Row(4), (V{"450.00000", "", "D023N", "", "Off", "Off", "Off", "Narrow", "High"}));
    EXPECT_EQ(Row(5), V(9, ""));  // sixteen 00 bytes
    EXPECT_EQ(Row(6), V(9, ""));  // no receive frequency
    EXPECT_EQ(Row(7), (V{"449.99999", "", "None", "", "Off", "Off", "On", "Narrow", "High"}));
    for (int r = 8; r <= 16; ++r) EXPECT_EQ(Row(r), V(9, "")) << r;
    // The records behind the rows, as every edit reads them.
    const ChannelRecord one = table.Record(1);
    EXPECT_FALSE(one.busyLockout);
    EXPECT_TRUE(one.beatShift);
    EXPECT_FALSE(one.wide);
    EXPECT_TRUE(one.highPower);
    EXPECT_TRUE(table.ScanMember(7));
    EXPECT_FALSE(table.RowInUse(6));
    EXPECT_TRUE(table.RowDamaged(3));   // in use, receive field reads 0
    EXPECT_FALSE(table.RowDamaged(1));
    EXPECT_FALSE(table.RowDamaged(5));  // not in use at all
}

TEST_F(ChannelTableTest, OnlyNonZeroFrequenciesOutsideTheBandAreRed) {
    PutMixedChannels();
    const struct {
        int row, col;
        bool red;
    } cases[] = {
        {1, 1, false}, {1, 2, false},
        {2, 1, false},  // 470.00000: the upper limit itself
        {2, 2, true},   // 470.00625
        {3, 1, false},  // 0 is never red
        {4, 1, false},  // 450.00000: the lower limit
        {4, 2, false},  // transmit off: no frequency to mark
        {7, 1, true},   // 449.99999
        {6, 2, false},  // not in use: its bytes hold 460 MHz, but no cell shows it
        {7, 3, false},  {2, 9, false}, {2, col::Number, false},
    };
    for (const auto& c : cases) EXPECT_EQ(table.CellOutOfBand(c.row, c.col), c.red) << c.row << "," << c.col;
}

TEST_F(ChannelTableTest, BandEdgeAt150MHzInTheVhfBand) {
    ApplyBand(state, state.CurrentImage, "136");
    DetectBand(state, state.CurrentImage);
    WriteChannelRecord(state.CurrentImage, 1, Record("00000015", "25060015", "FFFF", "FFFF", "FF"));
    EXPECT_EQ(table.CellText(1, col::RxFrequency), "150.00000");
    EXPECT_FALSE(table.CellOutOfBand(1, col::RxFrequency));
    EXPECT_EQ(table.CellText(1, col::TxFrequency), "150.00625");
    EXPECT_TRUE(table.CellOutOfBand(1, col::TxFrequency));
}

TEST_F(ChannelTableTest, EmptyChannelBlockGivesEmptyRowsAndNeutralSummaries) {
    for (int r = 1; r <= 16; ++r) EXPECT_FALSE(table.RowInUse(r));
    EXPECT_EQ(table.CountScanChannels(), 0);
    EXPECT_EQ(table.SummariseBandwidth(), 0);
    EXPECT_EQ(table.SummarisePower(), 2);
}

TEST_F(ChannelTableTest, SummariesOverTheChannelsInUse) {
    // Flags byte: bit 2 set is narrow, bit 5 set is high power.
    const struct {
        std::vector<std::string> flags;  // channels 1, 2, ...; "" leaves the channel empty
        int bandwidth;
        int power;
    } cases[] = {
        {{"FB", "FB"}, 0, 0},        // wide, high
        {{"DF"}, 1, 1},              // narrow, low
        {{"FB", "", "DF"}, 2, 2},    // an empty channel between does not count
        {{""}, 0, 2},
        {{"FF", "DB"}, 2, 2},        // narrow high, wide low
        {{"FF", "FF"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        state = EditionState("q-ax1");
        for (size_t i = 0; i < c.flags.size(); ++i)
            if (!c.flags[i].empty())
                WriteChannelRecord(state.CurrentImage, static_cast<int>(i) + 1,
                                   Record("00000046", "00000046", "FFFF", "FFFF", c.flags[i]));
        EXPECT_EQ(table.SummariseBandwidth(), c.bandwidth);
        EXPECT_EQ(table.SummarisePower(), c.power);
    }
}

TEST_F(ChannelTableTest, CountsScanMembersAmongTheChannelsInUse) {
    PutMixedChannels();
    WriteScanMember(state.CurrentImage, 9, true);  // a member byte on an empty channel
    // Channels 1 and 7 (any non-zero byte).
    EXPECT_EQ(table.CountScanChannels(), 2);
    WriteScanMember(state.CurrentImage, 3, true);
    EXPECT_EQ(table.CountScanChannels(), 3);
}

// The texts are made for showing only: catalogue words that differ from the built-in ones
// change what a row says, never what a channel is.
TEST_F(ChannelTableTest, CatalogueWordsChangeTheTextsButNotTheSummaries) {
    PutMixedChannels();
    const std::string texts = Row(1)[4] + Row(1)[8];
    state.LanguageOffset = kChineseOffset;
    EXPECT_NE(Row(1)[4] + Row(1)[8], texts);
    // Channel 2 wide, the others narrow; channel 3 low, the others high.
    EXPECT_EQ(table.SummariseBandwidth(), 2);
    EXPECT_EQ(table.SummarisePower(), 2);
    EXPECT_EQ(table.CountScanChannels(), 2);
    table.ApplyBandwidthToAll(1);
    table.ApplyPowerToAll(0);
    EXPECT_EQ(table.SummariseBandwidth(), 1);
    EXPECT_EQ(table.SummarisePower(), 0);
}

TEST_F(ChannelTableTest, OpeningTheEditorMakesTheRowTheEditedChannelFirst) {
    PutMixedChannels();
    int editorRuns = 0;
    table.OpenChannelEditor(2, [&] {
        ++editorRuns;
        EXPECT_EQ(table.selection.SelectedRow, 2);  // set before the dialog opens
    });
    EXPECT_EQ(editorRuns, 1);
    table.OpenChannelEditor(7);
    EXPECT_EQ(table.selection.SelectedRow, 7);
}

TEST_F(ChannelTableTest, AllNarrowSetsBit2InUsedRecordsOnly) {
    PutMixedChannels();
    const std::string before = state.CurrentImage;
    table.ApplyBandwidthToAll(1);

    for (int r : {1, 2, 3, 4, 7}) EXPECT_EQ(table.CellText(r, col::Bandwidth), "Narrow") << r;
    EXPECT_EQ(table.CellText(5, col::Bandwidth), "");
    EXPECT_EQ(form.encodes, 1);
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "FD");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "FF");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 3), "DE");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 4), "FF");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 7), "FF");
    // Records of channels not in use keep their bytes; nothing else in the image moves.
    std::string expected = before;
    WriteField(expected, ChannelRecordField(2), Record("00000047", "25060047", "FFFF", "FFFF", "FF"));
    EXPECT_EQ(state.CurrentImage, expected);
}

TEST_F(ChannelTableTest, AllWideClearsBit2) {
    PutMixedChannels();
    table.ApplyBandwidthToAll(0);
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "F9");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 3), "DA");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 6), "00");  // not in use
    EXPECT_EQ(table.SummariseBandwidth(), 0);
}

TEST_F(ChannelTableTest, SelectableBandwidthChangesNothing) {
    PutMixedChannels();
    const std::string before = state.CurrentImage;
    const std::vector<std::string> row1 = Row(1);
    table.ApplyBandwidthToAll(2);
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Row(1), row1);
    EXPECT_EQ(form.encodes, 0);
}

TEST_F(ChannelTableTest, AllLowClearsBit5AndShowsLowInUsedRows) {
    PutMixedChannels();
    table.ApplyPowerToAll(1);
    EXPECT_EQ(form.inhibitEnabled, 1);
    EXPECT_EQ(form.encodes, 1);
    for (int r : {1, 2, 3, 4, 7}) EXPECT_EQ(table.CellText(r, col::Power), "Low") << r;
    EXPECT_EQ(table.CellText(8, col::Power), "");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "DD");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 2), "DB");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 3), "DE");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 6), "00");
    EXPECT_EQ(table.SummarisePower(), 1);

    table.ApplyPowerToAll(0);
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "FD");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 3), "FE");
    EXPECT_EQ(table.SummarisePower(), 0);
}

TEST_F(ChannelTableTest, SelectablePowerOnlyDisablesInhibitAndEncodes) {
    PutMixedChannels();
    const std::string before = state.CurrentImage;
    table.ApplyPowerToAll(2);
    EXPECT_EQ(form.inhibitEnabled, 0);
    EXPECT_EQ(form.encodes, 1);
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(table.CellText(3, col::Power), "Low");
}

TEST_F(ChannelTableTest, BulkChangesKeepAShortImageAsItIs) {
    PutMixedChannels();
    state.CurrentImage.resize(100);  // a damaged file: the channel block is cut short
    const std::string before = state.CurrentImage;
    table.ApplyBandwidthToAll(1);
    table.ApplyPowerToAll(1);
    EXPECT_EQ(state.CurrentImage, before);
}

}  // namespace
}  // namespace nvc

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
    ChannelTableTest() : state(EditionState("q-ax1")), grid(kTableRows, kTableCols, 340), table(grid, state) {
        table.SetForm(&form);
    }

    void Fill() {
        table.SetUp();
        table.DecodeChannels();
    }

    std::vector<std::string> Row(int r) const {
        std::vector<std::string> texts;
        for (int c = 1; c < kTableCols; ++c) texts.push_back(grid.TextMatrix(r, c));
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
    MemoryGrid grid;
    ChannelTable table;
    FakeForm form;
};

TEST_F(ChannelTableTest, SetUpLaysOutHeadersNumbersAndGeometry) {
    Fill();
    const std::vector<std::string> headers = {"Channel",   "RX Freq (MHz)", "TX Freq (MHz)", "RX QT/DQT",
                                              "TX QT/DQT", "Busy Lockout",  "Beat Shift",    "Scan",
                                              "Bandwidth", "Power"};
    const std::vector<int> widths = {1100, 1200, 1200, 1200, 1200, 1060, 1060, 1060, 1070, 1070};
    for (int c = 0; c < kTableCols; ++c) {
        EXPECT_EQ(grid.TextMatrix(0, c), headers[static_cast<size_t>(c)]);
        EXPECT_EQ(grid.ColWidth(c), widths[static_cast<size_t>(c)]);
        EXPECT_EQ(grid.ColAlignment(c), kAlignCentre);
        EXPECT_EQ(grid.FixedAlignment(c), kAlignCentre);
    }
    // 340 px: data rows of 20 px = 298.39 twips, cut to 298; the header row takes the rest.
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(grid.TextMatrix(r, 0), std::to_string(r));
        EXPECT_EQ(grid.RowHeight(r), 298);
    }
    EXPECT_EQ(grid.RowHeight(0), 298);
    EXPECT_EQ(grid.ForeColor(), kColourBlack);
    EXPECT_EQ(grid.CellAt(5, 3).fontName, "");  // English range: the grid's own font
}

TEST_F(ChannelTableTest, HeaderRowTakesWhatTheDataRowsLeave) {
    MemoryGrid tall(kTableRows, kTableCols, 355);  // 20.88 px per row
    ChannelTable other(tall, state);
    other.SetUp();
    EXPECT_EQ(tall.RowHeight(1), 311);  // 20.882 x 14.919355 = 311.55
    EXPECT_EQ(tall.RowHeight(0), 311);
}

TEST_F(ChannelTableTest, ChineseRangeSetsTheFontOnEveryCell) {
    state.LanguageOffset = kChineseOffset;
    table.SetUp();
    for (int r : {0, 1, 16})
        for (int c : {0, 5, 9}) {
            EXPECT_EQ(grid.CellAt(r, c).fontName, "宋体");
            EXPECT_EQ(grid.CellAt(r, c).fontSize, 9.0f);
        }
}

TEST_F(ChannelTableTest, DecodesEveryKindOfRecord) {
    PutMixedChannels();
    Fill();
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
}

TEST_F(ChannelTableTest, OnlyNonZeroFrequenciesOutsideTheBandAreRed) {
    PutMixedChannels();
    Fill();
    const struct {
        int row, col;
        Colour colour;
    } cases[] = {
        {1, 1, kColourBlack},     {1, 2, kColourBlack},
        {2, 1, kColourBlack},      // 470.00000: the upper limit itself
        {2, 2, kOutOfBandColour},  // 470.00625
        {3, 1, kColourBlack},      // 0 is never red
        {4, 1, kColourBlack},      // 450.00000: the lower limit
        {7, 1, kOutOfBandColour},  // 449.99999
        {1, 3, kColourBlack},     {2, 9, kColourBlack},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.CellForeColor(c.row, c.col), c.colour) << c.row << "," << c.col;
}

TEST_F(ChannelTableTest, BandEdgeAt150MHzInTheVhfBand) {
    state = EditionState("q-ax1");
    ApplyBand(state, state.CurrentImage, "136");
    DetectBand(state, state.CurrentImage);
    WriteChannelRecord(state.CurrentImage, 1, Record("00000015", "25060015", "FFFF", "FFFF", "FF"));
    Fill();
    EXPECT_EQ(grid.TextMatrix(1, 1), "150.00000");
    EXPECT_EQ(grid.CellForeColor(1, 1), kColourBlack);
    EXPECT_EQ(grid.TextMatrix(1, 2), "150.00625");
    EXPECT_EQ(grid.CellForeColor(1, 2), kOutOfBandColour);
}

TEST_F(ChannelTableTest, EmptyChannelBlockGivesEmptyRowsAndNeutralSummaries) {
    Fill();
    for (int r = 1; r <= 16; ++r) EXPECT_FALSE(table.RowInUse(r));
    EXPECT_EQ(table.CountScanChannels(), 0);
    EXPECT_EQ(table.SummariseBandwidth(), 0);
    EXPECT_EQ(table.SummarisePower(), 2);
}

TEST_F(ChannelTableTest, SummariesOverTheColumnTexts) {
    const struct {
        std::vector<std::string> cells;
        int bandwidth;  // summary when the cells stand in column 8
        int power;      // summary when they stand in column 9 (with wide/narrow read as high/low)
    } cases[] = {
        {{"Wide", "Wide"}, 0, 0}, {{"Narrow"}, 1, 1}, {{"Wide", "", "Narrow"}, 2, 2}, {{""}, 0, 2},
        {{"narrow"}, 0, 2},  // texts compare exactly
    };
    for (const auto& c : cases) {
        Fill();
        for (size_t i = 0; i < c.cells.size(); ++i) {
            const std::string& cell = c.cells[i];
            grid.SetTextMatrix(static_cast<int>(i) + 1, col::Bandwidth, cell);
            grid.SetTextMatrix(static_cast<int>(i) + 1, col::Power,
                               cell == "Wide"     ? "High"
                               : cell == "Narrow" ? "Low"
                                                  : cell);
        }
        EXPECT_EQ(table.SummariseBandwidth(), c.bandwidth) << ::testing::PrintToString(c.cells);
        EXPECT_EQ(table.SummarisePower(), c.power) << ::testing::PrintToString(c.cells);
    }
}

TEST_F(ChannelTableTest, CountsTrimmedScanOnTexts) {
    Fill();
    grid.SetTextMatrix(1, col::Scan, "On");
    grid.SetTextMatrix(2, col::Scan, " On ");
    grid.SetTextMatrix(3, col::Scan, "Off");
    grid.SetTextMatrix(4, col::Scan, "on");
    EXPECT_EQ(table.CountScanChannels(), 2);
}

TEST_F(ChannelTableTest, ColourRowPaintsColumnsOneToNineOfOneRow) {
    Fill();
    table.ColourRow(4, "BACK", "Blue");
    table.ColourRow(4, "fore", "WHITE");
    EXPECT_EQ(grid.Row(), 4);
    for (int c = 1; c <= 9; ++c) {
        EXPECT_EQ(grid.CellBackColor(4, c), kColourBlue);
        EXPECT_EQ(grid.CellForeColor(4, c), kColourWhite);
    }
    EXPECT_EQ(grid.CellBackColor(4, 0), kColourWhite);  // the number column stays
    EXPECT_EQ(grid.CellBackColor(5, 1), kColourWhite);

    table.ColourRow(4, "back", "red");    // not a colour word
    table.ColourRow(4, "side", "black");  // not a layer word
    table.ColourRow(0, "back", "black");  // row 0: nothing
    EXPECT_EQ(grid.CellBackColor(4, 1), kColourBlue);
    EXPECT_EQ(grid.CellForeColor(4, 1), kColourWhite);
    EXPECT_EQ(grid.CellBackColor(0, 1), kColourWhite);
}

TEST_F(ChannelTableTest, OpeningTheEditorCapturesAndMovesTheHighlight) {
    PutMixedChannels();
    Fill();
    grid.SetRow(2);
    int editorRuns = 0;
    table.OpenChannelEditor([&] {
        ++editorRuns;
        EXPECT_EQ(table.selection.SelectedRow, 2);  // captured before the dialog opens
        EXPECT_EQ(table.selection.HighlightedRow, 2);
    });
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(table.selection.SelectedChannelTexts[0], "470.00000");
    EXPECT_EQ(table.selection.SelectedChannelTexts[1], "470.00625");
    EXPECT_EQ(table.selection.SelectedChannelTexts[8], "High");
    EXPECT_EQ(grid.CellBackColor(2, 1), kColourBlue);
    EXPECT_EQ(grid.CellForeColor(2, 1), kColourWhite);
    EXPECT_EQ(grid.CellForeColor(2, 2), kOutOfBandColour);  // still marked on the highlight

    grid.SetRow(7);
    table.OpenChannelEditor();
    EXPECT_EQ(table.selection.SelectedRow, 7);
    EXPECT_EQ(table.selection.HighlightedRow, 7);
    // Row 2 is back to black on white, with its out-of-band mark.
    EXPECT_EQ(grid.CellBackColor(2, 1), kColourWhite);
    EXPECT_EQ(grid.CellForeColor(2, 1), kColourBlack);
    EXPECT_EQ(grid.CellForeColor(2, 2), kOutOfBandColour);
    EXPECT_EQ(grid.CellBackColor(7, 5), kColourBlue);
    EXPECT_EQ(grid.CellForeColor(7, 1), kOutOfBandColour);
    EXPECT_EQ(grid.CellForeColor(7, 2), kColourWhite);  // empty cell: no mark
    EXPECT_EQ(grid.Row(), 7);
}

TEST_F(ChannelTableTest, WithoutAClickTheEditorOpensOnChannel1) {
    PutMixedChannels();
    Fill();  // filling keeps the current cell where it was
    table.OpenChannelEditor();
    EXPECT_EQ(table.selection.SelectedRow, 1);
    EXPECT_EQ(table.selection.SelectedChannelTexts[0], "460.00000");
}

TEST_F(ChannelTableTest, ANewFillLeavesNoRowHighlighted) {
    PutMixedChannels();
    Fill();
    grid.SetRow(3);
    table.OpenChannelEditor();
    Fill();
    EXPECT_EQ(table.selection.HighlightedRow, 0);
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(grid.CellBackColor(3, c), kColourWhite);
    EXPECT_EQ(grid.CellForeColor(3, 3), kColourBlack);
}

TEST_F(ChannelTableTest, AllNarrowSetsBit2InUsedRecordsOnly) {
    PutMixedChannels();
    Fill();
    const std::string before = state.CurrentImage;
    table.ApplyBandwidthToAll(1);

    for (int r : {1, 2, 3, 4, 7}) EXPECT_EQ(grid.TextMatrix(r, col::Bandwidth), "Narrow") << r;
    EXPECT_EQ(grid.TextMatrix(5, col::Bandwidth), "");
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
    Fill();
    table.ApplyBandwidthToAll(0);
    EXPECT_EQ(FlagsOf(state.CurrentImage, 1), "F9");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 3), "DA");
    EXPECT_EQ(FlagsOf(state.CurrentImage, 6), "00");  // not in use
    EXPECT_EQ(table.SummariseBandwidth(), 0);
}

TEST_F(ChannelTableTest, SelectableBandwidthChangesNothing) {
    PutMixedChannels();
    Fill();
    const std::string before = state.CurrentImage;
    const std::vector<std::string> row1 = Row(1);
    table.ApplyBandwidthToAll(2);
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Row(1), row1);
    EXPECT_EQ(form.encodes, 0);
}

TEST_F(ChannelTableTest, AllLowClearsBit5AndShowsLowInUsedRows) {
    PutMixedChannels();
    Fill();
    table.ApplyPowerToAll(1);
    EXPECT_EQ(form.inhibitEnabled, 1);
    EXPECT_EQ(form.encodes, 1);
    for (int r : {1, 2, 3, 4, 7}) EXPECT_EQ(grid.TextMatrix(r, col::Power), "Low") << r;
    EXPECT_EQ(grid.TextMatrix(8, col::Power), "");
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
    Fill();
    const std::string before = state.CurrentImage;
    table.ApplyPowerToAll(2);
    EXPECT_EQ(form.inhibitEnabled, 0);
    EXPECT_EQ(form.encodes, 1);
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(grid.TextMatrix(3, col::Power), "Low");
}

TEST_F(ChannelTableTest, BulkChangesKeepAShortImageAsItIs) {
    PutMixedChannels();
    Fill();
    state.CurrentImage.resize(100);  // a damaged file: the channel block is cut short
    const std::string before = state.CurrentImage;
    table.ApplyBandwidthToAll(1);
    table.ApplyPowerToAll(1);
    EXPECT_EQ(state.CurrentImage, before);
}

}  // namespace
}  // namespace nvc

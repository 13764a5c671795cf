// The test-frequency form over an in-memory grid and edit box: layout, loading, in-place
// editing with range, raster and partner fill, the Enter walk and the table written on OK.
#include "core/editor/test_frequency_form.h"

#include <gtest/gtest.h>

#include <string>

#include "core/editor/grid_layout.h"
#include "core/image/hex_codec.h"
#include "core/image/test_channels.h"
#include "editor_fixture.h"

namespace nvc {
namespace {

using testing::EditionState;

// The edit box as the form drives it: everything it was told, nothing drawn.
class RecordingMask : public MaskControl {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetSelStart(int start) override { selStart = start; }
    void SetSelLength(int length) override { selLength = length; }
    void ShowWindow(bool shown) override { visible = shown; }
    void MoveWindow(int px, int py, int w, int h) override {
        x = px;
        y = py;
        width = w;
        height = h;
    }
    void SetFocus() override { ++focused; }

    std::string text;
    int selStart = -1, selLength = -1;
    bool visible = true;
    int x = -1, y = -1, width = -1, height = -1;
    int focused = 0;
};

// A frequency record of two fields and the eight unused bytes.
std::string TestRecord(const std::string& rx, const std::string& tx, const std::string& tail = RepeatText("F", 16)) {
    return rx + tx + tail;
}

class TestFrequencyFormTest : public ::testing::Test {
protected:
    // Edition nvc18 opens on the 450..470 MHz band and holds typed frequencies to 100..999 MHz.
    explicit TestFrequencyFormTest(const std::string& edition = "nvc18")
        : state(EditionState(edition)), grid(kTestFreqRows, kTestFreqCols, 340), form(state, grid, mask) {}

    void PutRecord(int record, const std::string& text) {
        WriteField(state.CurrentImage, TestChannelRecordField(record), text);
    }
    void Open() { form.InitialUpdate(); }
    // A click on the cell, as the grid reports it: the cell becomes current, then the edit starts.
    void Click(int row, int col) {
        grid.SetRow(row);
        grid.SetCol(col);
        form.StartCellEdit();
    }
    // Clicks the cell and types the text into the editor (replacing its selected text).
    void Type(int row, int col, const std::string& text) {
        Click(row, col);
        mask.text = text;
    }
    std::string Cell(int row, int col) const { return grid.TextMatrix(row, col); }
    Colour Fore(int row, int col) const { return grid.CellForeColor(row, col); }

    AppState state;
    MemoryGrid grid;
    RecordingMask mask;
    TestFrequencyForm form;
};

TEST_F(TestFrequencyFormTest, OpeningLaysOutTheGridAndHidesTheEditor) {
    grid.SetRow(5);
    grid.SetCol(2);
    Open();
    EXPECT_EQ(grid.ColWidth(0), 1100);
    EXPECT_EQ(grid.ColWidth(1), 1200);
    EXPECT_EQ(grid.ColWidth(2), 1200);
    // 340 pixels for 17 rows: 20 pixels a row, in twips truncated.
    for (int r = 0; r < kTestFreqRows; ++r) EXPECT_EQ(grid.RowHeight(r), 298) << r;
    for (int r = 1; r < kTestFreqRows; ++r) EXPECT_EQ(Cell(r, 0), std::to_string(r));
    EXPECT_EQ(Cell(0, 0), LoadMessage(state, 4019));
    EXPECT_EQ(Cell(0, 1), LoadMessage(state, 5002));
    EXPECT_EQ(Cell(0, 2), LoadMessage(state, 5003));
    for (int c = 0; c < kTestFreqCols; ++c) {
        EXPECT_EQ(grid.ColAlignment(c), kAlignCentre);
        EXPECT_EQ(grid.FixedAlignment(c), kAlignCentre);
    }
    // Every cell in the table face, whatever the language.
    for (int r = 0; r < kTestFreqRows; ++r)
        for (int c = 0; c < kTestFreqCols; ++c) {
            EXPECT_EQ(grid.CellAt(r, c).fontName, kTableFontName);
            EXPECT_EQ(grid.CellAt(r, c).fontSize, kTableFontPoints);
        }
    EXPECT_FALSE(mask.visible);
    EXPECT_EQ(form.EditedRow(), 0);
    EXPECT_EQ(form.EditedCol(), 0);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(TestFrequencyFormTest, LoadingShowsUsedRecordsAndColoursOutOfBandCells) {
    PutRecord(1, RepeatText("F", 16) + "0000014600000046");  // empty, whatever bytes 8..15 hold
    PutRecord(2, RepeatText("0", 16) + "0000014600000046");
    PutRecord(3, TestRecord("00000146", "00000040", RepeatText("0", 16)));  // 460.1 in, 400.0 out
    PutRecord(4, TestRecord("00500045", "FFFFFFFF"));                       // only a receive frequency
    PutRecord(5, TestRecord("00000005", "00000000"));                       // 50 MHz and zero
    Open();
    for (int row : {1, 2})
        for (int col : {1, 2}) EXPECT_EQ(Cell(row, col), "") << row << "," << col;
    EXPECT_EQ(Cell(3, 1), "460.10000");
    EXPECT_EQ(Fore(3, 1), kColourBlack);
    EXPECT_EQ(Cell(3, 2), "400.00000");
    EXPECT_EQ(Fore(3, 2), kOutOfBandColour);
    EXPECT_EQ(Cell(4, 1), "450.05000");
    EXPECT_EQ(Cell(4, 2), "");
    EXPECT_EQ(Cell(5, 1), " 50.00000");
    EXPECT_EQ(Fore(5, 1), kOutOfBandColour);
    // A zero frequency is never drawn as out of band.
    EXPECT_EQ(Cell(5, 2), "  0.00000");
    EXPECT_EQ(Fore(5, 2), kColourBlack);
}

TEST_F(TestFrequencyFormTest, TypedFrequenciesAreHeldToTheRangeAndSnappedToTheRaster) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"145.0031", "145.00000"},  {"145.007", "145.00625"}, {"145.0099", "145.00625"},
        {" 460.0125 ", "460.01250"}, {"460.01", "460.01000"},  {"50", "100.00000"},
        {"1234.5", "999.00000"},    {"460", "460.00000"},
    };
    Open();
    for (const auto& c : cases) {
        Type(6, 1, c.typed);
        Click(7, 1);  // the next click stores the edited cell
        EXPECT_EQ(Cell(6, 1), c.stored) << c.typed;
        Type(6, 1, "");  // clear the row for the next case
        Click(7, 1);
    }
}

TEST_F(TestFrequencyFormTest, StoredCellsAreColouredByTheBand) {
    Open();
    Type(13, 1, "145.0");
    Click(13, 2);
    EXPECT_EQ(Fore(13, 1), kOutOfBandColour);
    // The partner took the same frequency and colour; the editor now holds it.
    EXPECT_EQ(Cell(13, 2), "145.00000");
    EXPECT_EQ(Fore(13, 2), kOutOfBandColour);
    mask.text = "460.5";
    Click(14, 1);
    EXPECT_EQ(Cell(13, 2), "460.50000");
    EXPECT_EQ(Fore(13, 2), kColourBlack);
    EXPECT_EQ(Cell(13, 1), "145.00000");
    // The commit puts the grid's current cell back on the clicked cell.
    EXPECT_EQ(grid.Row(), 14);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(TestFrequencyFormTest, PartnerFillAndClearing) {
    PutRecord(9, TestRecord("00000146", "00000046"));
    Open();
    // Receive into an empty row fills the transmit cell too.
    Type(10, 1, "460.3");
    Click(11, 1);
    EXPECT_EQ(Cell(10, 1), "460.30000");
    EXPECT_EQ(Cell(10, 2), "460.30000");
    // Transmit into an empty row fills the receive cell.
    Type(11, 2, "461");
    Click(12, 1);
    EXPECT_EQ(Cell(11, 1), "461.00000");
    EXPECT_EQ(Cell(11, 2), "461.00000");
    // A partner that holds a value is left alone.
    Type(9, 1, "462");
    Click(12, 1);
    EXPECT_EQ(Cell(9, 1), "462.00000");
    EXPECT_EQ(Cell(9, 2), "460.00000");
    // Clearing either cell clears both and draws them black.
    Type(9, 2, "145");
    Click(12, 1);
    ASSERT_EQ(Fore(9, 2), kOutOfBandColour);
    Type(9, 2, "   ");
    Click(12, 1);
    EXPECT_EQ(Cell(9, 1), "");
    EXPECT_EQ(Cell(9, 2), "");
    EXPECT_EQ(Fore(9, 1), kColourBlack);
    EXPECT_EQ(Fore(9, 2), kColourBlack);
}

TEST_F(TestFrequencyFormTest, EditorCoversTheClickedCellWithItsTextSelected) {
    PutRecord(2, TestRecord("00000146", "00000046"));
    Open();
    Click(2, 2);
    const int rowTwips = grid.RowHeight(0);
    EXPECT_TRUE(mask.visible);
    EXPECT_EQ(mask.x, static_cast<int>((1100 + 1200) / kTwipsPerPixel) + 4);
    EXPECT_EQ(mask.y, static_cast<int>(2 * rowTwips / kTwipsPerPixel) + 4);
    EXPECT_EQ(mask.width, static_cast<int>(1200 / 14.936575) - 4);
    EXPECT_EQ(mask.height, static_cast<int>(rowTwips / kTwipsPerPixel) - 4);
    EXPECT_EQ(mask.text, "460.00000");
    EXPECT_EQ(mask.selStart, 0);
    EXPECT_EQ(mask.selLength, kSelectAllLength);
    EXPECT_EQ(mask.focused, 1);
    EXPECT_EQ(form.EditedRow(), 2);
    EXPECT_EQ(form.EditedCol(), 2);
}

TEST_F(TestFrequencyFormTest, EnterMovesRightThenDownAndWrapsToTheFirstRow) {
    Open();
    const struct {
        int row, col, nextRow, nextCol;
    } cases[] = {{3, 1, 3, 2}, {3, 2, 4, 1}, {16, 1, 16, 2}, {16, 2, 1, 1}};
    for (const auto& c : cases) {
        Click(c.row, c.col);
        form.MoveToNextCell();
        EXPECT_EQ(grid.Row(), c.nextRow);
        EXPECT_EQ(grid.Col(), c.nextCol);
        EXPECT_EQ(form.EditedRow(), c.nextRow);
        EXPECT_EQ(form.EditedCol(), c.nextCol);
        EXPECT_TRUE(mask.visible);
    }
}

TEST_F(TestFrequencyFormTest, EnterIntoTheFilledPartnerShowsItsNewText) {
    Open();
    Type(13, 1, "460.2");
    form.MoveToNextCell();
    // The editor must hold the frequency the partner fill just wrote, or the next store
    // (Enter again, a click or OK) would clear the row.
    EXPECT_EQ(mask.text, "460.20000");
    form.MoveToNextCell();
    EXPECT_EQ(Cell(13, 1), "460.20000");
    EXPECT_EQ(Cell(13, 2), "460.20000");
}

TEST_F(TestFrequencyFormTest, OkOnAnUntouchedDefaultTableKeepsTheImage) {
    const std::string before = state.CurrentImage;
    Open();
    form.StoreTable();
    EXPECT_EQ(state.CurrentImage, before);
}

TEST_F(TestFrequencyFormTest, OkNormalisesRecordsButNeverWritesAMalformedField) {
    PutRecord(1, TestRecord("00000146", "00000046", "0102030405060708"));
    PutRecord(2, RepeatText("0", 32));
    PutRecord(3, TestRecord("FFFFFFFF", "00500045"));
    PutRecord(4, TestRecord("00500045", "FFFFFFFF", RepeatText("0", 16)));
    PutRecord(5, TestRecord("00000005", "00000000"));
    PutRecord(16, TestRecord("99999999", "10000000"));
    const std::string before = state.CurrentImage;
    Open();
    form.StoreTable();
    const std::string& image = state.CurrentImage;
    ASSERT_EQ(image.size(), size_t(kImageChars));
    EXPECT_EQ(ReadField(image, TestChannelRecordField(1)), TestRecord("00000146", "00000046"));
    EXPECT_EQ(ReadField(image, TestChannelRecordField(2)), RepeatText("F", 32));
    EXPECT_EQ(ReadField(image, TestChannelRecordField(3)), TestRecord("FFFFFFFF", "00500045"));
    EXPECT_EQ(ReadField(image, TestChannelRecordField(4)), TestRecord("00500045", "FFFFFFFF"));
    EXPECT_EQ(ReadField(image, TestChannelRecordField(5)), TestRecord("00000005", "00000000"));
    EXPECT_EQ(ReadField(image, TestChannelRecordField(16)), TestRecord("99999999", "10000000"));
    // Nothing outside the table changes.
    EXPECT_EQ(image.substr(0, fields::TestChannelTable.Offset()), before.substr(0, fields::TestChannelTable.Offset()));
    const size_t end = static_cast<size_t>(fields::TestChannelTable.Offset() + fields::TestChannelTable.Chars());
    EXPECT_EQ(image.substr(end), before.substr(end));
}

TEST_F(TestFrequencyFormTest, OkStoresTheCellStillBeingEdited) {
    Open();
    Type(12, 2, "465.007");
    form.StoreTable();
    EXPECT_EQ(ReadField(state.CurrentImage, TestChannelRecordField(12)), TestRecord("25065046", "25065046"));
    // Clearing a cell of a used record leaves an empty record behind.
    Type(1, 1, "");
    form.StoreTable();
    EXPECT_EQ(ReadField(state.CurrentImage, TestChannelRecordField(1)), RepeatText("F", 32));
}

class PmrTestFrequencyFormTest : public TestFrequencyFormTest {
protected:
    PmrTestFrequencyFormTest() : TestFrequencyFormTest("nvc446") {}
};

TEST_F(PmrTestFrequencyFormTest, ChannelNumbersAndStrayFrequenciesBecomePmrChannels) {
    Open();
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"3", "446.03125"}, {"446.05", "446.00625"}, {"446.05625", "446.05625"}, {"145", "446.00625"}};
    for (const auto& c : cases) {
        Type(2, 1, c.typed);
        Click(3, 1);
        EXPECT_EQ(Cell(2, 1), c.stored) << c.typed;
        EXPECT_EQ(Fore(2, 1), kColourBlack) << c.typed;
        Type(2, 1, "");
        Click(3, 1);
    }
}

}  // namespace
}  // namespace nvc

// The test-frequency table: loading the 16 test channels of the image, typed frequencies
// held to the range and snapped to the raster, partner fill and clearing, out-of-band
// marks, and the table written back at 0110.
#include "core/editor/test_frequency_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/test_channels.h"
#include "editor_fixture.h"

namespace nvc {
namespace {

using testing::EditionState;
// kRx and kTx shorten the two column selectors that every case below hands to the table.
constexpr TestFrequencyColumn kRx = TestFrequencyColumn::Receive;
constexpr TestFrequencyColumn kTx = TestFrequencyColumn::Transmit;

// A frequency record of two fields and the eight unused bytes.
std::string TestRecord(const std::string& rx, const std::string& tx, const std::string& tail = RepeatText("F", 16)) {
    // A record is the receive field, the transmit field and a tail, all as hex text; the default
    // tail of sixteen F characters is also what Store writes back.
    return rx + tx + tail;
}

// Each test builds its own TestFrequencyTable from this state, so the records put beforehand are
// what the table loads.
class TestFrequencyTableTest : public ::testing::Test {
protected:
    // Edition nvc18 opens on the 450..470 MHz band and holds typed frequencies to 100..999 MHz.
    explicit TestFrequencyTableTest(const std::string& edition = "nvc18") : state(EditionState(edition)) {}

    // The record goes straight into the image and not through the table, so it is put before the
    // table is built.
    void PutRecord(int record, const std::string& text) {
        WriteField(state.CurrentImage, TestChannelRecordField(record), text);
    }
    // Reads back the raw record text, to check exactly what Store wrote.
    std::string Record(int record) const { return ReadField(state.CurrentImage, TestChannelRecordField(record)); }
    // Test channel n (1..16) as the form shows it.
    std::string Cell(const TestFrequencyTable& table, int channel, TestFrequencyColumn column) const {
        // Channels are counted 1..16 here while the table's rows start at 0, so channel 3 is row
        // 2.
        return table.CellText(channel - 1, column);
    }

    AppState state;
};

TEST_F(TestFrequencyTableTest, LoadingShowsUsedRecordsAndMarksOutOfBandCells) {
    PutRecord(1, RepeatText("F", 16) + "0000014600000046");  // empty, whatever bytes 8..15 hold
    // A record whose first sixteen characters are zero also loads as empty, as the checks for
    // channels 1 and 2 below show.
    PutRecord(2, RepeatText("0", 16) + "0000014600000046");
    PutRecord(3, TestRecord("00000146", "00000040", RepeatText("0", 16)));  // 460.1 in, 400.0 out
    PutRecord(4, TestRecord("00500045", "FFFFFFFF"));                       // only a receive frequency
    PutRecord(5, TestRecord("00000005", "00000000"));                       // 50 MHz and zero
    const TestFrequencyTable table(state);
    for (int channel : {1, 2})
        for (TestFrequencyColumn column : {kRx, kTx}) {
            EXPECT_EQ(Cell(table, channel, column), "") << channel;
            // Cell gives no value at all for an empty field, where CellText gives the empty
            // string.
            EXPECT_EQ(table.Cell(channel - 1, column), std::nullopt) << channel;
        }
    // 400.0 and 50 MHz lie outside the 450..470 band and are marked; 460.1 and 450.05 lie inside
    // and are not.
    const struct {
        int channel;
        TestFrequencyColumn column;
        const char* text;
        bool outOfBand;
    } cases[] = {
        {3, kRx, "460.10000", false}, {3, kTx, "400.00000", true}, {4, kRx, "450.05000", false},
        {4, kTx, "", false},          {5, kRx, " 50.00000", true},
        {5, kTx, "  0.00000", false},  // a zero frequency is never out of band
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cell(table, c.channel, c.column), c.text) << c.channel;
        EXPECT_EQ(table.OutOfBand(c.channel - 1, c.column), c.outOfBand) << c.channel;
    }
    // Loading alone leaves the table unedited.
    EXPECT_FALSE(table.Edited());
    // Outside the table: nothing, and no crash.
    EXPECT_EQ(table.CellText(16, kRx), "");
    EXPECT_EQ(table.CellText(-1, kTx), "");
}

TEST_F(TestFrequencyTableTest, TypedFrequenciesAreHeldToTheRangeAndSnappedToTheRaster) {
    const struct {
        const char* typed;
        const char* stored;
        bool outOfBand;
    } cases[] = {
        {"145.0031", "145.00000", true}, {"145.007", "145.00625", true}, {"145.0099", "145.00625", true},
        {" 460.0125 ", "460.01250", false}, {"460.01", "460.01000", false}, {"50", "100.00000", true},
        {"1234.5", "999.00000", true},   {"460", "460.00000", false},
    };
    TestFrequencyTable table(state);
    for (const auto& c : cases) {
        // Clearing first leaves row 5 empty, so each typed value also fills the partner and every
        // case starts alike.
        table.Enter(5, kRx, "");  // an empty row, so that the partner takes the value too
        // The cases show values lowered onto the raster, never raised: 145.0099 becomes 145.00625
        // rather than 145.01, 460.01 is kept as typed, 50 is raised to the 100 MHz floor and
        // 1234.5 is cut to 999.
        table.Enter(5, kRx, c.typed);
        EXPECT_EQ(table.CellText(5, kRx), c.stored) << c.typed;
        EXPECT_EQ(table.CellText(5, kTx), c.stored) << c.typed;
        // The mark follows the stored value, so the clamped 100 and 999 are still outside
        // 450..470.
        EXPECT_EQ(table.OutOfBand(5, kRx), c.outOfBand) << c.typed;
        EXPECT_EQ(table.OutOfBand(5, kTx), c.outOfBand) << c.typed;
    }
    EXPECT_TRUE(table.Edited());
}

TEST_F(TestFrequencyTableTest, PartnerFillAndClearing) {
    PutRecord(9, TestRecord("00000146", "00000046"));
    TestFrequencyTable table(state);
    // The steps share one table and run in order, each starting from the row that the step before
    // it left.
    const struct {
        const char* name;
        int channel;
        TestFrequencyColumn column;
        const char* typed;
        const char* rx;
        const char* tx;
    } steps[] = {
        {"receive into an empty row fills transmit", 10, kRx, "460.3", "460.30000", "460.30000"},
        {"transmit into an empty row fills receive", 11, kTx, "461", "461.00000", "461.00000"},
        {"a partner holding a value keeps it", 9, kRx, "462", "462.00000", "460.00000"},
        {"transmit changes alone", 9, kTx, "145", "462.00000", "145.00000"},
        {"blank clears the whole row", 9, kTx, "   ", "", ""},
        {"after clearing, the partner fills again", 9, kTx, "463", "463.00000", "463.00000"},
    };
    for (const auto& s : steps) {
        // channel - 1 turns the channel number into the table's row.
        table.Enter(s.channel - 1, s.column, s.typed);
        EXPECT_EQ(Cell(table, s.channel, kRx), s.rx) << s.name;
        EXPECT_EQ(Cell(table, s.channel, kTx), s.tx) << s.name;
    }
    // Nothing reaches the image before Store.
    EXPECT_EQ(Record(10), RepeatText("F", 32));
}

TEST_F(TestFrequencyTableTest, StoringAnUntouchedDefaultTableKeepsTheImage) {
    const std::string before = state.CurrentImage;
    // A table that was loaded and never edited writes the image back unchanged, character for
    // character.
    TestFrequencyTable(state).Store();
    EXPECT_EQ(state.CurrentImage, before);
}

TEST_F(TestFrequencyTableTest, StoreNormalisesRecordsButNeverWritesAMalformedField) {
    // The frequency fields are kept while this non-F tail is replaced by sixteen F characters.
    PutRecord(1, TestRecord("00000146", "00000046", "0102030405060708"));
    // A record that loads as empty is written back as sixteen F characters followed by sixteen
    // more.
    PutRecord(2, RepeatText("0", 32));
    PutRecord(3, TestRecord("FFFFFFFF", "00500045"));
    PutRecord(4, TestRecord("00500045", "FFFFFFFF", RepeatText("0", 16)));
    PutRecord(5, TestRecord("00000005", "00000000"));
    PutRecord(16, TestRecord("99999999", "10000000"));
    const std::string before = state.CurrentImage;
    TestFrequencyTable(state).Store();
    const std::string& image = state.CurrentImage;
    ASSERT_EQ(image.size(), size_t(kImageChars));
    const struct {
        int record;
        std::string stored;
    } cases[] = {
        {1, TestRecord("00000146", "00000046")}, {2, RepeatText("F", 32)},
        {3, TestRecord("FFFFFFFF", "00500045")}, {4, TestRecord("00500045", "FFFFFFFF")},
        {5, TestRecord("00000005", "00000000")}, {16, TestRecord("99999999", "10000000")},
    };
    // Every case keeps the fields it loaded; only an empty record and the tails are rewritten.
    for (const auto& c : cases) EXPECT_EQ(Record(c.record), c.stored) << c.record;
    // Nothing outside the table changes.
    EXPECT_EQ(image.substr(0, fields::TestChannelTable.Offset()), before.substr(0, fields::TestChannelTable.Offset()));
    const size_t end = static_cast<size_t>(fields::TestChannelTable.Offset() + fields::TestChannelTable.Chars());
    EXPECT_EQ(image.substr(end), before.substr(end));
}

TEST_F(TestFrequencyTableTest, StoreWritesTheEditsAndLoadForgetsThem) {
    TestFrequencyTable table(state);
    // Row 11 is channel 12; its row is empty, so 465.007 fills both cells and Store writes the
    // same field twice.
    table.Enter(11, kTx, "465.007");
    // Clearing one cell of channel 1 clears its whole row.
    table.Enter(0, kRx, "");
    table.Store();
    EXPECT_EQ(Record(12), TestRecord("25065046", "25065046"));
    // Clearing a cell of a used record leaves an empty record behind.
    EXPECT_EQ(Record(1), RepeatText("F", 32));
    table.Enter(2, kRx, "470");
    // Load re-reads the image: the unstored 470 on channel 3 is dropped and the edited flag
    // cleared, while channel 12 shows what Store wrote.
    table.Load();
    EXPECT_FALSE(table.Edited());
    EXPECT_EQ(Cell(table, 12, kRx), "465.00625");
    // Channel 3 must match the image's own record, read through ReadTestChannel and shown by
    // ShowMHz.
    EXPECT_EQ(Cell(table, 3, kRx), ShowMHz(*ReadTestChannel(state.CurrentImage, 3).rx));
}

class PmrTestFrequencyTableTest : public TestFrequencyTableTest {
protected:
    // Edition nvc446 is the PMR one, where entries are turned into PMR channels.
    PmrTestFrequencyTableTest() : TestFrequencyTableTest("nvc446") {}
};

TEST_F(PmrTestFrequencyTableTest, ChannelNumbersAndStrayFrequenciesBecomePmrChannels) {
    TestFrequencyTable table(state);
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"3", "446.03125"}, {"446.05", "446.00625"}, {"446.05625", "446.05625"}, {"145", "446.00625"}};
    for (const auto& c : cases) {
        // 3 is taken as a channel number and becomes 446.03125; 446.05 and 145 both end on
        // 446.00625, while 446.05625 is kept as typed.
        table.Enter(1, kRx, c.typed);
        EXPECT_EQ(table.CellText(1, kRx), c.stored) << c.typed;
        // None of the stored values is marked out of band in this edition.
        EXPECT_FALSE(table.OutOfBand(1, kRx)) << c.typed;
    }
}

}  // namespace
}  // namespace nvc

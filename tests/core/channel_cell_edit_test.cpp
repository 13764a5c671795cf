/*
 * Tests the editing paths of the channel table: typing into a cell, toggling switch cells, setting
 * fields on a selection, filling frequencies, dragging a block of rows, finding twin channels and
 * reading tab text pasted from a spreadsheet. Each test works on a fresh AppState and a
 * MainFormModel bound to it. Every edit goes through the form and is then checked twice: in the
 * returned outcome or its text, and in the raw image in state.CurrentImage. A refused edit must
 * leave that image byte for byte as it was, so several tests take a copy first and compare against
 * it.
 */
#include "core/editor/channel_cell_edit.h"

#include <gtest/gtest.h>

#include "core/editor/channel_clipboard.h"
#include "core/editor/channel_duplicates.h"
#include "core/editor/channel_table_edit.h"
#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "core/image/radio_settings.h"
#include "editor_fixture.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::FlagsOf;

// The three channels of WriteThreeChannels.
class ChannelCellEditTest : public ::testing::Test {
protected:
    // The default edition is the only one for which the constructor writes the channels and
    // decodes them into the form.
    ChannelCellEditTest() : ChannelCellEditTest("q-ax1") {}
    explicit ChannelCellEditTest(const std::string& edition)
        : state(EditionState(edition)), form(state) {
        // Other editions keep the image EditionState gives them, and a subclass must call
        // DecodeImage itself before the table shows anything.
        if (edition != "q-ax1") return;
        testing::WriteThreeChannels(state.CurrentImage);
        form.DecodeImage();
    }

    // Loads catalogue text `number` for this state, so expectations follow whatever language the
    // catalogue holds.
    std::string Msg(int number) { return LoadMessage(state, number); }
    std::string Cell(int row, int column) const { return form.Table().CellText(row, column); }
    // What the table shows for an outcome: the refusal, or the notes of a stored value.
    std::string Said(const ChannelOutcome& outcome) const { return DescribeOutcome(state, outcome); }
    // The text is the catalogue text `number`: every piece between its %n marks is in it.
    bool Says(const std::string& refusal, int number) {
        // The catalogue text is cut at each '%' mark, and every literal piece between the marks
        // must occur in the refusal. For example, a text "A %1 B" gives the pieces "A " and " B".
        const std::string text = Msg(number);
        size_t from = 0;
        // The loop runs while `from` is within the text. A text that ends in a mark leaves one
        // empty piece, which always matches.
        for (size_t mark = text.find('%'); from <= text.size(); mark = text.find('%', from)) {
            const std::string piece = text.substr(from, mark == std::string::npos ? std::string::npos : mark - from);
            if (refusal.find(piece) == std::string::npos) return false;
            if (mark == std::string::npos) break;
            // Skips the '%' and the one character after it, so the marks are taken to be a single
            // digit long.
            from = mark + 2;
        }
        // Without this check, an empty refusal would pass for a catalogue text whose pieces are
        // all empty.
        return !refusal.empty();
    }

    AppState state;
    MainFormModel form;
};

// A typed value follows the rule of files and pastes: what the band cannot hold is refused
// (not clamped as the dialog does), a snap onto the raster is stored and said.
TEST_F(ChannelCellEditTest, TypedValuesAreHeldOrSaysTheCellKept) {
    // One typed entry, with the row and column it goes to and what must follow from it.
    struct Case {
        int row, column;
        std::string typed;
        int refusal;  // 0: taken
        std::string cell;  // what the cell shows afterwards
        bool noted;        // taken with a note on what was stored
    };
    const Case cases[] = {
        // Snapped to the nearer raster point at or below the typed value.
        {1, col::RxFrequency, " 460.1234 ", 0, "460.12000", true},
        {1, col::RxFrequency, "460.0125", 0, "460.01250", false},
        {1, col::RxFrequency, "480", kMsgHoldOutsideBand, "460.00000", false},
        {1, col::RxFrequency, "abc", kMsgNotAFrequency, "460.00000", false},
        {1, col::TxFrequency, "465.00625", 0, "465.00625", false},
        {1, col::TxFrequency, "1200", kMsgHoldOutsideBand, "460.00000", false},
        {3, col::TxFrequency, "461", kMsgChannelEmpty, "", false},
        {1, col::Decode, "88", 0, "88.5", false},
        {1, col::Decode, "d03", 0, "D031N", false},
        {1, col::Decode, "xyz", kMsgNotACode, "None", false},
        {2, col::Encode, "", 0, "None", false},
        {4, col::Encode, "67.0", kMsgChannelNoTransmit, "", false},
        {3, col::Decode, "67.0", kMsgChannelEmpty, "", false},
    };
    // The image is put back after each case, so every case starts from the three fixture channels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = state.CurrentImage;
        const ChannelOutcome outcome = EnterChannelText(form, c.row, c.column, c.typed);
        EXPECT_EQ(outcome.channel, c.row);
        // The case text "None" is swapped for the catalogue text the table shows for a channel
        // without a code.
        std::string expectedCell = c.cell == "None" ? Msg(kMsgNoCode) : c.cell;
        EXPECT_EQ(Cell(c.row, c.column), expectedCell);
        if (c.refusal) {
            EXPECT_FALSE(outcome.Stored());
            EXPECT_TRUE(Says(Said(outcome), c.refusal)) << Said(outcome);
            // A refusal must not touch the image at all, not even partly.
            EXPECT_EQ(state.CurrentImage, before);
        } else {
            EXPECT_TRUE(outcome.Stored()) << Said(outcome);
            // A taken value carries notes only when what was stored differs from what was typed,
            // for example a value snapped onto the raster.
            EXPECT_EQ(!outcome.notes.empty(), c.noted) << Said(outcome);
        }
        state.CurrentImage = before;
    }
}

// Row 3 starts empty. Typing a receive frequency there fills in the rest of the channel: transmit
// equal to receive, wide bandwidth and high power.
TEST_F(ChannelCellEditTest, AReceiveFrequencyMakesANewChannelAndAnEmptyOneClearsIt) {
    EXPECT_EQ(Said(EnterChannelText(form, 3, col::RxFrequency, "455")), "");
    EXPECT_EQ(Cell(3, col::TxFrequency), "455.00000");
    EXPECT_EQ(Cell(3, col::Bandwidth), Msg(kMsgWide));
    EXPECT_EQ(Cell(3, col::Power), Msg(kMsgHigh));
    EXPECT_EQ(ShowMHz(ReadPlanChannel(state.CurrentImage, 3).rx), FormatMHz(455.0));

    // Clearing the priority channel's receive frequency empties it and drops the priority.
    EXPECT_TRUE(EnterChannelText(form, 2, col::RxFrequency, "").Stored());
    // Thirty-two 'F' characters are the record of an empty channel.
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2), std::string(32, 'F'));
    EXPECT_FALSE(ReadScanMember(state.CurrentImage, 2));
    EXPECT_EQ(ReadPriorityChannel(state.CurrentImage), 0);
    // One scan member left: the scan function falls back to off, as after the dialog.
    EXPECT_EQ(ReadField(state.CurrentImage, fields::ScanMode), "00");
    // An emptied channel shows empty cells, not the "no code" text.
    EXPECT_EQ(Cell(2, col::Decode), "");
}

// Bytes 16 to 23 of the record hold the decode code and then the encode code, four characters
// each. Equal halves show that the encode code was set to the typed decode code.
TEST_F(ChannelCellEditTest, ADecodeCodeOnAChannelWithoutEncodeCodeIsSentToo) {
    EXPECT_EQ(Said(EnterChannelText(form, 1, col::Decode, "D023N")), "");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1).substr(16, 8), "23802380");
    EXPECT_EQ(Cell(1, col::Encode), "D023N");
}

// For each switch the flag byte must change in exactly the listed bit. For the first three
// switches a set bit means off; for power a set bit means high.
TEST_F(ChannelCellEditTest, SwitchCellsToggleTheirFlagOnUsedChannelsOnly) {
    struct Case {
        int column;
        int bit;
        bool setMeansOn;
    };
    const Case cases[] = {{col::BusyLockout, 0, false}, {col::BeatShift, 1, false},
                          {col::Bandwidth, 2, false}, {col::Power, 5, true}};
    for (const Case& c : cases) {
        // FlagsOf gives the flag byte as hex text, so it is read in base 16.
        const int before = std::stoi(FlagsOf(state.CurrentImage, 1), nullptr, 16);
        EXPECT_EQ(Said(ToggleChannelSwitch(form, 1, c.column)), "") << c.column;
        const int after = std::stoi(FlagsOf(state.CurrentImage, 1), nullptr, 16);
        // The XOR of before and after isolates the changed bits. Anything other than the single
        // bit means another flag was touched too.
        EXPECT_EQ(before ^ after, 1 << c.bit) << c.column;
    }
    EXPECT_EQ(Said(ToggleChannelSwitch(form, 1, col::Scan)), "");
    EXPECT_FALSE(ReadScanMember(state.CurrentImage, 1));
    EXPECT_EQ(Cell(1, col::Scan), Msg(kMsgOff));

    const std::string before = state.CurrentImage;
    // Row 3 is empty, so the toggle is refused and the image keeps its earlier state.
    EXPECT_TRUE(Says(Said(ToggleChannelSwitch(form, 3, col::Power)), kMsgChannelEmpty));
    EXPECT_EQ(state.CurrentImage, before);
    // SetChannelSwitch sets a switch to a given state rather than flipping it. Asking for the
    // state a channel already has succeeds without writing anything.
    EXPECT_EQ(Said(SetChannelSwitch(form, 2, col::Bandwidth, true)), "");
    EXPECT_EQ(state.CurrentImage, before);  // already wide: nothing to change
}

// Only the fields set in ChannelChanges are written, and decode is not one of them here. Rows that
// cannot take the change are listed in row order: row 3 because it is empty, row 4 because it has
// no transmit frequency.
TEST_F(ChannelCellEditTest, SetForSelectedChangesOnlyTheTickedFieldsAndListsTheChannelsRefused) {
    ChannelChanges changes;
    changes.encode = "67.0";
    changes.wide = false;
    changes.highPower = false;
    const std::string twoDecode = ReadChannelRecord(state.CurrentImage, 2).substr(16, 4);
    // Rows 1 and 2 are changed; rows 3 and 4 are refused.
    const BulkOutcome outcome = SetForChannels(form, {1, 2, 3, 4}, changes);
    EXPECT_EQ(outcome.changed, 2);
    ASSERT_EQ(outcome.refused.size(), 2u);
    EXPECT_NE(outcome.refused[0].find(FillMessage(state, kMsgChannelEmpty, {"3"})), std::string::npos);
    EXPECT_NE(outcome.refused[1].find(FillMessage(state, kMsgChannelNoTransmit, {"4"})), std::string::npos);
    for (int row : {1, 2}) {
        const std::string record = ReadChannelRecord(state.CurrentImage, row);
        // Bytes 20 to 23 of the record hold the encode code.
        EXPECT_EQ(record.substr(20, 4), "7006") << row;
        // Mask 0x24 covers bit 2 (bandwidth) and bit 5 (power). The value 0x04 means narrow and
        // low power.
        EXPECT_EQ(std::stoi(FlagsOf(state.CurrentImage, row), nullptr, 16) & 0x24, 0x04) << row;
    }
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2).substr(16, 4), twoDecode);
    // Channel 4 was refused as a whole, so its record still holds its fixture values, including
    // its bandwidth and power.
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 4), "00000146FFFFFFFF8508FFFFFF0101FF");
    EXPECT_EQ(form.power.selection, 2);  // channel 4 stays high: mixed
}

// An unreadable code refuses the whole request before any row is written, even though the scan
// change alone could be made. The refusal is listed once, not once per row.
TEST_F(ChannelCellEditTest, SetForSelectedRefusesACodeTheRadioDoesNotOfferWithoutChangingAnything) {
    ChannelChanges changes;
    changes.decode = "xyz";
    changes.scan = true;
    const std::string before = state.CurrentImage;
    const BulkOutcome outcome = SetForChannels(form, {1, 2}, changes);
    EXPECT_EQ(outcome.changed, 0);
    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_TRUE(Says(outcome.refused[0], kMsgNotACode));
    EXPECT_EQ(state.CurrentImage, before);
}

TEST_F(ChannelCellEditTest, FillIsAllOrNothingWithinTheBandAndTheRaster) {
    // The plan as the dialog reads its three edits.
    const auto plan = [](const std::string& first, const std::string& stepKHz, const std::string& offsetMHz) {
        return FillPlan{first, ReadStepKHz(stepKHz), ReadShownFrequency(offsetMHz).value_or(Frequency())};
    };
    struct Case {
        std::string first;
        std::string stepKHz, offsetMHz;
        // A plan that cannot be used at all is refused once. A plan that fails on each row lists
        // every row, which is 3 here.
        int refused;  // rows listed; 0: filled
    };
    const Case cases[] = {
        {"469.9875", "12.5", "0", 1},  // the third row lands on 470.0125, above the band
        {"451.001", "12.5", "0", 3},  // off the raster
        {"451", "12.5", "20", 3},     // transmit 471 MHz outside the band
        {"abc", "12.5", "0", 1},
        {"451", "7", "0", 1},
        {"451", "0", "0", 1},
    };
    // Every refused fill must leave the image untouched, so one copy taken before the loop serves
    // all the cases.
    const std::string before = state.CurrentImage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.stepKHz);
        const BulkOutcome outcome = FillFrequencies(form, {3, 5, 6}, plan(c.first, c.stepKHz, c.offsetMHz));
        EXPECT_EQ(outcome.changed, 0);
        EXPECT_EQ(static_cast<int>(outcome.refused.size()), c.refused);
        EXPECT_EQ(state.CurrentImage, before);
    }

    // The rows get the first frequency plus one step for each row before them, in the order given:
    // 451.0, 451.0125 and 451.025 MHz, each with transmit 5 MHz above.
    const BulkOutcome filled = FillFrequencies(form, {3, 5, 6}, plan("451", "12.5", "5"));
    EXPECT_TRUE(filled.refused.empty());
    EXPECT_EQ(filled.changed, 3);
    const double rx[] = {451.0, 451.0125, 451.025};
    const int rows[] = {3, 5, 6};
    for (int i = 0; i < 3; ++i) {
        const PlanChannel channel = ReadPlanChannel(state.CurrentImage, rows[i]);
        EXPECT_EQ(ShowMHz(channel.rx), FormatMHz(rx[i]));
        ASSERT_TRUE(channel.tx);
        EXPECT_EQ(ShowMHz(*channel.tx), FormatMHz(rx[i] + 5));
    }
    // Simplex over a used channel keeps its codes and switches.
    const std::string codes = ReadChannelRecord(state.CurrentImage, 2).substr(16, 10);
    EXPECT_TRUE(FillFrequencies(form, {2}, plan("455.00625", "6.25", "0")).refused.empty());
    // The first 16 characters hold receive and then transmit. Equal halves show the simplex fill
    // wrote the same frequency to both.
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2).substr(0, 26), "2506504525065045" + codes);
}

// The "nvc446" edition is built without the three fixture channels. The constructor body decodes
// its image into the form, because the base constructor returned before doing so.
class Pmr446CellEditTest : public ChannelCellEditTest {
protected:
    Pmr446CellEditTest() : ChannelCellEditTest("nvc446") { form.DecodeImage(); }
};

// With 6.25 kHz steps from 446.00625 MHz, the 2nd, 4th, 6th and 8th rows fall halfway between
// legal channels, so 4 rows are refused. With 12.5 kHz steps, row 8 gets 446.00625 + 7 × 0.0125 =
// 446.09375 MHz.
TEST_F(Pmr446CellEditTest, FillTakesOnlyTheLegalChannelsOfTheEdition) {
    std::vector<int> rows = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string before = state.CurrentImage;
    // Every other row would fall between two of the eight channels.
    EXPECT_EQ(FillFrequencies(form, rows, {"446.00625", ReadStepKHz("6.25"), {}}).refused.size(), 4u);
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_TRUE(FillFrequencies(form, rows, {"446.00625", ReadStepKHz("12.5"), {}}).refused.empty());
    EXPECT_EQ(Cell(8, col::RxFrequency), "446.09375");
}

// A cell takes what a paste or an import takes: a frequency between the edition's channels
// is refused with the legal choices, where the dialog would put it on channel 1.
TEST_F(Pmr446CellEditTest, ATypedFrequencyBetweenTheChannelsIsRefusedAndAChannelNumberSelectsOne) {
    ASSERT_TRUE(EnterChannelText(form, 1, col::RxFrequency, "446.00625").Stored());
    const std::string before = state.CurrentImage;
    const ChannelOutcome between = EnterChannelText(form, 1, col::RxFrequency, "446.10625");
    EXPECT_TRUE(Says(Said(between), kMsgNotPmrChannel)) << Said(between);
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Cell(1, col::RxFrequency), "446.00625");

    // A small whole number is taken as a channel number of the edition. Channel 5 is 446.00625 + 4
    // × 0.0125 = 446.05625 MHz, stored with a note that says so.
    const ChannelOutcome number = EnterChannelText(form, 1, col::RxFrequency, "5");
    EXPECT_TRUE(number.Stored());
    EXPECT_TRUE(Says(Said(number), kMsgStoredAs)) << Said(number);
    EXPECT_EQ(Cell(1, col::RxFrequency), "446.05625");
}

// MoveChannelBlock(form, first, last, target) moves rows first to last. The rows between shift
// over by the block's length. Going down, the block ends at the target row; going up, it starts
// there. Scan membership and the priority channel travel with their records.
TEST_F(ChannelCellEditTest, ABlockDraggedElsewhereKeepsScanMembershipAndPriority) {
    const std::string one = ReadChannelRecord(state.CurrentImage, 1), two = ReadChannelRecord(state.CurrentImage, 2);
    const std::string four = ReadChannelRecord(state.CurrentImage, 4);
    // Rows 1 and 2 are dropped at row 5. Old rows 3 to 5 move up to rows 1 to 3, and the block
    // lands on rows 4 and 5.
    ASSERT_TRUE(MoveChannelBlock(form, 1, 2, 5));
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 4), one);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 5), two);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2), four);
    EXPECT_TRUE(ReadScanMember(state.CurrentImage, 4));
    EXPECT_TRUE(ReadScanMember(state.CurrentImage, 5));
    EXPECT_FALSE(ReadScanMember(state.CurrentImage, 1));
    EXPECT_EQ(ReadPriorityChannel(state.CurrentImage), 5);

    // Moving the block back to row 1 restores the first layout, and the priority goes back to
    // channel 2.
    ASSERT_TRUE(MoveChannelBlock(form, 4, 5, 1));
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 1), one);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 4), four);
    EXPECT_EQ(ReadPriorityChannel(state.CurrentImage), 2);
    const std::string before = state.CurrentImage;
    // A target inside the block and a target past channel 16 are both refused, and the image is
    // unchanged.
    EXPECT_FALSE(MoveChannelBlock(form, 1, 2, 2));
    EXPECT_FALSE(MoveChannelBlock(form, 15, 16, 17));
    EXPECT_EQ(state.CurrentImage, before);
}

// DuplicateChannels maps each channel that has twins to its twins in ascending order, not counting
// itself. Channels without a twin have no entry.
TEST_F(ChannelCellEditTest, TwinChannelsAreThoseWithTheSameReceiveFrequencyAndDecodeCode) {
    EXPECT_TRUE(DuplicateChannels(state.CurrentImage).empty());
    WriteChannelRecord(state.CurrentImage, 7, ReadChannelRecord(state.CurrentImage, 1));
    WriteChannelRecord(state.CurrentImage, 9, ReadChannelRecord(state.CurrentImage, 1));
    // Same frequency as channel 2, another decode code: no twin.
    WriteChannelRecord(state.CurrentImage, 10, "00500046FFFFFFFF8508FFFFFF0101FF");
    const auto twins = DuplicateChannels(state.CurrentImage);
    EXPECT_EQ(twins.size(), 3u);
    EXPECT_EQ(twins.at(1), (std::vector<int>{7, 9}));
    EXPECT_EQ(twins.at(9), (std::vector<int>{1, 7}));
    EXPECT_EQ(twins.count(10), 0u);
}

TEST_F(ChannelCellEditTest, TabTextFromASpreadsheetReadsAsTheCopiedChannels) {
    // Channels 1, 2 and 4 are copied as CSV text with a header line, then turned into
    // tab-separated text.
    const std::string csv = CopyChannels(state.CurrentImage, {1, 2, 4});
    const std::string tabs = CsvAsTabText(csv);
    EXPECT_EQ(tabs.rfind("Location\tName\tFrequency\t", 0), 0u);
    EXPECT_EQ(tabs.find(','), std::string::npos);
    // Reduces each read row to its receive frequency and its two codes, so CSV and tab text can be
    // compared row for row.
    const auto channels = [](const std::string& text) {
        std::vector<std::string> rows;
        for (const ChannelCsvRow& row : ReadChannelCsv(text).rows)
            rows.push_back(ShowMHz(row.channel.rx) + FormatSquelchCode(row.channel.decode) + FormatSquelchCode(row.channel.encode));
        return rows;
    };
    const std::vector<std::string> copied = channels(csv);
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(channels(tabs), copied);
    // Cells copied without the header line, CR LF line ends as spreadsheets write them.
    std::string body = tabs.substr(tabs.find('\n') + 1), crlf;
    for (char c : body) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(channels(crlf), copied);
}

}  // namespace
}  // namespace nvc

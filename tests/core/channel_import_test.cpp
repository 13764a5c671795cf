/*
 * Tests that CSV channel plans go into the image through the same rules as the channel dialog.
 * Each test builds an AppState for one edition and calls Import, which decodes a fresh
 * MainFormModel over the state's image and hands the parsed rows to ImportChannelRows. Because
 * Import takes the state by reference, imports in one test build on each other's results in
 * CurrentImage. The tests check the returned outcome (verified, taken, skipped and the notes
 * rendered by English) and then the image itself, often byte for byte against an image built by
 * hand or against an earlier one.
 */
#include "core/editor/channel_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/app/edition.h"
#include "core/app/number_text.h"
#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "core/editor/plan_placement.h"
#include "editor_fixture.h"
#include "english_text.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::English;
using testing::With;

constexpr const char* kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment\n";

// Imports the CSV text into the state's image through a freshly decoded main form.
ImportOutcome Import(AppState& state, const std::string& text) {
    // A new form is decoded on each call so it reads the image as it stands now, including what an
    // earlier import into the same state wrote.
    MainFormModel form(state);
    form.DecodeImage();
    return ImportChannelRows(form, ReadChannelCsv(text));
}

// Frequencies are offsets from the edition's lower band limit so one plan serves the non-PMR
// editions; with lower 450.0 the offset 2.0125 is formatted by "%.6f" as "452.012500". The rows
// cover simplex, both duplex signs, a split, transmit off, cross modes, the skip flag and
// locations out of order.
std::string Csv(double lower) {
    auto mhz = [lower](double offset) { return FormatDouble("%.6f", lower + offset); };
    return std::string(kHeader) +
           "1,," + mhz(1.0) + ",,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,High,\n"
           "2,," + mhz(2.0125) + ",+,0.500000,Tone,100.0,88.5,023,NN,023,Tone->Tone,NFM,,S,Low,\n"
           "4,," + mhz(3.005) + ",-,1.000000,TSQL,88.5,67.0,023,NN,023,Tone->Tone,FM,,,Low,\n"
           "5,," + mhz(4.0) + ",split," + mhz(5.5) + ",DTCS,88.5,88.5,754,RN,023,Tone->Tone,NFM,,,High,\n"
           "9,," + mhz(5.0) + ",off,0,Cross,88.5,88.5,023,NN,172,->DTCS,FM,,,High,\n"
           "16,," + mhz(6.0) + ",,0,Cross,77.0,250.3,023,NN,023,Tone->Tone,FM,,S,High,\n"
           "12,," + mhz(7.0) + ",,0,Cross,88.5,94.8,245,NN,023,DTCS->Tone,NFM,,,Low,\n";
}

// Uses only frequencies from the PMR446 channel list, because those editions take nothing else.
const std::string kPmrCsv = std::string(kHeader) +
                            "1,,446.006250,,0,TSQL,88.5,88.5,023,NN,023,Tone->Tone,NFM,,,Low,\n"
                            "3,,446.031250,,0,DTCS,88.5,88.5,023,NR,023,Tone->Tone,NFM,,S,Low,\n"
                            "8,,446.093750,off,0,Cross,88.5,88.5,023,NN,023,->Tone,NFM,,,Low,\n";

// Export -> import leaves every edition's image byte for byte as it was, and the same
// plan imported into a new image gives that image again.
TEST(ChannelImportTest, ExportThenImportGivesTheSameImageInEveryEdition) {
    // Editions fills count with the number of entries in the returned array.
    size_t count = 0;
    const Edition* editions = Editions(&count);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(editions[i].key);
        AppState state = EditionState(editions[i].key);
        const std::string fresh = state.CurrentImage;
        // PMR446 editions get the fixed-channel plan; the others get the plan built from their
        // lower limit.
        const ImportOutcome built = Import(state, editions[i].pmr446 ? kPmrCsv : Csv(state.BandLowerLimit));
        ASSERT_TRUE(built.verified);
        // On failure, the first note is printed to show why a row was refused.
        ASSERT_EQ(built.skipped, 0) << English(built).front();
        const std::string image = state.CurrentImage;
        // The import has to change the image, or the round trip below would compare an image with
        // itself and prove nothing.
        ASSERT_NE(image, fresh);

        // Exporting the channels in use and importing them onto the same image must change
        // nothing.
        const std::string exported = WriteChannelCsv(ReadUsedChannels(image));
        const ImportOutcome again = Import(state, exported);
        EXPECT_TRUE(again.verified);
        EXPECT_EQ(state.CurrentImage, image);

        // Importing the export into a fresh image gives the same image again, and exporting that
        // gives the same text, so the CSV carries everything the import writes.
        state.CurrentImage = fresh;
        Import(state, exported);
        EXPECT_EQ(state.CurrentImage, image);
        EXPECT_EQ(WriteChannelCsv(ReadUsedChannels(state.CurrentImage)), exported);
    }
}

// Split, cross-tone and DQT rows of a hand-made file, checked byte by byte.
TEST(ChannelImportTest, HandMadeRowsGiveTheseRecords) {
    AppState state = EditionState("q-ax1");  // 450-470 MHz
    const std::string before = state.CurrentImage;
    const ImportOutcome outcome = Import(state, std::string(kHeader) +
                                                    "1,,451.000000,split,461.500000,Tone,100.0,88.5,023,NN,023,,NFM,,S,Low,\n"
                                                    "2,,452.012500,+,5.000000,Cross,88.5,77.0,754,RN,023,DTCS->Tone,FM,,,High,\n"
                                                    "3,,453.005000,-,1.000000,DTCS,88.5,88.5,023,NN,023,,NFM,,,Low,\n");
    ASSERT_TRUE(outcome.verified);
    // The expected image is the fresh one with only three records and two scan members written.
    // Row 1 carries the S flag and stays out of the scan list; rows 2 and 3 do not and join it.
    // Comparing the whole image shows that nothing else was touched.
    std::string expected = before;
    WriteChannelRecord(expected, 1, "0000104500001546FFFF0010DF0101FF");
    WriteChannelRecord(expected, 2, "50122045501270457007" "54C7" "FB0101FF");
    WriteChannelRecord(expected, 3, "000530450005204523802380DF0000FF");
    WriteScanMember(expected, 2, true);
    WriteScanMember(expected, 3, true);
    EXPECT_EQ(state.CurrentImage, expected);
    EXPECT_EQ(English(outcome), (std::vector<std::string>{"line 2: channel 1 taken", "line 3: channel 2 taken",
                                                        "line 4: channel 3 taken"}));
}

// Each of the first six rows meets one refusal: out of band, a split outside the band, a tone not
// offered, a DCS code not offered, AM mode, and a channel beyond 16. Only the last row is taken,
// with snapped frequencies and a 1W power level.
TEST(ChannelImportTest, RowsTheRadioCannotHoldAreSkippedAndAdjustmentsReported) {
    AppState state = EditionState("q-ax1");
    const std::string before = state.CurrentImage;
    const ImportOutcome outcome = Import(state, std::string(kHeader) +
                                                    "1,,146.520000,,0,,88.5,88.5,023,NN,023,,FM,,,High,\n"
                                                    "2,,455.000000,split,146.000000,,88.5,88.5,023,NN,023,,FM,,,High,\n"
                                                    "3,,455.000000,,0,Tone,69.3,88.5,023,NN,023,,FM,,,High,\n"
                                                    "4,,455.000000,,0,DTCS,88.5,88.5,017,NN,023,,FM,,,High,\n"
                                                    "5,,455.000000,,0,,88.5,88.5,023,NN,023,,AM,,,High,\n"
                                                    "17,,455.000000,,0,,88.5,88.5,023,NN,023,,FM,,,High,\n"
                                                    "6,,455.003000,,0,,88.5,88.5,023,NN,023,,FM,,S,1W,\n");
    // Skipped rows do not stop the outcome from being verified.
    EXPECT_TRUE(outcome.verified);
    EXPECT_EQ(outcome.taken, 1);
    EXPECT_EQ(outcome.skipped, 6);
    // The power summary comes first, then one note per row in file order, then the settings that
    // changed as a result.
    EXPECT_EQ(English(outcome),
              (std::vector<std::string>{
                  "power: 1 row of 1W taken as low",
                  "line 2: skipped, channel 1 keeps what it had: receive 146.52000 MHz lies outside the band 450-470 MHz",
                  "line 3: skipped, channel 2 keeps what it had: split across bands: transmit 146.00000 MHz lies "
                  "outside the band 450-470 MHz",
                  "line 4: skipped, channel 3 keeps what it had: tone 69.3 Hz is not one this radio offers",
                  "line 5: skipped, channel 4 keeps what it had: DCS code D017N is not one this radio offers",
                  "line 6: skipped, channel 5 keeps what it had: Mode \"AM\" is neither FM nor NFM",
                  "line 7: skipped: channel 17: this radio has channels 1 to 16",
                  "line 8: channel 6 taken; receive 455.00300 stored as 455.00000; "
                  "transmit 455.00300 stored as 455.00000",
                  "also changed: power: per channel -> all low",
              }));
    EXPECT_EQ(ShowMHz(ReadPlanChannel(state.CurrentImage, 6).rx), "455.00000");
    // Refused rows leave their channels as the fresh image had them, which is empty.
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, n).empty) << n;
}

// A row without a frequency empties its channel through the dialog's rules: the scan list
// loses it, and with fewer than two members the scan settings fall back, which is reported.
TEST(ChannelImportTest, AnEmptyRowClearsItsChannelAndReportsFollowingSettings) {
    AppState state = EditionState("q-ax1");
    // Both rows lack the S flag, so channels 1 and 2 both end up in the scan list.
    Import(state, std::string(kHeader) + "1,,451.0,,0,,,,,,,,FM,,,High,\n2,,452.0,,0,,,,,,,,FM,,,High,\n");
    // Scan mode and priority channel are written straight into the image; the next Import decodes
    // them into its form.
    WriteField(state.CurrentImage, fields::ScanMode, "02");
    WriteField(state.CurrentImage, fields::PriorityChannel, "02");
    // Clearing channel 2 leaves one scan member, so scan mode and priority channel fall back; the
    // fallback is reported as "also changed".
    const ImportOutcome outcome = Import(state, std::string(kHeader) + "2,,,,,,,,,,,,,,,,\n");
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 2).empty);
    EXPECT_EQ(English(outcome),
              (std::vector<std::string>{"line 2: channel 2 cleared", "also changed: scan mode: carrier-operated -> off",
                                        "also changed: priority channel: 2 -> none"}));
}

// A current 16-channel PMR446 plan: the eight channels of this edition are taken, the
// eight it cannot hold are refused with the legal choices and keep what they had, instead
// of all landing on 446.00625.
TEST(ChannelImportTest, PmrChannelsNineToSixteenAreRefusedAndKeepWhatTheyHad) {
    AppState state = EditionState("nvc446");
    // Channel 12 is given content first, so the test can show that a refused row leaves it byte
    // for byte as it was.
    Import(state, std::string(kHeader) + "12,,446.093750,,0,,,,,,,,NFM,,,Low,\n");
    const std::string channel12 = ReadChannelRecord(state.CurrentImage, 12);
    const ImportOutcome outcome = Import(state, testing::PlanFixture("pmr446-16.csv"));
    EXPECT_TRUE(outcome.verified);
    EXPECT_EQ(outcome.taken, 8);
    EXPECT_EQ(outcome.skipped, 8);
    ASSERT_GE(English(outcome).size(), 16u);
    EXPECT_EQ(English(outcome)[7], "line 9: channel 8 taken");
    EXPECT_EQ(English(outcome)[8],
              "line 10: skipped, channel 9 keeps what it had: receive 446.10625 MHz is not one of this radio's "
              "channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375");
    EXPECT_EQ(English(outcome)[11].rfind("line 13: skipped, channel 12 keeps what it had: receive 446.14375 MHz", 0), 0u);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(ShowMHz(ReadPlanChannel(state.CurrentImage, n).rx), FormatMHz(PmrChannelTable()[n - 1])) << n;
    // Of channels 9 to 16, only channel 12 keeps content, and that content is the one imported
    // earlier.
    for (int n = 9; n <= 16; ++n) EXPECT_EQ(ReadPlanChannel(state.CurrentImage, n).empty, n != 12) << n;
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 12), channel12);
}

// Within half a raster step of a channel a frequency is snapped onto it and noted; a
// transmit frequency outside the band is "split across bands" only when another band holds it.
TEST(ChannelImportTest, SnappingWithinAChannelIsANoteAndOnlyAnotherBandIsASplit) {
    AppState pmr = EditionState("nvc446");
    // 446.0312 lies within half a raster step of 446.03125 and is snapped; 446.0400 is not near a
    // channel and is refused; a split onto 446.0125 is refused on its transmit side.
    const ImportOutcome snapped = Import(pmr, std::string(kHeader) +
                                                  "3,,446.0312,,0,,,,,,,,NFM,,,Low,\n"
                                                  "4,,446.0400,,0,,,,,,,,NFM,,,Low,\n"
                                                  "5,,446.05625,split,446.0125,,,,,,,,NFM,,,Low,\n");
    EXPECT_EQ(English(snapped),
              (std::vector<std::string>{
                  "line 2: channel 3 taken; receive 446.03120 stored as 446.03125; transmit 446.03120 stored as 446.03125",
                  "line 3: skipped, channel 4 keeps what it had: receive 446.04000 MHz is not one of this radio's "
                  "channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375",
                  "line 4: skipped, channel 5 keeps what it had: transmit 446.01250 MHz is not one of this radio's "
                  "channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375",
                  "also changed: power: per channel -> all low"}));
    // The snapped values reach the record's frequency bytes, not only the notes.
    EXPECT_EQ(ReadChannelRecord(pmr.CurrentImage, 3).substr(0, 16), "2531604425316044");

    AppState uhf = EditionState("q-ax1");  // bands 136, 146, 400 and 450 MHz
    // The +5 offset from 469.8 gives transmit 474.8, which none of this edition's bands holds, so
    // the refusal does not say "split across bands".
    const ImportOutcome repeater = Import(uhf, std::string(kHeader) + "1,,469.800000,+,5.000000,,,,,,,,FM,,,High,\n");
    EXPECT_EQ(English(repeater), (std::vector<std::string>{"line 2: skipped, channel 1 keeps what it had: transmit "
                                                         "474.80000 MHz lies outside the band 450-470 MHz"}));
    // 360 MHz is a band of the six-band edition only.
    const std::string link = std::string(kHeader) + "1,,451.000000,split,360.000000,,,,,,,,FM,,,High,\n";
    EXPECT_EQ(English(Import(uhf, link)), (std::vector<std::string>{"line 2: skipped, channel 1 keeps what it had: transmit "
                                                                  "360.00000 MHz lies outside the band 450-470 MHz"}));
    // This edition has a band that holds 360 MHz, so the same row is refused as a split across
    // bands.
    AppState sixBands = EditionState("nvc18");
    EXPECT_EQ(English(Import(sixBands, link)),
              (std::vector<std::string>{"line 2: skipped, channel 1 keeps what it had: split across bands: transmit "
                                        "360.00000 MHz lies outside the band 450-470 MHz"}));
}

// Power levels of other radios are one line for the whole import, counted over the rows
// taken, so that the notes on frequencies stand out row by row.
TEST(ChannelImportTest, PowerLevelsOfOtherRadiosAreFoldedIntoOneLine) {
    AppState state = EditionState("q-ax1");
    MainFormModel form(state);
    form.DecodeImage();
    std::set<int> rows;
    // Twenty-three rows are placed, but only sixteen channels exist, so seven rows are skipped.
    for (int row = 18; row <= 40; ++row) rows.insert(row);
    const ImportOutcome outcome =
        ImportChannelRows(form, PlaceRows(ReadChannelPlan(testing::PlanFixture("event-40.csv")), {rows, 1}));
    EXPECT_EQ(outcome.taken, 16);
    EXPECT_EQ(outcome.skipped, 7);
    const std::vector<std::string> lines = English(outcome);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "power: 2 rows of 1W taken as low; 14 rows of 4W taken as high");
    EXPECT_EQ(lines[1], "line 19: channel 1 taken");
    // The two searches agree only when both return npos, so no line after the summary may mention
    // power.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("power"), lines[i].find("also changed: power")) << lines[i];
}

// With typed codes allowed, a receive-only channel with a code outside the list is entered
// twice into the same bytes: leaving the decode combo gives the unused encode field nothing.
class IllegalCodeImportTest : public testing::ScratchDir {};

TEST_F(IllegalCodeImportTest, TheSamePlanImportedTwiceGivesTheSameBytes) {
    // The scratch directory becomes the program folder: the catalogue is copied in, and system.ini
    // allows codes outside the radio's list, such as 69.3 Hz, which is refused by default.
    std::filesystem::copy_file(NVC_SOURCE_DIR "/res/language.sys", Path("language.sys"));
    WriteBytes("system.ini", "[option]\nallow_illegal_qtdqt=yes\n");
    AppState state = EditionState("q-ax1");
    state.ProgramDir = dir_.string();
    const std::string plan = std::string(kHeader) +
                             "1,,451.000000,off,0,Cross,88.5,69.3,023,NN,023,->Tone,FM,,,High,\n"
                             "2,,452.000000,,0,TSQL,88.5,69.3,023,NN,023,,FM,,,High,\n";
    const ImportOutcome first = Import(state, plan);
    ASSERT_EQ(first.taken, 2) << English(first).front();
    const std::string once = state.CurrentImage;
    // Channel 1 receives only, so its encode half stays unfilled even though the decode code was
    // set. Channel 2 uses TSQL and gets the same code in both halves.
    EXPECT_EQ(ReadChannelRecord(once, 1).substr(16, 8), "9306FFFF");
    EXPECT_EQ(ReadChannelRecord(once, 2).substr(16, 8), "93069306");
    // A second import of the same plan must give identical bytes; leaving the encode field
    // unfilled on receive-only channels keeps it that way.
    const ImportOutcome second = Import(state, plan);
    EXPECT_TRUE(second.verified);
    EXPECT_EQ(state.CurrentImage, once);
}

}  // namespace
}  // namespace nvc

// nvc11-cli export, import, sheet and diff run as programs on temporary files: a plan
// moved from one file to another through CSV, the report of an import, a CSV that cannot
// be used, the sheet as PDF, and the differences between two files or a radio and a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"
#include "core/image/squelch_code.h"
#include "core/editor/plan_channel.h"
#include "cli_fixture.h"

namespace nvc {
namespace {

using e2e::CliRun;
using e2e::kBin;
using e2e::Slurp;

class CliChannelPlansTest : public e2e::CliTest {
protected:
    CliChannelPlansTest() : CliTest("nvc-cli-plans-") {}

    // A q-ax1 parameter file (450-470 MHz), channel 3 at 460.0 / 465.0 MHz with D023N both
    // ways and channel 7 at 451.00625 MHz receiving only, both scanned.
    std::string PutFile(const std::string& name) {
        // Returns the image it saved so a test can compare a file's bytes with it later.
        std::string image;
        BuildDefaultImage(state_, image);
        WriteChannelRecord(image, 3, "000000460000504623802380FB0101FF");
        WriteChannelRecord(image, 7, "25061045FFFFFFFF8508FFFFDF0101FF");
        WriteScanMember(image, 3, true);
        WriteScanMember(image, 7, true);
        EXPECT_GE(SaveParameterFile(File(name), image), 0);
        return image;
    }
    // Gives an import target that holds only the edition's default image, and returns that image
    // for comparison.
    std::string Blank(const std::string& name) {
        std::string image;
        BuildDefaultImage(state_, image);
        EXPECT_GE(SaveParameterFile(File(name), image), 0);
        return image;
    }
};

TEST_F(CliChannelPlansTest, APlanMovesThroughCsvIntoAnotherFile) {
    const std::string source = PutFile("a.dat");
    const CliRun exported = Cli("export --edition q-ax1 --csv " + File("plan.csv") + " " + File("a.dat"));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Channel 3 comes out as 460 MHz with a + shift of 5 MHz (465 - 460) and DTCS signalling.
    EXPECT_NE(Slurp(File("plan.csv")).find("3,,460.000000,+,5.000000,DTCS,"), std::string::npos);

    Blank("b.dat");
    const CliRun imported = Cli("import --edition q-ax1 " + File("b.dat") + " " + File("plan.csv"));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.lines, (std::vector<std::string>{"line 2: channel 3 taken", "line 3: channel 7 taken",
                                                        "2 taken, 0 skipped"}));
    // The round trip is byte-exact: export and then import into a blank image rebuild the source
    // file.
    EXPECT_EQ(Slurp(File("b.dat")), source);

    const CliRun same = Cli("diff --edition q-ax1 " + File("a.dat") + " " + File("b.dat"));
    // Identical files give exit 0 and no output.
    EXPECT_EQ(same.exitCode, 0) << same.out;
    EXPECT_TRUE(same.out.empty());
}

TEST_F(CliChannelPlansTest, ExportWithoutOutputPrintsTheCsv) {
    PutFile("a.dat");
    const CliRun run = Cli("export --edition q-ax1 " + File("a.dat"));
    ASSERT_EQ(run.exitCode, 0);
    // One header line and one row for each of the two channels.
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0].rfind("Location,Name,Frequency,Duplex,Offset,Tone,", 0), 0u);
    // Channel 7 only receives, so its duplex is off.
    EXPECT_EQ(run.lines[2].rfind("7,,451.006250,off,", 0), 0u);
}

TEST_F(CliChannelPlansTest, ACsvThatCannotBeUsedChangesNothing) {
    const std::string image = PutFile("a.dat");
    const struct {
        std::string content;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {"Location,Name\n1,x\n", "no Frequency column"},
        {std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), "not a CSV file"},
    };
    for (const auto& c : cases) {
        std::ofstream(File("bad.csv"), std::ios::binary) << c.content;
        const CliRun run = Cli("import --edition q-ax1 " + File("a.dat") + " " + File("bad.csv"));
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(Slurp(File("a.dat")), image);
    }
    // A CSV path that does not exist also fails with 1 and leaves the file alone.
    const CliRun missing = Cli("import --edition q-ax1 " + File("a.dat") + " " + File("none.csv"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(Slurp(File("a.dat")), image);
}

// Exit 0 when every row was taken, 3 when some were skipped (the file saved with the rows
// taken), 1 when none was (the file untouched); plans as people write them.
TEST_F(CliChannelPlansTest, ImportExitsZeroThreeOrOneAsRowsAreTakenOrSkipped) {
    const std::string fixtures = std::string(NVC_SOURCE_DIR) + "/tests/fixtures/plans/";
    // A copy of the state switched to the nvc446 edition, so a blank image for that edition can be
    // built.
    AppState pmr = state_;
    pmr.EditionKey = "nvc446";
    std::string blankPmr;
    BuildDefaultImage(pmr, blankPmr);
    // Each import starts from the given blank image, so results from earlier imports never carry
    // over.
    const auto importInto = [&](const std::string& edition, const std::string& blank, const std::string& plan) {
        EXPECT_GE(SaveParameterFile(File("x.dat"), blank), 0);
        return Cli("import --edition " + edition + " " + File("x.dat") + " " + fixtures + plan);
    };

    const CliRun pmr16 = importInto("nvc446", blankPmr, "pmr446-16.csv");
    EXPECT_EQ(pmr16.exitCode, 3) << pmr16.err;
    ASSERT_GE(pmr16.lines.size(), 17u);
    EXPECT_EQ(pmr16.lines[8], "line 10: skipped, channel 9 keeps what it had: receive 446.10625 MHz is not one of "
                              "this radio's channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375");
    EXPECT_EQ(pmr16.lines.back(), "8 taken, 8 skipped");
    const std::string saved = Slurp(File("x.dat"));
    EXPECT_NE(saved, blankPmr);
    EXPECT_EQ(ReadChannelRecord(saved, 8).substr(0, 8), "75936044");
    // A skipped channel stays empty: 32 hex F's.
    EXPECT_EQ(ReadChannelRecord(saved, 9), std::string(32, 'F'));

    const CliRun german = importInto("nvc446", blankPmr, "german-excel.csv");
    EXPECT_EQ(german.exitCode, 3) << german.err;
    // For this file the report starts with how the text was read, then how the power values were
    // mapped, then one line for each row.
    EXPECT_EQ(german.lines.front(), "read as semicolon-separated text (decimal comma or point)");
    EXPECT_EQ(german.lines[1], "power: 2 rows of 0,5W taken as low");
    EXPECT_EQ(german.lines[2], "line 2: channel 1 taken");
    EXPECT_EQ(german.lines.back(), "4 taken, 1 skipped");

    std::string blankUhf;
    BuildDefaultImage(state_, blankUhf);
    for (const char* plan : {"libreoffice-copy.tsv", "stray-quote.csv"}) {
        const CliRun run = importInto("q-ax1", blankUhf, plan);
        EXPECT_EQ(run.exitCode, 0) << plan << "\n" << run.out << run.err;
        EXPECT_NE(Slurp(File("x.dat")), blankUhf) << plan;
    }

    // Nothing taken: every row refused, or a header without rows.
    std::ofstream(File("upper.csv")) << "Location,Frequency\n9,446.10625\n10,446.11875\n";
    ASSERT_GE(SaveParameterFile(File("x.dat"), blankPmr), 0);
    const CliRun none = Cli("import --edition nvc446 " + File("x.dat") + " " + File("upper.csv"));
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no row was taken; " + File("x.dat") + " is left as it was"), std::string::npos) << none.err;
    // A header with no rows is also "nothing taken". x.dat must still equal the blank image after
    // both refusals.
    std::ofstream(File("header.csv")) << "Location,Frequency\n";
    EXPECT_EQ(Cli("import --edition nvc446 " + File("x.dat") + " " + File("header.csv")).exitCode, 1);
    EXPECT_EQ(Slurp(File("x.dat")), blankPmr);

    const CliRun help = Cli("import --help");
    EXPECT_NE(help.out.find("Exit code 0: every row was taken; 3: some rows were skipped"), std::string::npos);
}

// A 40-row plan: the rows the user wants go to the channels the user picks; without a
// choice, by Location; a choice that cannot be met changes nothing.
TEST_F(CliChannelPlansTest, ImportPlacesTheChosenRowsFromTheChosenChannel) {
    const std::string plan = std::string(NVC_SOURCE_DIR) + "/tests/fixtures/plans/event-40.csv";
    const std::string blank = Blank("x.dat");
    const CliRun siteB = Cli("import --edition q-ax1 --rows 20-27 --to 1 " + File("x.dat") + " " + plan);
    ASSERT_EQ(siteB.exitCode, 0) << siteB.out << siteB.err;
    ASSERT_GE(siteB.lines.size(), 3u);
    EXPECT_EQ(siteB.lines[0], "power: 8 rows of 4W taken as high");
    EXPECT_EQ(siteB.lines[1], "line 21: channel 1 taken");
    EXPECT_EQ(siteB.lines.back(), "8 taken, 0 skipped");
    std::string image = Slurp(File("x.dat"));
    // Channel n receives 461.0375 + 0.025 × (n - 1) MHz, so channel 8 ends at 461.2125.
    for (int n = 1; n <= 8; ++n) EXPECT_NEAR(ReadPlanChannel(image, n).rx.MHz(), 461.0375 + 0.025 * (n - 1), 1e-9) << n;
    EXPECT_EQ(FormatSquelchCode(ReadPlanChannel(image, 8).decode), "88.5");
    EXPECT_TRUE(ReadPlanChannel(image, 9).empty);

    ASSERT_GE(SaveParameterFile(File("x.dat"), blank), 0);
    const CliRun tail = Cli("import --edition q-ax1 --rows 14-16,19-20 --to 13 " + File("x.dat") + " " + plan);
    EXPECT_EQ(tail.exitCode, 3);
    EXPECT_NE(std::find(tail.lines.begin(), tail.lines.end(), "line 21: skipped: channel 17: this radio has channels 1 to 16"),
              tail.lines.end())
        << tail.out;
    // Channel 16 holds row 19, the last row that fits.
    EXPECT_NEAR(ReadPlanChannel(Slurp(File("x.dat")), 16).rx.MHz(), 451.4125, 1e-9);

    ASSERT_GE(SaveParameterFile(File("x.dat"), blank), 0);
    const CliRun byLocation = Cli("import --edition q-ax1 " + File("x.dat") + " " + plan);
    EXPECT_EQ(byLocation.exitCode, 3);
    // Placed by Location, only 16 of the 40 rows fit this radio's 16 channels.
    EXPECT_EQ(byLocation.lines.back(), "16 taken, 24 skipped");
    const CliRun noneThere = Cli("import --edition q-ax1 --rows 20-27 " + File("x.dat") + " " + plan);
    // The chosen rows, placed by their own Location, give no row that can be taken, so the exit
    // code is 1 and nothing is saved.
    EXPECT_EQ(noneThere.exitCode, 1);

    // The refusals below are checked against the file as it stands now, after the imports above.
    image = Slurp(File("x.dat"));
    const struct {
        std::string options;
        int exitCode;
        std::string error;
    } refused[] = {
        {"--to 0", 2, "--to 0: a channel from 1 to 16"},
        {"--to 17", 2, "--to 17: a channel from 1 to 16"},
        {"--rows 5-3", 2, "--rows 5-3: rows such as 3-10,14"},
        {"--rows 2,", 2, "--rows 2,: rows such as 3-10,14"},
        {"--rows x", 2, "--rows x: rows such as 3-10,14"},
        {"--rows 39-41 --to 1", 1, "has 40 rows; nothing imported"},
    };
    for (const auto& c : refused) {
        const CliRun run = Cli("import --edition q-ax1 " + c.options + " " + File("x.dat") + " " + plan);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.options;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.options << ": " << run.err;
        EXPECT_EQ(Slurp(File("x.dat")), image) << c.options;
    }
}

// A plan numbered from 0 says so and how to place it; placed from channel 1 no row is lost.
TEST_F(CliChannelPlansTest, APlanNumberedFromZeroGetsANoteAndGoesFromChannelOne) {
    const std::string plan = std::string(NVC_SOURCE_DIR) + "/tests/fixtures/plans/zero-numbered.csv";
    const std::string blank = Blank("x.dat");
    const CliRun byLocation = Cli("import --edition q-ax1 " + File("x.dat") + " " + plan);
    EXPECT_EQ(byLocation.exitCode, 3);
    ASSERT_GE(byLocation.lines.size(), 2u);
    // The note explains the offset of one and points to --to 1.
    EXPECT_EQ(byLocation.lines[0], "note: this plan numbers its channels from 0, this radio from 1: placed by Location, its "
                                   "row for channel 0 has no channel here; --to 1 places its rows in file order from "
                                   "channel 1");
    // By Location, the row for channel 0 cannot be placed and is skipped.
    EXPECT_EQ(byLocation.lines[1], "line 2: skipped: channel 0: this radio has channels 1 to 16");

    ASSERT_GE(SaveParameterFile(File("x.dat"), blank), 0);
    // Rows 1 to 7 in file order fill channels 1 to 7. No row is lost and no note is printed.
    const CliRun fromOne = Cli("import --edition q-ax1 --rows 1-7 --to 1 " + File("x.dat") + " " + plan);
    EXPECT_EQ(fromOne.exitCode, 0) << fromOne.out;
    EXPECT_EQ(fromOne.out.find("note:"), std::string::npos);
    const std::string image = Slurp(File("x.dat"));
    EXPECT_NEAR(ReadPlanChannel(image, 1).rx.MHz(), 462.5625, 1e-9);
    const PlanChannel repeater = ReadPlanChannel(image, 6);
    EXPECT_NEAR(repeater.tx->MHz(), 467.55, 1e-9);
    EXPECT_EQ(FormatSquelchCode(repeater.decode), "141.3");
}

// Another programmer's layout, its offsets and tones read by their meaning; a column it
// cannot read refuses the file as a whole.
TEST_F(CliChannelPlansTest, AnotherLayoutIsReadByMeaningOrRefusedWhole) {
    const std::string plan = std::string(NVC_SOURCE_DIR) + "/tests/fixtures/plans/tone-columns.csv";
    // The VHF target is made by the program itself for the 136 band, and its untouched bytes are
    // kept for the refusal check further down.
    ASSERT_EQ(Cli("new --edition q-ax1 --band 136 " + File("vhf.dat")).exitCode, 0);
    const std::string blank = Slurp(File("vhf.dat"));
    const CliRun run = Cli("import --edition q-ax1 " + File("vhf.dat") + " " + plan);
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    // The first report line names the foreign columns that were mapped by their meaning.
    EXPECT_EQ(run.lines.front(), "columns Offset, OffsetDir, RxTone, TxTone read by their meaning");
    // A frequency outside 136-150 MHz leaves the channel as it was.
    EXPECT_EQ(run.lines[4], "line 5: skipped, channel 4 keeps what it had: receive 156.80000 MHz lies outside the band "
                            "136-150 MHz");
    const std::string image = Slurp(File("vhf.dat"));
    EXPECT_EQ(ReadChannelRecord(image, 1).substr(0, 24), "000056140000501485088508");  // 145.6 / 145.0, 88.5 both ways
    EXPECT_EQ(ReadChannelRecord(image, 6).substr(0, 24), "0025601400256614" "11C4" "5487");  // D411I / D754N

    // The Tone Mode column holds a value this program cannot map, so the whole file is refused,
    // not just that row.
    std::ofstream(File("more.csv")) << "Name,Frequency,Offset,OffsetDir,Mode,Power,RxTone,TxTone,Tone Mode,Bank\n"
                                       "R0,145.600000,0.600000,-,FM,High,88.5,88.5,TSQL,A\n";
    // Restores the blank image so the refusal can be shown to leave the file byte for byte
    // unchanged.
    ASSERT_GE(SaveParameterFile(File("vhf.dat"), blank), 0);
    const CliRun refused = Cli("import --edition q-ax1 " + File("vhf.dat") + " " + File("more.csv"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "nvc11-cli: " + File("more.csv") +
                               ": columns this program cannot read hold values: \"Tone Mode\"; nothing imported\n");
    EXPECT_EQ(Slurp(File("vhf.dat")), blank);
}

// The layout has no column for busy lockout or beat shift: the export says which channels lose them.
TEST_F(CliChannelPlansTest, ExportSaysWhichChannelsHaveSettingsTheLayoutDoesNotCarry) {
    std::string image = PutFile("a.dat");
    // These records carry F8 (channel 5) and FA (channel 6) in their 13th byte, where channel 3
    // has FB. The expected warnings tie F8 to lockout and beat shift and FA to lockout alone.
    WriteChannelRecord(image, 5, "00500046005000462380238" "0F80101FF");
    WriteChannelRecord(image, 6, "00600046006000462380238" "0FA0101FF");
    ASSERT_GE(SaveParameterFile(File("a.dat"), image), 0);
    const CliRun run = Cli("export --edition q-ax1 --csv " + File("plan.csv") + " " + File("a.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both warnings go to stderr with exit 0: the export still succeeds.
    EXPECT_EQ(run.err, "nvc11-cli: Busy channel lockout is on in these channels: 5, 6. The CSV layout has no column for it: "
                       "imported from this file into a new image, these channels have it off.\n"
                       "nvc11-cli: Beat shift is on in these channels: 5. The CSV layout has no column for it: imported "
                       "from this file into a new image, these channels have it off.\n");
    PutFile("b.dat");
    // With only channels 3 and 7, both with FB, the export prints no warning.
    const CliRun plain = Cli("export --edition q-ax1 --csv " + File("plan2.csv") + " " + File("b.dat"));
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.err.empty()) << plain.err;
}

TEST_F(CliChannelPlansTest, DiffListsTheChangesAndExitsOne) {
    std::string image = PutFile("a.dat");
    WriteField(image, Field{ChannelRecordField(3).address, 4}, "25310046");
    WriteField(image, fields::ScanMode, "02");
    // The three bytes at 0x03F0 show up as 255 minus the byte: 254, 253 and 252.
    WriteField(image, Field{0x03F0, 3}, "010203");
    ASSERT_GE(SaveParameterFile(File("b.dat"), image), 0);
    const CliRun run = Cli("diff --edition q-ax1 " + File("a.dat") + " " + File("b.dat"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"channel 3: receive 460.00000 -> 460.03125",
                                                   "scan mode: off -> carrier-operated",
                                                   "modulation balance: 0 -> 254", "max deviation, wide: 0 -> 253",
                                                   "max deviation, narrow: 0 -> 252"}));
    // A second file that does not exist also ends with 1; only the code is checked here.
    EXPECT_EQ(Cli("diff --edition q-ax1 " + File("a.dat") + " " + File("no.dat")).exitCode, 1);
}

TEST_F(CliChannelPlansTest, DiffWithARadioReadsItFirst) {
    const std::string image = PutFile("a.dat");
    std::string radio;
    BuildDefaultImage(state_, radio);
    ASSERT_GE(SaveParameterFile(File("radio.dat"), radio), 0);
    // The radio holds only a default image, so every channel set in a.dat appears as a change.
    ASSERT_EQ(radio_.Start(kBin + "/nvc11-radio", {"--memory", File("radio.dat"), "--edition", "q-ax1"}), "");
    const CliRun run = Cli("diff --port " + radio_.device() + " --edition q-ax1 " + File("a.dat"));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_GE(run.lines.size(), 2u) << run.out << run.err;
    // The radio side comes first: channel 3 goes from empty to its receive frequency in the file.
    EXPECT_EQ(run.lines[0].rfind("channel 3: empty -> receive 460.00000", 0), 0u) << run.out;
}

TEST_F(CliChannelPlansTest, SheetWritesAPdfOrFailsForAFolderThatCannotBeWritten) {
    PutFile("a.dat");
    const CliRun run = Cli("sheet --edition q-ax1 " + File("a.dat") + " " + File("sheet.pdf"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Only the PDF signature is checked when no pdftotext tool is installed.
    EXPECT_EQ(Slurp(File("sheet.pdf")).rfind("%PDF", 0), 0u);
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        // Layout mode keeps frequencies and codes as whole words, so each expected value can be
        // found as a substring.
        ASSERT_EQ(std::system(("pdftotext -layout '" + File("sheet.pdf") + "' '" + File("sheet.txt") + "'").c_str()), 0);
        const std::string text = Slurp(File("sheet.txt"));
        for (const char* expected : {"Q-AX1", "a.dat", "460.00000", "465.00000", "451.00625", "D023N", "88.5"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;
    }
    // A folder that does not exist must give a non-zero exit and a "cannot write" message.
    const CliRun bad = Cli("sheet --edition q-ax1 " + File("a.dat") + " " + File("no/such/folder/sheet.pdf"));
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("cannot write"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace nvc

// nvc11-cli channel and clear-channels, run as programs on temporary parameter files:
// the edits the channel edit dialog would make, the printed row, the code setting of the
// working directory, and bad input that must leave the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"
#include "cli_fixture.h"

namespace nvc {
namespace {

using e2e::CliRun;
using e2e::kBin;
using e2e::Slurp;

// Fixture for the channel and clear-channels commands; every test writes its own parameter files
// into the scratch directory and then runs nvc11-cli on them as a separate program.
class CliChannelTest : public e2e::CliTest {
protected:
    // The prefix names this fixture's scratch directory, so its files stay apart from those of the
    // other command tests.
    CliChannelTest() : CliTest("nvc-cli-channel-") {}

    // A q-ax1 parameter file (band 450-470 MHz) with channels 1 and 2 at 460.00000 and
    // 460.05000 MHz, both in the scan list, time-operated scan with priority channel 2.
    std::string PutFile(const std::string& name) {
        std::string image;
        // The image starts from the edition in state_, which the base fixture sets to q-ax1, and
        // the edits below are then laid over it.
        BuildDefaultImage(state_, image);
        WriteChannelRecord(image, 1, "0000004600000046FFFFFFFFFB0000FF");
        WriteChannelRecord(image, 2, "0050004600500046FFFFFFFFFB0000FF");
        WriteScanMember(image, 1, true);
        WriteScanMember(image, 2, true);
        WriteField(image, fields::ScanMode, "01");
        WriteField(image, fields::PriorityChannel, "02");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used
        // in a function that returns a string; the returned image lets a test check the file byte
        // for byte later.
        EXPECT_GE(SaveParameterFile(File(name), image), 0);
        return image;
    }
    // A new parameter file of the PMR446 edition.
    std::string PutPmrFile(const std::string& name) {
        std::string image;
        // A copy, so the fixture's own state keeps edition q-ax1 for the other files in the same
        // test.
        AppState pmr = state_;
        pmr.EditionKey = "nvc446";
        BuildDefaultImage(pmr, image);
        EXPECT_GE(SaveParameterFile(File(name), image), 0);
        return image;
    }
    std::string Record(const std::string& name, int channel) {
        // Reads the file again on each call, so the record reflects what the last command actually
        // saved.
        return ReadChannelRecord(Slurp(File(name)), channel);
    }
};

TEST_F(CliChannelTest, EditsAChannelAsTheDialogDoesAndPrintsItsRow) {
    PutFile("plan.dat");
    // Channel 3 is unused in PutFile's plan, so this run creates it rather than changing it.
    const CliRun created = Cli("channel --edition q-ax1 " + File("plan.dat") + " 3 --rx 458.1234 --decode 88 --scan on");
    ASSERT_EQ(created.exitCode, 0) << created.err;
    // A new channel: same transmit frequency, wide, high; the snap onto the raster is noted.
    ASSERT_EQ(created.lines.size(), 1u);
    // The row has ten tab-separated fields: the channel number, the two frequencies, the two codes
    // and five localized texts; the decode code 88 is shown as 88.5.
    EXPECT_EQ(created.lines[0], "3\t458.12000\t458.12000\t88.5\t88.5\t" + Message(90004) + "\t" + Message(90004) +
                                    "\t" + Message(90003) + "\t" + Message(4047) + "\t" + Message(4049));
    // A snap onto the raster is not an error: exit 0, the edit saved, and a note on stderr
    // (458.12340 is kept as 458.12000).
    EXPECT_EQ(created.err, "nvc11-cli: channel 3: receive 458.12340 stored as 458.12000\n");
    EXPECT_EQ(Record("plan.dat", 3), "002081450020814585088508FB0000FF");
    // The --scan on given at creation makes channel 3 a scan member, with field value 01.
    EXPECT_EQ(ReadField(Slurp(File("plan.dat")), ScanMemberField(3)), "01");

    // The second run changes only the settings it names, so the receive frequency and decode code
    // from the first run carry through to the row below.
    const CliRun changed = Cli("channel --edition q-ax1 " + File("plan.dat") +
                               " 3 --tx 465.0125 --encode D023N --lockout on --bandwidth narrow --power low");
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(changed.lines[0], "3\t458.12000\t465.01250\t88.5\tD023N\t" + Message(90003) + "\t" +
                                    Message(90004) + "\t" + Message(90003) + "\t" + Message(4048) + "\t" +
                                    Message(4050));
    EXPECT_EQ(Record("plan.dat", 3), "002081455012504685082380DE0001FF");

    // --no-tx by itself keeps the receive side and empties the transmit side.
    const CliRun receiveOnly = Cli("channel --edition q-ax1 " + File("plan.dat") + " 3 --no-tx");
    ASSERT_EQ(receiveOnly.exitCode, 0) << receiveOnly.err;
    // Only digits 8 to 15 of the 32-digit record are checked; after --no-tx they must be all F.
    EXPECT_EQ(Record("plan.dat", 3).substr(8, 8), "FFFFFFFF");
    // rfind at position 0 is a prefix test: the row shows empty transmit frequency and encode
    // fields.
    EXPECT_EQ(receiveOnly.lines[0].rfind("3\t458.12000\t\t88.5\t\t" + Message(90003), 0), 0u) << receiveOnly.out;

    // Shown as the main window shows it.
    const CliRun shown = Cli("show --edition q-ax1 " + File("plan.dat"));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // This test expects channel 3's row on the sixth line of show's output, identical to what
    // channel printed.
    EXPECT_EQ(shown.lines[5], receiveOnly.lines[0]);
}

TEST_F(CliChannelTest, ClearingAChannelKeepsTheScanSettingsConsistent) {
    PutFile("plan.dat");
    // Channel 2 is both a scan member and the priority channel in PutFile's plan, so clearing it
    // also affects the scan settings.
    const CliRun cleared = Cli("channel --edition q-ax1 " + File("plan.dat") + " 2 --clear");
    ASSERT_EQ(cleared.exitCode, 0) << cleared.err;
    // A cleared channel still prints its number, followed by nine empty fields.
    EXPECT_EQ(cleared.lines[0], "2\t\t\t\t\t\t\t\t\t");
    const std::string image = Slurp(File("plan.dat"));
    EXPECT_EQ(ReadChannelRecord(image, 2), std::string(32, 'F'));
    // One scan channel is left: scan off, no priority channel, revert code 05.
    EXPECT_EQ(ReadField(image, fields::ScanMode) + ReadField(image, fields::PriorityChannel) +
                  ReadField(image, fields::RevertChannel),
              "000005");
    // Channel 1 stays in the scan list (01) and channel 2 leaves it (00).
    EXPECT_EQ(ReadField(image, ScanMemberField(1)) + ReadField(image, ScanMemberField(2)), "0100");
}

TEST_F(CliChannelTest, ThePmrEditionTakesAChannelNumberForAFrequency) {
    PutPmrFile("pmr.dat");
    // In this edition a bare number selects a channel from the list: 5 is the fifth choice,
    // 446.05625.
    const CliRun run = Cli("channel --edition nvc446 " + File("pmr.dat") + " 1 --rx 5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.lines[0].substr(0, 22), "1\t446.05625\t446.05625\t");
    EXPECT_EQ(Record("pmr.dat", 1).substr(0, 16), "2556604425566044");
}

// A frequency the edition cannot hold is refused with the legal choices, exit 1, and the
// file keeps every byte, edits given before it included; snapping within a channel is a note.
TEST_F(CliChannelTest, AFrequencyTheEditionCannotHoldIsRefusedAndTheFileKeptAsItWas) {
    // The file as first saved; each refused run below is compared against it.
    const std::string image = PutPmrFile("pmr.dat");
    const std::string pmrFile = File("pmr.dat");
    const std::string choices = "is not one of this radio's channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375; " + pmrFile +
                                " is left as it was\n";
    // 446.10625 is one step of 0.0125 beyond the last of the eight choices, so it is refused
    // instead of snapped.
    const CliRun ninth = Cli("channel --edition nvc446 " + pmrFile + " 9 --rx 446.10625");
    EXPECT_EQ(ninth.exitCode, 1);
    EXPECT_EQ(ninth.err, "nvc11-cli: channel 9: receive 446.10625 MHz " + choices);
    EXPECT_TRUE(ninth.out.empty());
    // --rx 2 and --scan on are valid and come before the bad --tx; the file comparison below shows
    // they are not saved either.
    const CliRun tx = Cli("channel --edition nvc446 " + pmrFile + " 2 --rx 2 --scan on --tx 446.2");
    EXPECT_EQ(tx.exitCode, 1);
    EXPECT_NE(tx.err.find("nvc11-cli: channel 2: transmit 446.20000 MHz " + choices), std::string::npos) << tx.err;
    EXPECT_EQ(Slurp(pmrFile), image);

    // 446.0312 lies 0.00005 below the third choice, so it snaps to 446.03125 with only a note on
    // stderr.
    const CliRun snapped = Cli("channel --edition nvc446 " + pmrFile + " 9 --rx 446.0312");
    ASSERT_EQ(snapped.exitCode, 0) << snapped.err;
    EXPECT_EQ(snapped.err, "nvc11-cli: channel 9: receive 446.03120 stored as 446.03125\n");
    EXPECT_EQ(Record("pmr.dat", 9).substr(0, 16), "2531604425316044");

    const std::string uhf = PutFile("plan.dat");
    // Each edit is refused with the band message: below the band, above it, not a number, and an
    // out-of-band frequency on the unused channel 4.
    for (const std::string edit : {"1 --rx 146.52", "1 --tx 470.5", "1 --rx abc", "4 --rx 438.1234"}) {
        const CliRun run = Cli("channel --edition q-ax1 " + File("plan.dat") + " " + edit);
        EXPECT_EQ(run.exitCode, 1) << edit;
        EXPECT_NE(run.err.find("lies outside the band 450-470 MHz; "), std::string::npos) << run.err;
        EXPECT_EQ(Slurp(File("plan.dat")), uhf) << edit;
    }
}

TEST_F(CliChannelTest, TypedCodesFollowTheSettingOfTheWorkingDirectory) {
    const std::filesystem::path work = dir_ / "work";
    std::filesystem::create_directories(work);
    // The message catalogue is copied in, so that only system.ini differs between the two runs
    // below.
    std::filesystem::copy_file(kBin + "/language.sys", work / "language.sys");
    PutFile("plan.dat");
    const std::string edit = "channel --edition q-ax1 " + File("plan.dat") + " 1 --decode d23 --encode 69.3";

    const std::string before = Record("plan.dat", 1);
    // This run reads its catalogue and settings from work, which has no system.ini yet.
    const CliRun strict = CliIn(work.string(), edit);
    // No list entry begins with "d23": refused, where the dialog's combo would quietly
    // fall back to "no code"; the file is left as it was.
    ASSERT_EQ(strict.exitCode, 1) << strict.err;
    EXPECT_NE(strict.err.find("d23 is not a code this radio offers"), std::string::npos) << strict.err;
    EXPECT_EQ(Record("plan.dat", 1), before);

    // Once this setting is in the working directory, the same command line is accepted.
    std::ofstream(work / "system.ini") << "[option]\nallow_illegal_qtdqt=yes\n";
    const CliRun free = CliIn(work.string(), edit);
    ASSERT_EQ(free.exitCode, 0) << free.err;
    // Digits 16 to 23 of channel 1's record hold the two typed codes; d23 comes back printed as
    // D023N.
    EXPECT_EQ(Record("plan.dat", 1).substr(16, 8), "23809306");
    EXPECT_EQ(free.lines[0].rfind("1\t460.00000\t460.00000\tD023N\t69.3\t", 0), 0u) << free.out;
}

TEST_F(CliChannelTest, BadInputFailsAndLeavesTheFileAsItWas) {
    const std::string before = PutFile("plan.dat");
    // A short file that must not load as a parameter file; damaged is kept to check that no case
    // touched it.
    std::ofstream(File("damaged.dat"), std::ios::binary) << "DivazAviroR\x00\x10\x08" << std::string(8, '\x11');
    const std::string damaged = Slurp(File("damaged.dat"));
    const struct {
        std::string arguments;
        int exitCode;
        std::string error;
    } cases[] = {
        {"channel " + File("missing.dat") + " 1 --rx 460", 1, Message(2011)},
        {"channel --edition q-ax1 " + File("damaged.dat") + " 1 --rx 460", 1, Message(2015)},
        {"channel " + File("plan.dat") + " 0 --rx 460", 2, "1 to 16"},
        {"channel " + File("plan.dat") + " 17 --rx 460", 2, "1 to 16"},
        {"channel " + File("plan.dat") + " x --rx 460", 2, "1 to 16"},
        {"channel " + File("plan.dat"), 2, "FILE"},
        {"channel " + File("plan.dat") + " 1 --frequency 460", 2, "unknown option: --frequency"},
        {"channel " + File("plan.dat") + " 1 --scan yes", 2, "--scan takes on or off, not yes"},
        {"channel " + File("plan.dat") + " 1 --power medium", 2, "--power takes high or low"},
        {"channel " + File("plan.dat") + " 1 --tx 460 --no-tx", 2, "either --tx or --no-tx"},
        {"channel --edition q-ax1 " + File("plan.dat") + " 5 --tx 460", 2, "channel 5 is not in use"},
        {"channel --edition q-ax1 " + File("plan.dat") + " 5 --scan on", 2, "channel 5 is not in use"},
        {"channel --edition q-ax1 " + File("plan.dat") + " 1 --no-tx --encode 67.0", 2, "channel 1 does not transmit"},
        {"clear-channels " + File("plan.dat") + " --yes", 2, "unknown option: --yes"},
        {"clear-channels --edition q-ax1 " + File("damaged.dat"), 1, Message(2015)},
    };
    // Exit 1 marks a file that cannot be read, and exit 2 a bad command line; each case must print
    // nothing to stdout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // Both files are checked after every case, so a refused edit that still wrote anything is
        // caught at the case that did it.
        EXPECT_EQ(Slurp(File("plan.dat")), before);
        EXPECT_EQ(Slurp(File("damaged.dat")), damaged);
    }
    // A failed run on a missing file must not create it.
    EXPECT_FALSE(std::filesystem::exists(File("missing.dat")));
}

TEST_F(CliChannelTest, ClearChannelsEmptiesEveryChannelAndTheScanArea) {
    PutFile("plan.dat");
    // Unlike channel, this command takes no channel number and no --yes.
    const CliRun run = Cli("clear-channels --edition q-ax1 " + File("plan.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string image = Slurp(File("plan.dat"));
    // All 512 digits of the channel block become F, as a single cleared record does.
    EXPECT_EQ(ReadField(image, fields::ChannelBlock), std::string(512, 'F'));
    EXPECT_EQ(ReadField(image, fields::ScanArea), std::string(512, '0'));
    // Clearing leaves the file at its full size of 2048 characters.
    EXPECT_EQ(image.size(), 2048u);
}

TEST_F(CliChannelTest, HelpSaysWhatTheCommandsDo) {
    const CliRun channel = Cli("channel --help");
    EXPECT_EQ(channel.exitCode, 0);
    EXPECT_NE(channel.out.find("usage: nvc11-cli channel"), std::string::npos);
    // The channel help mentions the system.ini setting that the working-directory test depends on.
    EXPECT_NE(channel.out.find("allow_illegal_qtdqt"), std::string::npos);
    const CliRun clear = Cli("clear-channels --help");
    EXPECT_EQ(clear.exitCode, 0);
    EXPECT_NE(clear.out.find("usage: nvc11-cli clear-channels"), std::string::npos);
    const CliRun all = Cli("--help");
    EXPECT_NE(all.out.find("clear-channels"), std::string::npos);
    // The tab makes this match the channel entry itself, not the clear-channels line already found
    // above.
    EXPECT_NE(all.out.find("channel\t"), std::string::npos);
}

}  // namespace
}  // namespace nvc

// nvc11-cli align against nvc11-radio on a pseudo-terminal: the radio records the frames it
// receives and saves its memory on exit, so each test checks what reached the radio and
// what the parameter file holds afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/alignment/default_image.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"
#include "core/link/link_messages.h"

namespace nvc {
namespace {

using e2e::CliRun;
using e2e::kBin;
using e2e::Slurp;

// Each test gets a radio memory and a parameter file that differ only in the test data block. A
// write to the file therefore shows up as that block taking the radio's bytes.
class CliAlignTest : public e2e::CliTest {
protected:
    CliAlignTest() : CliTest("nvc-cli-align-") {
        ApplyBand(state_, radioImage_, "450");
        WriteField(radioImage_, TestChannelRecordField(12), "0000014600000046" + RepeatText("F", 16));
        // Fills 0x03E8 to 0x03FF with 0x10 upward so every alignment address holds a value that
        // can be told apart: 0x03F0 holds 0x18 and 0x03F7 holds 0x1F, which the show test reads
        // back as 231 and 31.
        for (int a = 0x03E8; a < 0x0400; ++a) WriteByte(radioImage_, Field{a, 1}, 0x10 + (a - 0x03E8));
        // The file as read from the radio earlier, before this alignment.
        fileImage_ = radioImage_;
        // Overwrites the block with 0xFF bytes in the file only. A test that must not write the
        // file can then compare it byte for byte with fileImage_.
        WriteField(fileImage_, fields::TestDataBlock, RepeatText("F", 48));
        EXPECT_GE(SaveParameterFile(File("radio.dat"), radioImage_), 0);
        EXPECT_GE(SaveParameterFile(File("file.dat"), fileImage_), 0);
    }

    // Extra options, such as failure modes or a state file, go after the fixed ones. An ASSERT
    // here only ends this helper, so callers keep running after a failed start.
    void StartRadio(std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"--memory", File("radio.dat"), "--save",   File("saved.dat"),
                                         "--frames", File("frames"),    "--edition", "q-ax1"};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(radio_.Start(kBin + "/nvc11-radio", args), "");
    }

    // Every alignment run targets the radio's pseudo-terminal and the prepared file, so callers
    // pass only the subcommand and its options.
    CliRun Align(const std::string& arguments) {
        return Cli("align --port " + radio_.device() + " --edition q-ax1 " + File("file.dat") + " " + arguments);
    }

    // The radio logs one frame per line in hex, so each element is one frame in the order it was
    // received.
    std::vector<std::string> RadioFrames() const {
        std::vector<std::string> frames;
        std::istringstream in(Slurp(File("frames")));
        for (std::string line; std::getline(in, line);) frames.push_back(line);
        return frames;
    }

    // The radio is stopped first because it writes saved.dat only on exit. Reading the file before
    // that would give no data or stale data.
    std::string RadioMemoryAfterwards() {
        radio_.Stop();
        return Slurp(File("saved.dat"));
    }

    std::string radioImage_;
    std::string fileImage_;
};

TEST_F(CliAlignTest, ShowPrintsTheSixteenItemsAsTheRadioHoldsThem) {
    StartRadio();
    const CliRun run = Align("show");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 16u) << run.out;
    // Row layout: the index, the item name padded to 28 characters, the shown value, and the
    // address. Item 0 reads 0x03F7, which holds 0x1F, so it shows 31.
    EXPECT_EQ(run.lines[0], " 0  " + Message(6802) + std::string(28 - Message(6802).size(), ' ') + "  31  03F7");
    EXPECT_NE(run.lines[7].find(" 231  03F0"), std::string::npos) << "item 7 shows 255 - 0x18";
    EXPECT_NE(run.lines[15].find(Message(6831)), std::string::npos);
    EXPECT_NE(run.lines[15].find("  23  03EF"), std::string::npos);
    const auto frames = RadioFrames();
    ASSERT_GE(frames.size(), 2u);
    // 5203F808 followed by 06 closes every session in these tests, so show must end with the same
    // exit frames as set and read-back.
    EXPECT_EQ(std::vector<std::string>(frames.end() - 2, frames.end()), (std::vector<std::string>{"5203F808", "06"}));
    EXPECT_EQ(Slurp(File("file.dat")), fileImage_) << "show never writes the file";
}

TEST_F(CliAlignTest, SetSendsTheDialogsFramesAndStoresTheValuesIntoTheFile) {
    StartRadio();
    // Channel 12 is the record the constructor wrote, so the dialog has a real channel to tune to.
    const CliRun run = Align("set 7 200 --channel 12 --signalling 88.5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto frames = RadioFrames();
    const std::vector<std::string> tail = {
        "0C949A950C2A37", "4B1601", "4B1602", "4B1601", "4301", "53FFFF",       // opening
        "4312",           "530885",                                               // adjust mode
        "4312",           "530885", "4312", "4B1301", "4B1701", "4B1302", "4B1702",  // adjust
        "4B1601",         "4B1602", "4218",                                       // item 7's pair, value
        "4237",           "4237",                                                 // the value, OK
        "4B1301",         "4B1701", "4B1302", "4B1702", "4312",                   // finish
        "5203F808",       "06"};                                                  // exit
    // Only the tail is compared; frames sent before the opening sequence are not checked here.
    ASSERT_GE(frames.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(frames.end() - static_cast<std::ptrdiff_t>(tail.size()), frames.end()), tail);
    const LoadResult saved = ReadParameterFile(File("file.dat"), "");
    ASSERT_TRUE(saved.ok);
    // The radio's bytes land in the file with the new item 7 value 0x37 (255 - 200) at the
    // position of 0x03F0. The bytes left FF keep the file's own values.
    EXPECT_EQ(ReadField(saved.image, fields::TestDataBlock),
              "FFFFFFFFFFFF" "16173719" "1A1B1C1D" "FF" "1F202122" "23242526" "FF");
    // Everything below 0x03E8 must stay as the file had it, so set touches only the alignment
    // area.
    EXPECT_EQ(ReadField(saved.image, Field{0, 0x03E8}), ReadField(fileImage_, Field{0, 0x03E8}));
    // The radio stores 255 minus the shown value: 255 - 200 = 55 = 0x37.
    EXPECT_EQ(ReadField(RadioMemoryAfterwards(), Field{0x03F0, 1}), "37");
    // After the set, the printed table shows the new value at row 7.
    EXPECT_NE(run.lines.at(7).find(" 200  03F0"), std::string::npos) << run.out;
}

// One value a second by default, as the alignment window polls; a technician may choose
// another interval.
TEST_F(CliAlignTest, ReadBackPrintsOneValuePerSecondAndLogPrintsTheFrames) {
    // With the default interval, one reading must take at least a second. Three readings at 150 ms
    // must take at least 3 × 150 = 450 ms.
    const struct {
        std::string arguments;
        size_t count;
        std::chrono::milliseconds atLeast;
    } cases[] = {
        {"readback 14 --log", 1, std::chrono::seconds(1)},
        {"readback 14 --count 3 --log --interval 150", 3, std::chrono::milliseconds(450)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        StartRadio();
        const auto start = std::chrono::steady_clock::now();
        const CliRun run = Align(c.arguments);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<int> readings;
        // Log lines carry a colon (S: or R:), so only lines without one are parsed as readings.
        for (const std::string& line : run.lines)
            if (!line.empty() && line.find(':') == std::string::npos) readings.push_back(std::stoi(line));
        ASSERT_EQ(readings.size(), c.count) << run.out;
        // Each reading may lie up to 2 away from 0x16 (22).
        for (int reading : readings) EXPECT_LE(std::abs(reading - 0x16), 2);
        // The log must show 740A acknowledged with 06 and then 740B sent with a reply.
        EXPECT_NE(run.out.find("S:740A\nR:06\n"), std::string::npos);
        EXPECT_NE(run.out.find("S:740B\nR:"), std::string::npos);
        EXPECT_GE(took, c.atLeast);
        EXPECT_EQ(Slurp(File("file.dat")), fileImage_) << "readback never writes the file";
        // Stopping the radio lets the next case start a fresh radio on its own pseudo-terminal.
        radio_.Stop();
    }
}

// Ctrl+C during a read-back: the reading in flight ends and the exit frames follow, as after
// the last reading, instead of the process dying mid-exchange; exit 130, the file untouched.
// Between two readings it ends the wait at once.
TEST_F(CliAlignTest, CtrlCEndsAReadBackWithTheExitFrames) {
    const struct {
        const char* name;
        std::string interval;
        // For the 100 ms case the signal lands during an exchange. For the 10 s case it lands
        // inside the wait that follows 740A.
        std::string awaited;  // the frame after which the signal comes
    } cases[] = {
        {"while reading", "100", "S:740B"},
        {"in a long wait", "10000", "S:740A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The radio reports its mode through the state file, so the signal is sent only once the
        // radio is in alignment mode.
        StartRadio({"--state", File("state")});
        e2e::CliProcess cli(dir_.string(),
                            "align --log --port " + radio_.device() + " --edition q-ax1 " + File("file.dat") +
                                " readback 14 --count 100 --interval " + c.interval,
                            File("bg.out"), File("bg.err"));
        ASSERT_TRUE(cli.started());
        // With --log the command prints the frames it sends, so the awaited frame in bg.out marks
        // the moment to send SIGINT.
        ASSERT_TRUE(e2e::AwaitLines(File("bg.out"), c.awaited, 1));
        EXPECT_TRUE(e2e::AwaitLines(File("state"), "mode=alignment", 1, std::chrono::seconds(2)));
        const auto signalled = std::chrono::steady_clock::now();
        cli.Signal(SIGINT);
        EXPECT_EQ(cli.Wait(), 130);
        // A 10 s interval still has to finish within 5 s, which shows that the wait is cut short
        // rather than served out.
        EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(5));
        EXPECT_NE(Slurp(File("bg.err")).find("Stopped: the read-back ended with the exit frames."), std::string::npos)
            << Slurp(File("bg.err"));
        const auto frames = RadioFrames();
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(frames.end() - 2, frames.end()),
                  (std::vector<std::string>{"5203F808", "06"}));
        EXPECT_EQ(Slurp(File("file.dat")), fileImage_) << "readback never writes the file";
        radio_.Stop();
    }
}

TEST_F(CliAlignTest, FailuresPrintTheMessageExitNonZeroAndLeaveTheFileAlone) {
    const struct {
        std::vector<std::string> radioOptions;
        std::string arguments;
        int message;
    } cases[] = {
        {{"--silent"}, "set 0 5", kMsgLinkFailed},
        {{"--unknown-id"}, "set 0 5", kMsgBadIdentification},
        {{"--ignore-step", "identify-ack:3"}, "show", kMsgLinkFailed},
    };
    // The unanswered steps are waited out three times, at half the protocol's time-outs.
    for (const auto& c : cases) {
        StartRadio(c.radioOptions);
        // A 50 ms reply wait keeps the waits short in all three failure cases.
        const CliRun run = Align(c.arguments + " --reply-wait 50");
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_NE(run.err.find(Message(c.message)), std::string::npos) << run.err;
        EXPECT_EQ(Slurp(File("file.dat")), fileImage_);
        radio_.Stop();
    }
    // No radio is needed for this case: opening a port that does not exist must fail with the port
    // message and exit 1.
    const CliRun noPort = Cli("align --port /dev/nvc-no-such-port " + File("file.dat") + " show");
    EXPECT_EQ(noPort.exitCode, 1);
    EXPECT_NE(noPort.err.find(Message(kMsgTestPortFailed)), std::string::npos) << noPort.err;
}

TEST_F(CliAlignTest, BadUsageIsRefusedBeforeAnythingIsSent) {
    StartRadio();
    for (const std::string arguments :
         {"set 14 5", "set 0 256", "set 0", "readback 3", "readback 14 --count 0", "tune", "show --channel 9",
          "show --signalling 88.6", "show --reply-wait 401", "readback 14 --interval 99",
          "readback 14 --interval 10001", "readback 14 --interval 1s"}) {
        const CliRun run = Align(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << arguments;
    }
    // Exit code 2 with the usage text alone is not enough; an empty frame log proves the command
    // stopped before opening a session.
    EXPECT_TRUE(RadioFrames().empty());
}

}  // namespace
}  // namespace nvc

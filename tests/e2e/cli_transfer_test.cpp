// nvc11-cli read, write and testdata against nvc11-radio on a pseudo-terminal: the
// radio saves its memory on exit, so each test compares what the radio ends up with.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/alignment/default_image.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"
#include "core/link/link_messages.h"

namespace nvc {
namespace {

using e2e::AwaitLines;
using e2e::CliProcess;
using e2e::CliRun;
using e2e::kBin;
using e2e::Slurp;

// The lock files of `device` that exist now, wherever a serial port may put them: named
// "LCK.." and the device (links resolved) without "/dev/", slashes made underscores.
std::vector<std::string> LockFilesOf(const std::string& device) {
    std::string name = std::filesystem::canonical(device).string();
    if (name.rfind("/dev/", 0) == 0) name.erase(0, 5);
    std::replace(name.begin(), name.end(), '/', '_');
    std::vector<std::string> found;
    for (const std::filesystem::path& dir : {std::filesystem::path("/var/lock"), std::filesystem::path("/etc/locks"),
                                            std::filesystem::path("/var/spool/locks"),
                                            std::filesystem::path("/var/spool/uucp"),
                                            std::filesystem::temp_directory_path()}) {
        if (std::filesystem::exists(dir / ("LCK.." + name))) found.push_back((dir / ("LCK.." + name)).string());
    }
    return found;
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(prefix, 0) == 0;
    }));
}

class CliTransferTest : public e2e::CliTest {
protected:
    CliTransferTest() : CliTest("nvc-cli-e2e-") {
        BuildDefaultImage(state_, radioImage_);
        ApplyBand(state_, radioImage_, "450");
        for (int a = 0x03D8; a < 0x0400; ++a)
            radioImage_ = ReplaceField(radioImage_, 2 * a, 2, ToHexField(a & 0xFF, 1));
    }

    void StartRadio(std::vector<std::string> options = {}) {
        ASSERT_GE(SaveParameterFile(File("radio.dat"), radioImage_), 0);
        std::vector<std::string> args = {"--memory",        File("radio.dat"), "--save",
                                         File("saved.dat"), "--edition",       "q-ax1"};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(radio_.Start(kBin + "/nvc11-radio", args), "");
    }

    std::string RadioMemoryAfterwards() {
        radio_.Stop();
        return Slurp(File("saved.dat"));
    }

    std::string Port() const { return " --port " + radio_.device() + " --edition q-ax1 "; }

    // The radio's image with the blocks from `first` to `end` (addresses) changed.
    std::string EditedImage(int first = 0x0010, int end = 0x0140) const {
        std::string image = radioImage_;
        for (int a = first; a < end; ++a) image = ReplaceField(image, 2 * a, 2, "5A");
        return image;
    }

    // nvc11-cli in the background, its output in "bg.out" and "bg.err".
    std::unique_ptr<CliProcess> CliInBackground(const std::string& arguments) {
        std::filesystem::remove(File("bg.out"));
        std::filesystem::remove(File("bg.err"));
        return std::make_unique<CliProcess>(kBin, arguments, File("bg.out"), File("bg.err"));
    }

    std::string radioImage_;
};

TEST_F(CliTransferTest, ReadThenWriteLeavesTheRadioUnchanged) {
    StartRadio();
    const CliRun read = Cli("read" + Port() + File("read.dat"));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(Slurp(File("read.dat")), radioImage_);
    const CliRun write = Cli("write" + Port() + File("read.dat"));
    ASSERT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(RadioMemoryAfterwards(), radioImage_);
}

TEST_F(CliTransferTest, WriteOfAnEditedFileChangesExactlyTheDifferingBytesUpTo03D7) {
    StartRadio();
    std::string edited = radioImage_;
    const int changed[] = {0x0000, 0x0011, 0x0123, 0x03D7, 0x03D8, 0x03E8, 0x03FF};
    for (int a : changed)
        edited = ReplaceField(edited, 2 * a, 2, ToHexField(HexToInt(edited.substr(2 * a, 2)) ^ 0x5A, 1));
    ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
    const CliRun write = Cli("write" + Port() + File("edited.dat"));
    ASSERT_EQ(write.exitCode, 0) << write.err;
    const std::string memory = RadioMemoryAfterwards();
    ASSERT_EQ(memory.size(), 2048u);
    for (int a = 0; a < 0x0400; ++a) {
        const std::string& expected = a < 0x03D8 ? edited : radioImage_;
        ASSERT_EQ(memory.substr(2 * a, 2), expected.substr(2 * a, 2)) << "byte " << ToHexField(a, 2);
    }
}

TEST_F(CliTransferTest, LogPrintsEveryFrameOnStdout) {
    StartRadio();
    const CliRun read = Cli("read --log" + Port() + File("read.dat"));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out.rfind("S:02\nR:\nS:41207D7026139F\nR:06\n", 0), 0u);
    EXPECT_NE(read.out.find("S:5203F808\nR:5703F808" + radioImage_.substr(2 * 0x03F8, 16) + "\n"),
              std::string::npos);
    // The closing frames, then the line that reports the read.
    const std::string closing = "S:06\nR:\nS:45\nR:\nread: band UHF:450-470MHz, ";
    EXPECT_NE(read.out.find(closing), std::string::npos);
    EXPECT_EQ(read.lines.back().rfind("read: band UHF:450-470MHz, ", 0), 0u);
    EXPECT_EQ(read.err, "");  // no progress bar when stderr is not a terminal
}

TEST_F(CliTransferTest, FinishedTransfersAreReportedInOneLineWithBandAndTime) {
    StartRadio();
    const CliRun read = Cli("read" + Port() + File("read.dat"));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(read.lines[0], std::regex(R"(read: band UHF:450-470MHz, \d+\.\d s, saved to )" +
                                                           File("read.dat"))))
        << read.lines[0];

    std::string edited = ReplaceField(radioImage_, 2 * 0x0010, 16, "0102030405060708");
    ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
    const CliRun write = Cli("write --verify --backup " + File("copies") + Port() + File("edited.dat"));
    ASSERT_EQ(write.exitCode, 0) << write.err;
    ASSERT_EQ(write.lines.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(write.lines[0], match,
                                 std::regex(R"(written and verified: band UHF:450-470MHz, \d+\.\d s, )"
                                            R"(copy of the radio in (.*))")))
        << write.lines[0];
    const std::string copy = match[1];
    EXPECT_EQ(std::filesystem::path(copy).parent_path(), std::filesystem::path(File("copies")));
    EXPECT_EQ(std::filesystem::path(copy).filename().string().rfind("UHF-450-470MHz-", 0), 0u) << copy;
    EXPECT_EQ(Slurp(copy), radioImage_);
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), edited.substr(0, 2 * 0x03D8));
}

TEST_F(CliTransferTest, AWriteThatDoesNotVerifyFailsAndSaysWhere) {
    StartRadio({"--forget-write", "0030"});
    std::string edited = radioImage_;
    for (int a = 0x0010; a < 0x0040; ++a) edited = ReplaceField(edited, 2 * a, 2, "5A");
    ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
    const CliRun unverified = Cli("write --no-verify" + Port() + File("edited.dat"));
    EXPECT_EQ(unverified.exitCode, 0) << unverified.err;
    EXPECT_EQ(unverified.lines.at(0).rfind("written: band UHF:450-470MHz, ", 0), 0u);
    // The check is the default.
    const CliRun verified = Cli("write" + Port() + File("edited.dat"));
    EXPECT_EQ(verified.exitCode, 1);
    EXPECT_NE(verified.err.find(std::string("The radio does not hold what was written. It differs in: channel 3")), std::string::npos) << verified.err;
    EXPECT_NE(verified.err.find("channel 3 (0030-003F): 0030-0037"), std::string::npos) << verified.err;
    EXPECT_TRUE(verified.out.empty());
}

TEST_F(CliTransferTest, APulledCableEndsTheReadWithoutAFile) {
    StartRadio({"--hang-up", "0200"});
    const CliRun read = Cli("read" + Port() + File("read.dat"));
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_NE(read.err.find(EnglishLookup({kLinkTexts})(kMsgLineLost)), std::string::npos) << read.err;
    EXPECT_FALSE(std::filesystem::exists(File("read.dat")));
}

TEST_F(CliTransferTest, SafetyOptionsBelongToARealWrite) {
    const struct {
        const char* arguments;
    } cases[] = {{"read --verify x.dat"}, {"testdata --backup dir x.dat"}, {"write --dry-run --verify x.dat"},
                 {"write --verify --no-verify x.dat"}, {"read --no-verify x.dat"}};
    for (const auto& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << c.arguments;
    }
}

// The silent radio is waited out three times, at half the protocol's time-outs.
TEST_F(CliTransferTest, FailedReadPrintsTheMessageAndWritesNoFile) {
    StartRadio({"--silent"});
    const CliRun read = Cli("read --reply-wait 50" + Port() + File("read.dat"));
    EXPECT_NE(read.exitCode, 0);
    EXPECT_NE(read.err.find(Message(kMsgLinkFailed)), std::string::npos) << read.err;
    EXPECT_FALSE(std::filesystem::exists(File("read.dat")));
}

// A radio that acknowledges late (450 ms, past the protocol's 300 ms) is read without a
// repetition when the link waits twice as long; outside 25..400 the option is bad usage.
TEST_F(CliTransferTest, ReplyWaitGivesASlowRadioTheTimeItNeeds) {
    StartRadio({"--late-ack", "450:1"});
    const CliRun read = Cli("read --log --reply-wait 200" + Port() + File("read.dat"));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // The handshake's, one for each of the 128 blocks and the closing one: none twice.
    EXPECT_EQ(CountStarting(read.lines, "S:06"), 1u + 128u + 1u);
    EXPECT_EQ(CountStarting(read.lines, "D:"), 0u);
    for (const char* value : {"24", "401", "fast", "-50", ""}) {
        const CliRun run = Cli("read --reply-wait=" + std::string(value) + Port() + File("read.dat"));
        EXPECT_EQ(run.exitCode, 2) << value;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << value;
    }
}

TEST_F(CliTransferTest, PortThatCannotBeOpenedFails) {
    const CliRun read = Cli("read --port /dev/nvc-no-such-port " + File("read.dat"));
    EXPECT_NE(read.exitCode, 0);
    EXPECT_NE(read.err.find(Message(kMsgPortNotOpened)), std::string::npos) << read.err;
    EXPECT_FALSE(std::filesystem::exists(File("read.dat")));
}

TEST_F(CliTransferTest, BandMismatchIsAskedAndOnlyYesWrites) {
    StartRadio({"--unknown-id"});
    std::string edited = ReplaceField(radioImage_, 0, 2, "5A");
    ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
    const CliRun refused = Cli("write" + Port() + File("edited.dat"));
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find(Message(kMsgBandDiffers)), std::string::npos) << refused.err;
    const CliRun accepted = Cli("write --yes" + Port() + File("edited.dat"));
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err;
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2), "5A");
}

TEST_F(CliTransferTest, DryRunPrintsTheWriteFramesWithoutAPort) {
    std::string image = ReplaceField(radioImage_, 0, 16, "0102030405060708");
    ASSERT_GE(SaveParameterFile(File("image.dat"), image), 0);
    const CliRun dry = Cli("write --dry-run --edition q-ax1 " + File("image.dat"));
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out.rfind("S:570000080102030405060708\nR:06\nS:57000808", 0), 0u);
    EXPECT_EQ(std::count(dry.out.begin(), dry.out.end(), '\n'), 2 * 123);
}

TEST_F(CliTransferTest, TestDataWritesOnlyThe24Bytes) {
    StartRadio();
    std::string image = ReplaceField(radioImage_, 0, 2, "5A");
    for (int a = 0x03E8; a < 0x0400; ++a) image = ReplaceField(image, 2 * a, 2, "C3");
    ASSERT_GE(SaveParameterFile(File("test.dat"), image), 0);
    const CliRun run = Cli("testdata" + Port() + File("test.dat"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(Message(kMsgTestDataWritten)), std::string::npos);
    const std::string memory = RadioMemoryAfterwards();
    EXPECT_EQ(memory.substr(0, 2 * 0x03E8), radioImage_.substr(0, 2 * 0x03E8));
    EXPECT_EQ(memory.substr(2 * 0x03E8), image.substr(2 * 0x03E8));
}

}  // namespace
}  // namespace nvc

namespace nvc {
namespace {

// Ctrl+C or SIGTERM in the middle of a transfer: the block in flight is finished, the
// radio's session ended with the closing frames, the port's lock file removed, what the
// radio holds said, exit 130.
TEST_F(CliTransferTest, ASignalMidTransferStopsAfterTheBlockInFlight) {
    const struct {
        const char* name;
        int signal;
        bool write;
    } cases[] = {{"Ctrl+C mid-write", SIGINT, true}, {"SIGTERM mid-read", SIGTERM, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line runs at 9600 bit/s from block 0100 of the transfer on (of the write's own
        // blocks, not of the copy it reads first), so the signal lands while it is running.
        StartRadio({"--pace", c.write ? "W0100-03D0" : "R0100-03F8", "--state", File("state")});
        const std::string edited = EditedImage(0x0000, 0x03D0);
        ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
        const std::string frame = c.write ? "S:57" : "S:52";
        auto cli = CliInBackground(c.write ? "write --log --backup " + File("copies") + Port() + File("edited.dat")
                                           : "read --log" + Port() + File("read.dat"));
        ASSERT_TRUE(cli->started());
        // Block 0138: eight blocks into the paced part; the write reads the copy first.
        ASSERT_TRUE(AwaitLines(File("bg.out"), frame, 40));
        EXPECT_EQ(LockFilesOf(radio_.device()).size(), 1u);
        cli->Signal(c.signal);
        EXPECT_EQ(cli->Wait(), 130);
        const std::string err = Slurp(File("bg.err"));
        std::istringstream out(Slurp(File("bg.out")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        // The session ends with the closing frames; the radio is out of programming mode.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
                  (std::vector<std::string>{"S:06", "R:", "S:45", "R:"}));
        EXPECT_TRUE(AwaitLines(File("state"), "mode=idle", 1, std::chrono::seconds(2))) << Slurp(File("state"));
        EXPECT_TRUE(LockFilesOf(radio_.device()).empty());
        if (!c.write) {
            EXPECT_NE(err.find(Message(kMsgStoppedUntouched)), std::string::npos) << err;
            EXPECT_FALSE(std::filesystem::exists(File("read.dat")));
            EXPECT_EQ(RadioMemoryAfterwards(), radioImage_);
            continue;
        }
        // Every block sent was acknowledged, and exactly those are in the radio.
        std::smatch match;
        ASSERT_TRUE(std::regex_search(err, match, std::regex(R"(Stopped after (\d+) of 123 blocks)"))) << err;
        const int written = std::stoi(match[1]);
        EXPECT_EQ(CountStarting(lines, "S:57"), static_cast<size_t>(written));
        ASSERT_TRUE(std::regex_search(err, match, std::regex(R"(taken before writing is (.*\.dat))"))) << err;
        EXPECT_EQ(Slurp(match[1]), radioImage_);
        const std::string memory = RadioMemoryAfterwards();
        const size_t digits = 16u * static_cast<size_t>(written);
        EXPECT_EQ(memory.substr(0, digits), edited.substr(0, digits));
        EXPECT_EQ(memory.substr(digits), radioImage_.substr(digits));
    }
}

// Answers that come late or behind a stray byte, each case run as the command line runs it:
// a late answer never passes for the answer to another frame (a block the radio did not
// take is never counted as written, an identification never starts with a late 06), and a
// complete reply behind a stray byte is taken, the stray byte dropped. The line runs at
// 9600 bit/s around the block faults (two blocks on either side), at pty speed elsewhere.
TEST_F(CliTransferTest, LateAnswersAndStrayBytesNeverPassForAnotherFramesAnswer) {
    const std::string edited = EditedImage();
    ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
    const std::vector<std::string> paced = {"--pace", "0120-0148"};
    // The 'W' block at 0130 is answered 300 ms late (past its time-out), its repetition
    // AGAIN ms after it came; the radio does not hear the next block the first time.
    auto lateWrite = [&](const char* again) {
        std::vector<std::string> options = paced;
        options.insert(options.end(), {"--late-write-ack", std::string("0130:300:") + again, "--ignore", "0138:1"});
        return options;
    };
    const struct {
        const char* name;
        std::vector<std::string> radioOptions;
        const char* command;
        const char* said;         // the line that reports the transfer
        const char* frame;        // a frame and how often it goes
        size_t sent;
        const char* dropped;      // a "D:" line of the frame log
    } cases[] = {
        {"repeated block answered 190 ms late", lateWrite("190"), "write --no-verify", "written: ", "57013808", 2, "D:06"},
        {"repeated block answered 300 ms late", lateWrite("300"), "write --no-verify", "written: ", "57013808", 2, "D:06"},
        {"repeated block answered 350 ms late", lateWrite("350"), "write --no-verify", "written: ", "57013808", 2, "D:06"},
        {"repeated block answered 350 ms late, checked", lateWrite("350"), "write", "written and verified: ",
         "57013808", 2, "D:06"},
        // The answer to the repetition comes after the identification was asked for, and
        // the radio answers in order: it would stand in front of the identification.
        {"programming entry answered 350 ms late, read", {"--late-step", "program:350:2"}, "read", "read: ",
         "41207D7026139F", 2, "D:06"},
        {"programming entry answered 350 ms late, write", {"--late-step", "program:350:2"}, "write --no-verify",
         "written: ", "41207D7026139F", 2, "D:06"},
        {"stray byte where the acknowledge is answered, three times", {"--stray-before", "ack-0130:3"}, "read",
         "read: ", "52013008", 1, "D:57"},
        {"stray byte in front of a block, three times", {"--stray-before", "0130:3"}, "read", "read: ", "52013008",
         1, "D:57"},
        {"stray byte after the identification", {"--stray-before", "identify-ack:1"}, "read", "read: ", "02", 2,
         "D:57"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = c.radioOptions;
        if (options.front() != "--pace") options.insert(options.begin(), paced.begin(), paced.end());
        StartRadio(options);
        std::filesystem::remove(File("read.dat"));
        const bool write = std::string(c.command).rfind("write", 0) == 0;
        const CliRun run = Cli(std::string(c.command) + " --log" + Port() + File(write ? "edited.dat" : "read.dat"));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back().rfind(c.said, 0), 0u) << run.lines.back();
        EXPECT_EQ(CountStarting(run.lines, "S:" + std::string(c.frame)), c.sent);
        EXPECT_GE(std::count(run.lines.begin(), run.lines.end(), c.dropped), 1) << run.out;
        const std::string memory = RadioMemoryAfterwards();
        if (write) {
            EXPECT_EQ(memory.substr(0, 2 * 0x03D8), edited.substr(0, 2 * 0x03D8));
        } else {
            EXPECT_EQ(memory, radioImage_);
            EXPECT_EQ(Slurp(File("read.dat")), radioImage_);
        }
    }
}

// Everything the command line says on stderr begins with its name, once: the protocol's own
// messages, the band question, and what the radio holds after a write that did not complete.
// The failures are waited out at a quarter of the protocol's time-outs.
TEST_F(CliTransferTest, EveryMessageBeginsWithTheProgramsNameOnce) {
    const std::string edited = EditedImage(0x0000, 0x03D0);
    ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
    const std::string before = radioImage_.substr(0, 2 * 0x03D8);
    const std::string all = edited.substr(0, 2 * 0x03D8);
    const std::string prefix = "nvc11-cli: ";
    const struct {
        const char* name;
        std::vector<std::string> radioOptions;
        const char* command;
        int exitCode;
        std::string err;
        std::string memory;  // 0000-03D7 afterwards
    } cases[] = {
        {"no answer", {"--silent"}, "read --reply-wait 25", 1, prefix + Message(kMsgLinkFailed) + "\n", before},
        {"another band", {"--band", "400"}, "write", 1, prefix + Message(kMsgBandDiffers) + " [y/N] n\n", before},
        {"write cut short", {"--ignore", "W0100:3"}, "write --reply-wait 25", 1,
         prefix + Message(kMsgLinkFailed) + "\n" + prefix +
             "The transfer failed after 32 of 123 blocks: the radio is only partly written and must be written "
             "again before it is used.\n",
         all.substr(0, 16 * 32) + before.substr(16 * 32)},
        {"check cut short", {"--ignore", "R0200:3"}, "write --reply-wait 25", 1,
         prefix + Message(kMsgLinkFailed) + "\n" + prefix +
             "Every block was written, but the check after writing could not be completed: the radio was not read "
             "back in full.\n",
         all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRadio(c.radioOptions);
        const bool write = std::string(c.command).rfind("write", 0) == 0;
        const CliRun run = Cli(std::string(c.command) + Port() + File(write ? "edited.dat" : "read.dat"));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), c.memory);
    }
}

// At 9600 bit/s a stray byte right after an answer lands wherever timing puts it: dropped before
// the next frame, in front of the next answer, or as the next 'W' block's answer (which is then
// no 06: that block goes again). The transfer completes either way; a read never asks for a block
// twice for it. The line runs at 9600 bit/s from two blocks before the fault to two blocks after.
TEST_F(CliTransferTest, AStrayByteAfterAnAnswerCostsAtMostOneAttempt) {
    const std::string edited = EditedImage();
    ASSERT_GE(SaveParameterFile(File("edited.dat"), edited), 0);
    StartRadio({"--pace", "0120-0140", "--stray-after", "0130"});
    const CliRun write = Cli("write --log --no-verify" + Port() + File("edited.dat"));
    ASSERT_EQ(write.exitCode, 0) << write.err;
    const bool answered = std::count(write.lines.begin(), write.lines.end(), "R:57") > 0;
    EXPECT_EQ(CountStarting(write.lines, "S:57013808"), answered ? 2u : 1u);
    if (!answered) {
        EXPECT_GE(CountStarting(write.lines, "D:57"), 1u);
    }
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), edited.substr(0, 2 * 0x03D8));

    StartRadio({"--pace", "0120-0140", "--stray-after", "0130"});
    const CliRun read = Cli("read --log" + Port() + File("read.dat"));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(CountStarting(read.lines, "S:52013008"), 1u);
    EXPECT_GE(CountStarting(read.lines, "D:57"), 1u);
    EXPECT_EQ(Slurp(File("read.dat")), radioImage_);
}

// A link to the device and the device itself are one port: while one program has it open
// under either name, another cannot open it under the other. The radio holds the first
// reader at line speed until the second has tried, then lets it finish at pty speed.
TEST_F(CliTransferTest, TwoNamesOfOneDeviceShareOneLock) {
    for (int first = 0; first < 2; ++first) {
        std::filesystem::remove(File("tried"));
        StartRadio({"--pace", "--pace-until", File("tried"), "--link", File("cable")});
        const std::string names[] = {File("cable"), radio_.device()};
        SCOPED_TRACE(names[first]);
        auto holder = CliInBackground("read --log --edition q-ax1 --port " + names[first] + " " + File("a.dat"));
        ASSERT_TRUE(AwaitLines(File("bg.out"), "S:52", 5));
        const CliRun second = Cli("read --edition q-ax1 --port " + names[1 - first] + " " + File("b.dat"));
        std::ofstream(File("tried")) << "tried";
        EXPECT_EQ(second.exitCode, 1);
        // What the port form would say, once, without the serial library's own wording.
        EXPECT_EQ(second.err, "nvc11-cli: " + Message(kMsgPortNotOpened) + "\n\nDevice " + names[1 - first] +
                                  " is in use by another program. Close that program and try again.\n");
        EXPECT_FALSE(std::filesystem::exists(File("b.dat")));
        EXPECT_EQ(holder->Wait(), 0);
        EXPECT_EQ(Slurp(File("a.dat")), radioImage_);
        radio_.Stop();
    }
}

}  // namespace
}  // namespace nvc

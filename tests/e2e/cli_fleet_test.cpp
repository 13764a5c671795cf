// nvc11-cli fleet against nvc11-radio --count: several radios on pseudo-terminals of their
// own, written, verified, skipped and failed side by side; the record; reads into files;
// repeat mode stopped with Ctrl+C; and the ports a fleet cannot be given.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/csv_text.h"
#include "core/fleet/fleet_record.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"
#include "core/link/link_messages.h"

namespace nvc {
namespace {

using e2e::CliRun;
using e2e::kBin;
using e2e::Slurp;

constexpr size_t kWritableDigits = 2 * 0x3D8;

class CliFleetTest : public e2e::CliTest {
protected:
    CliFleetTest() : CliTest("nvc-cli-fleet-") {
        BuildDefaultImage(state_, radioImage_);
        ApplyBand(state_, radioImage_, "450");
        // The plan: the radios' memory with a channel changed.
        planImage_ = ReplaceField(radioImage_, 0x10 * 2, 8, "25501234");
    }

    // `count` (two or more) radios linked as r1..rN, saving their memories as saved1..savedN on exit.
    void StartRadios(int count, std::vector<std::string> options = {}) {
        ASSERT_GE(SaveParameterFile(File("radio.dat"), radioImage_), 0);
        ASSERT_GE(SaveParameterFile(File("plan.dat"), planImage_), 0);
        std::vector<std::string> args = {"--count", std::to_string(count), "--memory", File("radio.dat"),
                                         "--save",  File("saved"),         "--link",   File("r"),
                                         "--edition", "q-ax1"};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(radio_.Start(kBin + "/nvc11-radio", args), "");
    }

    std::string Ports(int count) const {
        // Appended piece by piece: GCC 12 warns falsely about "text" + std::string temporaries.
        std::string list = " --edition q-ax1 --ports ";
        for (int i = 1; i <= count; ++i) list.append(i > 1 ? "," : "").append(File(std::string(1, 'r').append(std::to_string(i))));
        return list.append(" ");
    }

    // The memory 0000-03D7 each radio saved on its way out.
    std::vector<std::string> WrittenAfterwards(int count) {
        radio_.Stop();
        std::vector<std::string> memories;
        for (int i = 1; i <= count; ++i) memories.push_back(Slurp(File("saved" + std::to_string(i))).substr(0, kWritableDigits));
        return memories;
    }

    std::vector<std::vector<std::string>> RecordRows() {
        const CsvTable table = ParseCsv(Slurp(File("day.csv")));
        EXPECT_TRUE(table.error.Empty());
        std::vector<std::vector<std::string>> rows;
        for (const CsvLine& line : table.lines) rows.push_back(line.fields);
        return rows;
    }

    std::string radioImage_;
    std::string planImage_;
};

TEST_F(CliFleetTest, WritesEveryRadioOnlyTheGoodOnesCountAndTheRecordSaysWhy) {
    StartRadios(4, {"--radio", "2", "--band", "400", "--radio", "4", "--silent"});
    const CliRun run =
        Cli("fleet write" + Ports(4) + "--verify --backup " + File("copies") + " --record " + File("day.csv") + " " +
            File("plan.dat"));
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("4 radios: 2 done, 1 skipped, 1 failed"), std::string::npos) << run.out;
    const std::vector<std::string> memories = WrittenAfterwards(4);
    const std::string plan = planImage_.substr(0, kWritableDigits);
    const std::string before = radioImage_.substr(0, kWritableDigits);
    EXPECT_EQ(memories[0], plan);
    EXPECT_EQ(memories[1], before);  // another band: skipped
    EXPECT_EQ(memories[2], plan);
    EXPECT_EQ(memories[3], before);  // no answer

    const auto rows = RecordRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], RecordColumns());
    std::map<std::string, std::vector<std::string>> byPort;
    for (size_t i = 1; i < rows.size(); ++i) byPort[rows[i][1]] = rows[i];
    const auto& first = byPort[File("r1")];
    EXPECT_EQ(first[3], BandLabel(state_, "450"));
    EXPECT_EQ(first[6], "done");
    EXPECT_EQ(first[7], "verified");
    EXPECT_TRUE(std::filesystem::exists(first[8])) << first[8];
    EXPECT_EQ(Slurp(first[8]), radioImage_);  // the copy is the radio before the write
    EXPECT_EQ(byPort[File("r2")][6], "skipped");
    EXPECT_EQ(byPort[File("r2")][3], BandLabel(state_, "400"));
    EXPECT_EQ(byPort[File("r4")][6], "failed");
    EXPECT_NE(byPort[File("r4")][10], "");
}

TEST_F(CliFleetTest, AllWrittenAndVerifiedExitsZeroAndWriteAnywayTakesTheOtherBand) {
    StartRadios(3, {"--radio", "3", "--band", "400"});
    const CliRun run = Cli("fleet write" + Ports(3) + "--verify --other-band write " + File("plan.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("3 radios: 3 done, 0 skipped, 0 failed"), std::string::npos) << run.out;
    for (const std::string& memory : WrittenAfterwards(3)) EXPECT_EQ(memory, planImage_.substr(0, kWritableDigits));
}

TEST_F(CliFleetTest, ReadKeepsOneFilePerRadio) {
    StartRadios(2);
    const CliRun run = Cli("fleet read" + Ports(2) + File("stock"));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(File("stock"))) {
        names.push_back(entry.path().filename().string());
        EXPECT_EQ(Slurp(entry.path().string()), radioImage_);
    }
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind("tmp-", 0), 0u) << names[0];
    EXPECT_NE(names[0].find("r1-UHF-450"), std::string::npos) << names[0];
    EXPECT_NE(names[1].find("r2-UHF-450"), std::string::npos) << names[1];
}

TEST_F(CliFleetTest, PortsThatCannotMakeAFleetAreRefused) {
    StartRadios(2);
    const std::string device = radio_.device();
    const std::pair<std::string, std::string> cases[] = {
        {"--ports " + File("r1") + "," + device, "are the same device"},
        {"--ports com99", "not a port: com99"},
        {"--ports " + File("r1") + " --ports-all", "either --ports LIST or --ports-all"},
        {"", "either --ports LIST or --ports-all"},
        {"--ports " + File("r1") + " --other-band ask", "--other-band takes skip or write"},
    };
    for (const auto& [options, error] : cases) {
        const CliRun run = Cli("fleet write --edition q-ax1 " + options + " " + File("plan.dat"));
        EXPECT_EQ(run.exitCode, 2) << options << run.out;
        EXPECT_NE(run.err.find(error), std::string::npos) << options << ": " << run.err;
    }
}

// nvc11-cli running in the background with its output on a pipe.
class BackgroundCli {
public:
    BackgroundCli(const std::string& workingDir, const std::string& arguments) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            const std::string command = "cd '" + workingDir + "' && exec '" + kBin + "/nvc11-cli' " + arguments;
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~BackgroundCli() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_) fclose(out_);
    }
    // The next line of its output (blocking); false at its end.
    bool NextLine(std::string& line) {
        char buffer[1024];
        if (!out_ || !fgets(buffer, sizeof buffer, out_)) return false;
        line = buffer;
        output_ += line;
        return true;
    }
    void Interrupt() { kill(pid_, SIGINT); }
    int Wait() {
        std::string line;
        while (NextLine(line)) {}
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::string output_;
};

TEST_F(CliFleetTest, RepeatWaitsForTheNextRadioAndCtrlCEndsWithTheSummary) {
    StartRadios(2);
    BackgroundCli cli(kBin, "fleet write" + Ports(2) + "--repeat --record " + File("day.csv") + " " + File("plan.dat"));
    // Both radios are written, then each port waits for its radio to be taken off.
    int done = 0;
    std::string line;
    while (done < 2 && cli.NextLine(line))
        if (line.find(": done: ") != std::string::npos) ++done;
    ASSERT_EQ(done, 2) << cli.output();
    while (line.find("done: change the radio") == std::string::npos && cli.NextLine(line)) {}
    cli.Interrupt();
    EXPECT_EQ(cli.Wait(), 0) << cli.output();
    EXPECT_NE(cli.output().find("2 radios: 2 done, 0 skipped, 0 failed"), std::string::npos) << cli.output();
    // The radios stayed on their cables: each was written once, not again and again.
    EXPECT_EQ(RecordRows().size(), 3u);
    for (const std::string& memory : WrittenAfterwards(2)) EXPECT_EQ(memory, planImage_.substr(0, kWritableDigits));
}

// Ctrl+C once, or twice in quick succession: every radio in hand ends its session with the
// closing frames, and the record gets a row for each.
TEST_F(CliFleetTest, CtrlCInTheMiddleOfAWriteStopsEveryRadioAndExits130) {
    for (int interrupts : {1, 2}) {
        SCOPED_TRACE(interrupts);
        std::filesystem::remove(File("day.csv"));
        StartRadios(2, {"--pace", "--state", File("state")});
        BackgroundCli cli(kBin, "fleet write" + Ports(2) + "--record " + File("day.csv") + " " + File("plan.dat"));
        std::string line;
        while (line.find(": writing") == std::string::npos && cli.NextLine(line)) {}
        ASSERT_NE(line.find(": writing"), std::string::npos) << cli.output();
        for (int i = 0; i < interrupts; ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            cli.Interrupt();
        }
        EXPECT_EQ(cli.Wait(), 130) << cli.output();
        EXPECT_NE(cli.output().find("2 stopped"), std::string::npos) << cli.output();
        EXPECT_NE(cli.output().find("2 radios are partly written and must be written again"), std::string::npos)
            << cli.output();
        const auto rows = RecordRows();
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i][6], "stopped");
            EXPECT_NE(rows[i][10].find("partly written"), std::string::npos) << rows[i][10];
        }
        // Both radios were taken out of programming mode.
        for (const char* state : {"state1", "state2"})
            EXPECT_TRUE(e2e::AwaitLines(File(state), "mode=idle", 1, std::chrono::seconds(2))) << state;
        radio_.Stop();
    }
}

// What a radio holds after its write failed is said in its row, in the summary and in the
// record, before why it failed: partly written and where its copy is, or written with the
// check cut short; a radio the write never reached is not called partly written.
TEST_F(CliFleetTest, AFailedRadioSaysWhatItHoldsAndWhereItsCopyIs) {
    // The plan changes most of the memory, so that a partial write shows where it stopped.
    planImage_ = radioImage_;
    for (int a = 0x0010; a < 0x0300; ++a) planImage_ = ReplaceField(planImage_, 2 * a, 2, "5A");
    const std::string plan = planImage_.substr(0, kWritableDigits);
    const std::string before = radioImage_.substr(0, kWritableDigits);
    auto partly = [&](int blocks) { return plan.substr(0, 16u * blocks) + before.substr(16u * blocks); };
    StartRadios(4, {"--radio", "1", "--ignore", "W0100:3", "--radio", "2", "--hang-up", "W0158", "--radio", "3",
                    "--ignore", "R0200:3"});
    const CliRun run = Cli("fleet write" + Ports(4) + "--backup " + File("copies") + " --record " + File("day.csv") +
                           " " + File("plan.dat"));
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("4 radios: 1 done, 0 skipped, 3 failed; 2 radios are partly written and must be written "
                           "again before use"),
              std::string::npos)
        << run.out;
    const std::vector<std::string> memories = WrittenAfterwards(4);
    EXPECT_EQ(memories[0], partly(32));
    EXPECT_EQ(memories[1], partly(43));
    EXPECT_EQ(memories[2], before);  // its copy could not be read: nothing written
    EXPECT_EQ(memories[3], plan);
    std::map<std::string, std::vector<std::string>> byPort;
    for (const auto& row : RecordRows()) byPort[row[1]] = row;
    const struct {
        int radio;
        const char* holds;  // the start of the error field, then its copy
        std::string why;
    } cases[] = {
        {1, "partly written (32 of 123 blocks), copy of the radio in ", Message(kMsgLinkFailed)},
        {2, "partly written (43 of 123 blocks), copy of the radio in ", EnglishLookup({kLinkTexts})(kMsgLineLost)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        const std::vector<std::string>& row = byPort[File("r" + std::to_string(c.radio))];
        ASSERT_EQ(row.size(), RecordColumns().size());
        EXPECT_EQ(row[6], "failed");
        EXPECT_EQ(row[10], c.holds + row[8] + ": " + c.why);
        EXPECT_EQ(Slurp(row[8]), radioImage_);  // the copy is the radio before the write
        // The plain line of the radio and its line in the summary say the same.
        EXPECT_NE(run.out.find(row[1] + ": failed: " + row[10] + "\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("  " + row[1] + ": failed: " + row[10] + "\n"), std::string::npos) << run.out;
    }
    const std::vector<std::string>& untouched = byPort[File("r3")];
    EXPECT_EQ(untouched[6], "failed");
    EXPECT_EQ(untouched[10], Message(kMsgLinkFailed));
    EXPECT_EQ(byPort[File("r4")][6], "done");

    // The check after writing cut short: every block is in the radio, the row says so.
    std::filesystem::remove(File("day.csv"));
    StartRadios(2, {"--radio", "1", "--ignore", "R0200:3"});
    const CliRun checked = Cli("fleet write" + Ports(2) + "--record " + File("day.csv") + " " + File("plan.dat"));
    EXPECT_EQ(checked.exitCode, 1) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("2 radios: 1 done, 0 skipped, 1 failed\n"), std::string::npos) << checked.out;
    EXPECT_EQ(WrittenAfterwards(2), std::vector<std::string>(2, plan));
    const auto rows = RecordRows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][1] != File("r1")) continue;
        EXPECT_EQ(rows[i][7], "not completed");
        EXPECT_EQ(rows[i][10], "every block written, but the check could not be completed: " + Message(kMsgLinkFailed));
    }
}

// Without the check after writing, a late answer to a repeated block still never passes for
// the next block's: the radio that did not hear that block the first time holds it all the same.
TEST_F(CliFleetTest, AWriteWithoutTheCheckNeverCountsABlockTheRadioDidNotTake) {
    planImage_ = radioImage_;
    for (int a = 0x0010; a < 0x0300; ++a) planImage_ = ReplaceField(planImage_, 2 * a, 2, "5A");
    StartRadios(2, {"--radio", "1", "--pace", "0120-0148", "--late-write-ack", "0130:300:350", "--ignore",
                    "W0138:1"});
    const CliRun run = Cli("fleet write --no-verify --record " + File("day.csv") + Ports(2) + File("plan.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("2 radios: 2 done, 0 skipped, 0 failed"), std::string::npos) << run.out;
    EXPECT_EQ(WrittenAfterwards(2), std::vector<std::string>(2, planImage_.substr(0, kWritableDigits)));
    const auto rows = RecordRows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][7], "not asked");
}

}  // namespace
}  // namespace nvc

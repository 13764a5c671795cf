// nvc11-cli fleet against nvc11-radio --count: several radios on pseudo-terminals of their
// own, written, verified, skipped and failed side by side; the record; reads into files;
// repeat mode stopped with Ctrl+C; and the ports a fleet cannot be given.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/csv_text.h"
#include "core/fleet/fleet_record.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"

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
        std::string list;
        for (int i = 1; i <= count; ++i) list += (i > 1 ? "," : "") + File("r" + std::to_string(i));
        return " --edition q-ax1 --ports " + list + " ";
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

TEST_F(CliFleetTest, CtrlCInTheMiddleOfAWriteStopsEveryRadioAndExits130) {
    StartRadios(2, {"--pace"});
    BackgroundCli cli(kBin, "fleet write" + Ports(2) + "--record " + File("day.csv") + " " + File("plan.dat"));
    std::string line;
    while (line.find(": writing") == std::string::npos && cli.NextLine(line)) {}
    ASSERT_NE(line.find(": writing"), std::string::npos) << cli.output();
    cli.Interrupt();
    EXPECT_EQ(cli.Wait(), 130) << cli.output();
    EXPECT_NE(cli.output().find("2 stopped"), std::string::npos) << cli.output();
    const auto rows = RecordRows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][6], "stopped");
        EXPECT_NE(rows[i][10].find("partly written"), std::string::npos) << rows[i][10];
    }
}

}  // namespace
}  // namespace nvc

// Files kept read-only stay as they are: every nvc11-cli command that would replace one
// refuses, says why (naming the file) and leaves it and its folder untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_fixture.h"

namespace nvc {
namespace {

using e2e::CliRun;
using e2e::kBin;
using e2e::Slurp;

namespace fs = std::filesystem;

// Read bits for owner, group and others and no write bit at all; the tests compare the permissions
// with this exact set afterwards, so a command that added a write bit back would fail.
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

class CliReadOnlyTest : public e2e::CliTest {
protected:
    CliReadOnlyTest() : CliTest("nvc-cli-read-only-") {}

    // Replaces the file's whole permission set with kReadOnly, dropping any write bit it had.
    void MakeReadOnly(const std::string& name) { fs::permissions(File(name), kReadOnly); }

    // Counts only the entries directly in dir_, without recursing, so a temporary or backup file
    // left beside ro.dat changes the count.
    size_t FilesInScratch() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
};

TEST_F(CliReadOnlyTest, NoCommandReplacesAReadOnlyParameterFile) {
    // Setup: ro.dat is the target; source.dat gets channel 2 set and is exported to plan.csv, so
    // the import case has a plan to read.
    ASSERT_EQ(Cli("new --edition q-ax1 " + File("ro.dat")).exitCode, 0);
    ASSERT_EQ(Cli("new --edition q-ax1 " + File("source.dat")).exitCode, 0);
    ASSERT_EQ(Cli("channel --edition q-ax1 " + File("source.dat") + " 2 --rx 455.5").exitCode, 0);
    ASSERT_EQ(Cli("export --edition q-ax1 --csv " + File("plan.csv") + " " + File("source.dat")).exitCode, 0);
    // Made read-only only after every setup command has succeeded, and before the contents are
    // taken as the reference.
    MakeReadOnly("ro.dat");
    const std::string before = Slurp(File("ro.dat"));
    const std::string refusal = File("ro.dat") + " is read-only and was left unchanged.";
    const struct {
        const char* name;
        std::string arguments;
    } cases[] = {
        {"channel", "channel --edition q-ax1 " + File("ro.dat") + " 3 --rx 455.05"},
        {"new", "new --edition q-ax1 " + File("ro.dat")},
        {"clear-channels", "clear-channels --edition q-ax1 " + File("ro.dat")},
        {"import", "import --edition q-ax1 " + File("ro.dat") + " " + File("plan.csv")},
    };
    // Taken once, after all setup files exist, so each case must leave the folder with the same
    // number of entries.
    const size_t files = FilesInScratch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // Message 2014 must be followed by the file's path and end its own line; the refusal is a
        // separate line.
        EXPECT_NE(run.err.find("nvc11-cli: " + Message(2014) + " " + File("ro.dat") + "\n"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("nvc11-cli: " + refusal), std::string::npos) << run.err;
        EXPECT_EQ(Slurp(File("ro.dat")), before);
        EXPECT_EQ(fs::status(File("ro.dat")).permissions(), kReadOnly);
        EXPECT_EQ(FilesInScratch(), files);  // nothing left beside it
    }
}

// A read is saved into a read-only file no more than an edit; and the port choice a read keeps
// in the settings is not kept when the settings file is read-only: the command says so.
TEST_F(CliReadOnlyTest, AReadLeavesReadOnlyFilesAndSettingsAsTheyAre) {
    ASSERT_EQ(Cli("new --edition q-ax1 " + File("radio.dat")).exitCode, 0);
    ASSERT_EQ(radio_.Start(kBin + "/nvc11-radio", {"--memory", File("radio.dat"), "--edition", "q-ax1"}), "");
    const std::string port = " --edition q-ax1 --port " + radio_.device() + " ";
    // Not a valid parameter file; only whether its three bytes survive the read is checked.
    std::ofstream(File("ro.dat")) << "OLD";
    MakeReadOnly("ro.dat");
    const CliRun read = Cli("read" + port + File("ro.dat"));
    EXPECT_EQ(read.exitCode, 1) << read.err;
    // Exit 1 and the read-only notice: the image read is not written over the file.
    EXPECT_NE(read.err.find("nvc11-cli: " + File("ro.dat") + " is read-only"), std::string::npos) << read.err;
    EXPECT_EQ(Slurp(File("ro.dat")), "OLD");

    // CRLF endings, written in binary, so the exact bytes can be compared after the read.
    const std::string settings = "[computer]\r\ncom=com1\r\n";
    std::ofstream(File("system.ini"), std::ios::binary) << settings;
    MakeReadOnly("system.ini");
    // The read itself succeeds and writes copy.dat; only the warning tells that system.ini was not
    // updated.
    const CliRun kept = CliIn(dir_.string(), "read" + port + File("copy.dat"));
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(Slurp(File("copy.dat")), Slurp(File("radio.dat")));
    EXPECT_NE(kept.err.find("nvc11-cli: warning: the port choice was not kept in " + File("system.ini") +
                            ", which is read-only"),
              std::string::npos)
        << kept.err;
    EXPECT_EQ(Slurp(File("system.ini")), settings);
}

}  // namespace
}  // namespace nvc

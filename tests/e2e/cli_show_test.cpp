// nvc11-cli new and show, run as programs in the program directory: default images, an
// image read from the virtual radio, record files and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The record file identifier and 'W' records of eight data bytes.
std::string RecordFile(const std::vector<std::pair<int, std::vector<uint8_t>>>& records, uint8_t lead = 'W') {
    // Each record is the lead byte, the address high byte then low byte, a count byte of 8
    // whatever the size of data, and then the data bytes; for 0x0270 the address bytes are 0x02
    // and 0x70.
    std::string bytes = "DivazAviro";
    for (const auto& [address, data] : records) {
        bytes += static_cast<char>(lead);
        bytes += static_cast<char>(address >> 8);
        bytes += static_cast<char>(address & 0xFF);
        bytes += '\x08';
        for (uint8_t b : data) bytes += static_cast<char>(b);
    }
    return bytes;
}

class CliShowTest : public e2e::CliTest {
protected:
    CliShowTest() : CliTest("nvc-cli-show-") {}

    // Binary and truncating, so the bytes land exactly as given and nothing from an earlier write
    // remains.
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // The line that starts with `prefix`, or empty.
    static std::string LineStarting(const CliRun& run, const std::string& prefix) {
        // rfind at position 0 tests whether the line starts with prefix; the first matching line
        // is returned.
        for (const std::string& line : run.lines)
            if (line.rfind(prefix, 0) == 0) return line;
        return {};
    }
};

TEST_F(CliShowTest, NewThenShowPrintsTheDefaultImage) {
    const CliRun created = Cli("new --edition q-ax1 " + File("new.dat"));
    ASSERT_EQ(created.exitCode, 0) << created.err;
    std::string expected;
    BuildDefaultImage(state_, expected);
    // The file new writes must equal the default image byte for byte.
    EXPECT_EQ(Slurp(File("new.dat")), expected);

    const CliRun shown = Cli("show --edition q-ax1 " + File("new.dat"));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    ASSERT_GE(shown.lines.size(), 19u);
    EXPECT_EQ(shown.lines[0], "Q-AX1 V2.13    [UHF:450-470MHz]");
    EXPECT_EQ(shown.lines[1], "band: UHF:450-470MHz 450-470");
    EXPECT_EQ(shown.lines[2].substr(0, Message(4019).size() + 1), Message(4019) + "\t");
    // An empty channel row: the number and nine tabs, so every row has ten columns.
    EXPECT_EQ(shown.lines[3], "1\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(shown.lines[18], "16\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(LineStarting(shown, Message(4010) + ": "), Message(4010) + ": 9");
    EXPECT_EQ(LineStarting(shown, Message(4004) + ": "), Message(4004) + ": " + Message(4033));
    EXPECT_EQ(LineStarting(shown, Message(4014) + ": "),
              Message(4014) + ": " + Message(90028) + " (disabled)");
    EXPECT_EQ(LineStarting(shown, "model label: "), "model label: LM20S(2)");
    EXPECT_NE(shown.out.find("\n1\t460.10000\t460.00000\n"), std::string::npos) << shown.out;
    EXPECT_EQ(LineStarting(shown, "custom band: "),
              "custom band: lower 446.00625, upper 446.09375, first IF 51.65, high-side LO off");
}

TEST_F(CliShowTest, NewWithABandMatchesTheBandChangeOfTheForm) {
    const CliRun vhf = Cli("new --edition q-ax1 --band 136 " + File("vhf.dat"));
    ASSERT_EQ(vhf.exitCode, 0) << vhf.err;
    std::string expected;
    // ApplyBand fills the empty string with the image for band 136, which the file must match
    // exactly.
    ApplyBand(state_, expected, "136");
    EXPECT_EQ(Slurp(File("vhf.dat")), expected);

    const CliRun custom = Cli("new --edition nvc18 --band custom " + File("custom.dat"));
    ASSERT_EQ(custom.exitCode, 0) << custom.err;
    const CliRun shown = Cli("show --edition nvc18 " + File("custom.dat"));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The limits with all their digits, the band by the name the band list gives it, never
    // by its internal key.
    EXPECT_EQ(shown.lines[0], "NVC18 V2.13    [UHF:446.00625-446.09375MHz]");
    EXPECT_EQ(shown.lines[1], "band: " + Message(4027) + " 446.00625-446.09375");
    EXPECT_NE(shown.out.find("\n1\t446.15625\t446.05625\n"), std::string::npos) << shown.out;

    ASSERT_EQ(Cli("new --edition nvc446 " + File("pmr.dat")).exitCode, 0);
    const CliRun pmr = Cli("show --edition nvc446 " + File("pmr.dat"));
    ASSERT_EQ(pmr.exitCode, 0) << pmr.err;
    // Only the start is checked; the rest of the band line is not compared.
    EXPECT_EQ(pmr.lines.at(1).rfind("band: UHF:446MHz ", 0), 0u) << pmr.lines.at(1);
}

TEST_F(CliShowTest, NewRefusesBadUsageAndWritesNothing) {
    const struct {
        const char* arguments;
        int exitCode;
    } cases[] = {
        {"new --edition q-ax1 --band 350 ", 2},  // not in this edition's list
        {"new --edition nvc446 --band 450 ", 2},
        {"new --edition nobody ", 2},
        {"new --colour red ", 2},
        {"new --band ", 2},
    };
    // Every case is bad usage (exit 2), must say something on stderr and must not create bad.dat.
    for (const auto& c : cases) {
        const CliRun run = Cli(std::string(c.arguments) + File("bad.dat"));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_FALSE(run.err.empty()) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(File("bad.dat"))) << c.arguments;
    }
    const CliRun noFolder = Cli("new " + File("missing/sub/x.dat"));
    // A missing folder is not bad usage: exit 1 with message 2014, the same message the read-only
    // refusal uses.
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_NE(noFolder.err.find(Message(2014)), std::string::npos) << noFolder.err;
}

TEST_F(CliShowTest, HelpGoesToStdoutAndSucceeds) {
    for (const char* command : {"new --help", "show --help", "--help"}) {
        const CliRun run = Cli(command);
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_NE(run.out.find("usage: nvc11-cli"), std::string::npos) << command;
    }
    // An unknown command is bad usage, exit 2, unlike the help forms, which exit 0.
    EXPECT_EQ(Cli("frobnicate").exitCode, 2);
}

TEST_F(CliShowTest, ShowsARecordFileWithAnOutOfBandMark) {
    // Channel 1: receive 460.00000, transmit 470.00625 (outside 450-470), decode 67.0,
    // encode D023N, lockout off, beat shift on, narrow, high power; in the scan list.
    WriteBytes("record.bin", RecordFile({{0x0010, {0x00, 0x00, 0x00, 0x46, 0x25, 0x06, 0x00, 0x47}},
                                         {0x0018, {0x70, 0x06, 0x23, 0x80, 0xFD, 0x00, 0x00, 0xFF}},
                                         {0x0270, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}}));
    const CliRun shown = Cli("show --edition q-ax1 " + File("record.bin"));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    ASSERT_GE(shown.lines.size(), 5u);
    EXPECT_EQ(shown.lines[0], "Q-AX1 V2.13    [UHF:450-470MHz]");
    // The '!' after the transmit frequency marks 470.00625 as outside 450-470; the other columns
    // follow in table order.
    EXPECT_EQ(shown.lines[3], "1\t460.00000\t470.00625!\t67.0\tD023N\t" + Message(90004) + "\t" +
                                  Message(90003) + "\t" + Message(90003) + "\t" + Message(4048) + "\t" +
                                  Message(4049));
    EXPECT_EQ(LineStarting(shown, Message(4015) + ": "),
              Message(4015) + ": " + Message(90020) + " (disabled)");
    EXPECT_EQ(LineStarting(shown, Message(4011) + ": "), Message(4011) + ": " + Message(4035));
}

TEST_F(CliShowTest, DamagedFilesFailAsOpenDoesOrShowWhatDecodes) {
    WriteBytes(
        "bad-record.bin",
        RecordFile({{0x0010, std::vector<uint8_t>(8, 0x11)}, {0x0018, std::vector<uint8_t>(8, 0x22)}}, 'R'));
    // The 'R' lead instead of 'W' makes the file unreadable: exit 1, nothing on stdout, message
    // 2015.
    const CliRun rejected = Cli("show --edition q-ax1 " + File("bad-record.bin"));
    EXPECT_EQ(rejected.exitCode, 1);
    EXPECT_TRUE(rejected.out.empty());
    EXPECT_NE(rejected.err.find(Message(2015)), std::string::npos) << rejected.err;

    const CliRun missing = Cli("show " + File("nothing-here.dat"));
    // A file that does not exist fails with exit 1 and message 2011.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find(Message(2011)), std::string::npos) << missing.err;

    // A cut-off parameter file is taken as it stands; the table shows what decodes.
    std::string image;
    BuildDefaultImage(state_, image);
    ApplyBand(state_, image, "450");
    WriteChannelRecord(image, 1, "00000046000000467006FFFFFD0000FF");
    // 0x30 * 2 + 5 = 101 hex digits: the first 0x30 bytes and two and a half more.
    WriteBytes("short.dat", image.substr(0, 0x30 * 2 + 5));
    const CliRun shortFile = Cli("show --edition q-ax1 " + File("short.dat"));
    ASSERT_EQ(shortFile.exitCode, 0) << shortFile.err;
    // The band name is beyond the cut, so it shows as (none), while the limits 450-470 still
    // decode.
    EXPECT_EQ(shortFile.lines[1], "band: (none) 450-470");
    EXPECT_EQ(shortFile.lines[3].substr(0, 22), "1\t460.00000\t460.00000\t");
    // Channel 2's record is cut off, so its row shows as empty.
    EXPECT_EQ(shortFile.lines[4], "2\t\t\t\t\t\t\t\t\t");
}

TEST_F(CliShowTest, ShowsAnImageReadFromTheVirtualRadio) {
    std::string memory;
    BuildDefaultImage(state_, memory);
    ApplyBand(state_, memory, "400");
    WriteChannelRecord(memory, 2, "00000041005000417006FFFFDF0000FF");  // 410.00000 / 410.05000
    // SaveParameterFile returns a negative value on failure, which would stop the test here.
    ASSERT_GE(SaveParameterFile(File("radio.dat"), memory), 0);
    ASSERT_EQ(radio_.Start(kBin + "/nvc11-radio", {"--memory", File("radio.dat"), "--save", File("saved.dat"),
                                                   "--edition", "q-ax1"}),
              "");
    // The image comes through the virtual radio, not from the file directly.
    const CliRun read = Cli("read --port " + radio_.device() + " --edition q-ax1 " + File("read.dat"));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const CliRun shown = Cli("show --edition q-ax1 " + File("read.dat"));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.lines[0], "Q-AX1 V2.13    [UHF:400-420MHz]");
    // 27 characters cover the number, both frequencies and the decode tone, each followed by a
    // tab.
    EXPECT_EQ(shown.lines[4].substr(0, 27), "2\t410.00000\t410.05000\t67.0\t");
    EXPECT_NE(shown.lines[4].find(Message(4048) + "\t" + Message(4050)), std::string::npos) << shown.lines[4];
    // The label differs from the LM20S(2) of a new default image.
    EXPECT_EQ(LineStarting(shown, "model label: "), "model label: LM20S(1)");
}

}  // namespace
}  // namespace nvc

// The command line of nvc11-radio: how much of a transfer is paced.
#include "sim/radio_arguments.h"

#include <gtest/gtest.h>

namespace nvc::sim {
namespace {

// A window is two four-digit hex addresses joined by a dash, optionally led by W or R. A reversed
// range, a single address, another letter, or a five-digit end is refused with the same error
// prefix.
TEST(RadioArgumentsTest, PaceTakesAnOptionalWindowAndAReleaseFile) {
    const struct {
        std::vector<std::string> args;
        std::string error;  // the start of the error text; empty when the line is good
        bool pace;
        std::optional<PaceWindow> window;
        bool log;
    } cases[] = {
        {{"--pace"}, "", true, std::nullopt, false},
        {{"--pace", "--log"}, "", true, std::nullopt, true},
        {{"--pace", "0120-0140"}, "", true, PaceWindow{0x0120, 0x0140, 0}, false},
        {{"--pace", "W0100-03D0", "--log"}, "", true, PaceWindow{0x0100, 0x03D0, 'W'}, true},
        {{"--pace", "R0130-0130"}, "", true, PaceWindow{0x0130, 0x0130, 'R'}, false},
        {{"--pace", "0140-0120"}, "--pace takes an optional window", false, std::nullopt, false},
        {{"--pace", "0120"}, "--pace takes an optional window", false, std::nullopt, false},
        {{"--pace", "X0120-0140"}, "--pace takes an optional window", false, std::nullopt, false},
        {{"--pace", "0120-10000"}, "--pace takes an optional window", false, std::nullopt, false},
        {{"--pace-until", "go"}, "--pace-until goes with --pace", false, std::nullopt, false},
        {{"--pace-until"}, "--pace-until needs a file", false, std::nullopt, false},
        {{}, "", false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Names the argument list in any failure inside the loop.
        SCOPED_TRACE(testing::PrintToString(c.args));
        ProgramArguments program;
        const std::string error = ParseProgramArguments(c.args, program);
        // Only the start of the error is compared. For good lines c.error is empty and this check
        // always passes, so the check at 443 is what makes sure no error was reported.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        if (!c.error.empty()) {
            // Failing lines only need some error text; their other fields are not read.
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_EQ(error, "");
        // Even an empty argument list yields one radio.
        ASSERT_EQ(program.radios.size(), 1u);
        const RadioArguments& radio = program.radios[0];
        EXPECT_EQ(radio.pty.pace, c.pace);
        EXPECT_EQ(radio.log, c.log);
        // The presence is compared first so the window is dereferenced only when both sides have
        // one.
        ASSERT_EQ(radio.pty.paceWindow.has_value(), c.window.has_value());
        if (!c.window) continue;
        EXPECT_EQ(radio.pty.paceWindow->first, c.window->first);
        EXPECT_EQ(radio.pty.paceWindow->last, c.window->last);
        EXPECT_EQ(radio.pty.paceWindow->command, c.window->command);
    }
}

TEST(RadioArgumentsTest, OneReleaseFileServesEveryRadio) {
    ProgramArguments program;
    // --count 2 creates two radios, and the single --pace-until file is given to both.
    ASSERT_EQ(ParseProgramArguments({"--count", "2", "--pace", "--pace-until", "go", "--state", "s"}, program), "");
    ASSERT_EQ(program.radios.size(), 2u);
    for (const RadioArguments& radio : program.radios) EXPECT_EQ(radio.pty.paceUntilFile, "go");
    // The second radio's state file gets a "2" suffix on "s".
    EXPECT_EQ(program.radios[1].stateFile, "s2");
}

// Both ends of the range are inside. A W window refuses an R frame at an address it covers, and a
// command of 0 takes either.
TEST(RadioArgumentsTest, AWindowHoldsWhetherABlockFrameIsInside) {
    const PaceWindow writes{0x0120, 0x0140, 'W'};
    const PaceWindow both{0x0120, 0x0140, 0};
    EXPECT_TRUE(writes.Contains({'W', 0x0120}));
    EXPECT_TRUE(writes.Contains({'W', 0x0140}));
    EXPECT_FALSE(writes.Contains({'W', 0x0148}));
    EXPECT_FALSE(writes.Contains({'W', 0x0118}));
    EXPECT_FALSE(writes.Contains({'R', 0x0130}));
    EXPECT_TRUE(both.Contains({'R', 0x0130}));
    // The address is read high byte first from the two bytes after the command: 0x01, 0x30 gives
    // 0x0130.
    EXPECT_EQ(BlockRequestOf({0x52, 0x01, 0x30, 0x08})->address, 0x0130);
    EXPECT_EQ(BlockRequestOf({0x57, 0x03, 0xD0, 0x08, 1, 2, 3, 4, 5, 6, 7, 8})->command, 'W');
    EXPECT_FALSE(BlockRequestOf({0x52, 0x80}));        // an alignment value frame
    EXPECT_FALSE(BlockRequestOf({0x06}));
    // A write frame counts only with its eight data bytes; the four-byte header alone is not a
    // block request.
    EXPECT_FALSE(BlockRequestOf({0x57, 0x01, 0x30, 0x08}));  // a 'W' without its data
}

}  // namespace
}  // namespace nvc::sim

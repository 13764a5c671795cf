// The virtual radio behind a real pseudo-terminal: frames cut from the byte stream,
// answers written back, the line kept alive across reopening, pacing and echo.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "core/image/hex_codec.h"
#include "core/link/frame_exchange.h"
#include "sim/pty_radio.h"

namespace nvc::sim {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kProgram = "41207D7026139F";

class PtyRadioTest : public ::testing::Test {
protected:
    void Start(RadioOptions radioOptions = {}, PtyOptions ptyOptions = {}) {
        memory_.fill(0xFF);
        memory_[0x130] = 0x5A;
        radio_ = std::make_unique<VirtualRadio>(radioOptions, memory_);
        pty_ = std::make_unique<PtyRadio>(*radio_, ptyOptions);
        const auto error = pty_->Open();
        ASSERT_FALSE(error) << *error;
        server_ = std::thread([this] {
            serveError_ = pty_->Serve([this] { return stop_.load(); }, nullptr, 10ms).value_or("");
        });
        OpenPort();
    }
    void OpenPort() {
        port_ = open(pty_->devicePath().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(port_, 0);
    }
    void ClosePort() {
        close(port_);
        port_ = -1;
    }
    // Stops the server so that the radio may be inspected.
    void Stop() {
        stop_ = true;
        if (server_.joinable()) server_.join();
        EXPECT_EQ(serveError_, "");
    }
    void TearDown() override {
        Stop();
        if (port_ >= 0) close(port_);
    }

    // Writes the frame in one write and collects up to `count` bytes within `timeout`.
    std::string Exchange(const std::string& frame, size_t count, std::chrono::milliseconds timeout = 500ms) {
        const auto bytes = FrameBytes(frame);
        EXPECT_EQ(write(port_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::string reply;
        const auto deadline = Clock::now() + timeout;
        while (reply.size() < 2 * count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            pollfd watch{port_, POLLIN, 0};
            if (poll(&watch, 1, static_cast<int>(left.count())) <= 0) continue;
            uint8_t buffer[64];
            const ssize_t got = read(port_, buffer, sizeof buffer);
            if (got > 0) reply += BytesToHex(buffer, static_cast<size_t>(got));
        }
        return reply;
    }
    // Reads the blocks at `addresses` with their acknowledges and returns how long that took.
    Clock::duration ReadBlocks(const std::vector<int>& addresses) {
        const auto start = Clock::now();
        for (int address : addresses) {
            const std::string at = ToHexField(address, 2);
            const std::string data = address == 0x130 ? "5AFFFFFFFFFFFFFF" : "FFFFFFFFFFFFFFFF";
            EXPECT_EQ(Exchange("52" + at + "08", 12), "57" + at + "08" + data);
            EXPECT_EQ(Exchange("06", 1), "06");
        }
        return Clock::now() - start;
    }
    void Handshake() {
        EXPECT_EQ(Exchange("02", 0), "");
        EXPECT_EQ(Exchange(kProgram, 1), "06");
        EXPECT_EQ(Exchange("02", 8), "5137583230FC0000");
        EXPECT_EQ(Exchange("06", 1), "06");
    }

    Memory memory_{};
    std::unique_ptr<VirtualRadio> radio_;
    std::unique_ptr<PtyRadio> pty_;
    std::thread server_;
    std::atomic<bool> stop_{false};
    std::string serveError_;
    int port_ = -1;
};

TEST_F(PtyRadioTest, ServesATransferAndSplitsFramesSentTogether) {
    RadioOptions options;
    options.bandKey = "custom";
    Start(options);
    Handshake();
    EXPECT_EQ(Exchange("52013008", 12), "570130085AFFFFFFFFFFFFFF");
    EXPECT_EQ(Exchange("06", 1), "06");
    // The two closing frames follow each other without waiting: nothing comes back.
    EXPECT_EQ(Exchange("0645", 1, 100ms), "");
    Stop();
    const auto& frames = radio_->receivedFrames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[frames.size() - 2], "06");
    EXPECT_EQ(frames.back(), "45");
    EXPECT_EQ(radio_->mode(), RadioMode::Idle);
}

TEST_F(PtyRadioTest, FramesThatMayGrowEndAtAnIdleGap) {
    RadioOptions options;
    options.bandKey = "custom";
    Start(options);
    Handshake();
    EXPECT_EQ(Exchange("0C949A950C2A37", 1), "06");
    EXPECT_EQ(Exchange("5280", 1), "06");      // value of item 2
    EXPECT_EQ(Exchange("530885", 1), "06");    // signalling
    EXPECT_EQ(Exchange("5311", 1), "06");      // value of item 3
    EXPECT_EQ(Exchange("5203F808", 12), "5703F808FFFF80FFFFFFFFFF");
    Stop();
    EXPECT_EQ(radio_->memory()[0x3FA], 0x80);
    EXPECT_EQ(radio_->memory()[0x3F3], 0x11);
}

TEST_F(PtyRadioTest, ATruncatedFrameIsDroppedAndTheNextOneServed) {
    RadioOptions options;
    options.bandKey = "custom";
    PtyOptions ptyOptions;
    ptyOptions.truncatedFrameWait = 30ms;
    Start(options, ptyOptions);
    Handshake();
    EXPECT_EQ(Exchange("5201", 4, 100ms), "");
    EXPECT_EQ(Exchange("52013008", 12), "570130085AFFFFFFFFFFFFFF");
}

TEST_F(PtyRadioTest, AnAbandonedSessionEndsSoTheNextWakeUpGetsNoAnswer) {
    RadioOptions options;
    options.bandKey = "custom";
    PtyOptions ptyOptions;
    ptyOptions.sessionTimeout = 50ms;
    Start(options, ptyOptions);
    // A refused radio: its identification is never acknowledged.
    EXPECT_EQ(Exchange("02", 0), "");
    EXPECT_EQ(Exchange(kProgram, 1), "06");
    EXPECT_EQ(Exchange("02", 8), "5137583230FC0000");
    std::this_thread::sleep_for(100ms);
    // The next transfer starts cleanly: no stray identification after its wake-up.
    EXPECT_EQ(Exchange("02", 8, 100ms), "");
    EXPECT_EQ(Exchange(kProgram, 1), "06");
}

TEST_F(PtyRadioTest, TheLineSurvivesThePortBeingClosedAndReopened) {
    RadioOptions options;
    options.bandKey = "custom";
    Start(options);
    Handshake();
    ClosePort();
    std::this_thread::sleep_for(30ms);
    OpenPort();
    Handshake();
}

TEST_F(PtyRadioTest, EchoingInterfaceReturnsTheFrameFirst) {
    RadioOptions options;
    options.bandKey = "custom";
    options.echo = true;
    Start(options);
    EXPECT_EQ(Exchange("02", 1), "02");
    EXPECT_EQ(Exchange(kProgram, 8), kProgram + "06");
    EXPECT_EQ(Exchange("02", 9), "02" "5137583230FC0000");
}

TEST_F(PtyRadioTest, ALateAcknowledgeAndItsRepetitionLeaveAfterTheDelay) {
    RadioOptions options;
    options.bandKey = "custom";
    options.lateAckMs = 150;
    options.lateAckCount = 1;
    Start(options);
    Handshake();
    EXPECT_EQ(Exchange("52013008", 12), "570130085AFFFFFFFFFFFFFF");
    const auto start = Clock::now();
    EXPECT_EQ(Exchange("06", 1, 50ms), "");
    EXPECT_EQ(Exchange("06", 2, 1000ms), "0606");
    EXPECT_GE(Clock::now() - start, 150ms);
}

TEST_F(PtyRadioTest, ACutLineHangsUpTheComputersSideAtOnce) {
    RadioOptions options;
    options.bandKey = "custom";
    options.hangUpAtAddress = 0x0130;
    Start(options);
    Handshake();
    EXPECT_EQ(Exchange("52012808", 12), "57012808FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Exchange("06", 1), "06");
    EXPECT_EQ(Exchange("52013008", 12, 200ms), "");
    // The device now reads as hung up: a wait returns at once, and a read gets nothing.
    const auto start = Clock::now();
    pollfd watch{port_, POLLIN, 0};
    ASSERT_EQ(poll(&watch, 1, 2000), 1);
    EXPECT_NE(watch.revents & POLLHUP, 0);
    EXPECT_LT(Clock::now() - start, 500ms);
    uint8_t byte = 0;
    EXPECT_LE(read(port_, &byte, 1), 0);
}

TEST_F(PtyRadioTest, PacedRadioTakesTheTimeOfTheWire) {
    RadioOptions options;
    options.bandKey = "custom";
    PtyOptions ptyOptions;
    ptyOptions.pace = true;
    Start(options, ptyOptions);
    Handshake();
    // Four bytes in and twelve out cannot take less than sixteen byte times.
    const auto start = Clock::now();
    EXPECT_EQ(Exchange("52013008", 12), "570130085AFFFFFFFFFFFFFF");
    EXPECT_GE(Clock::now() - start, 16 * kByteTime);
}

// A block read with its acknowledge moves 4 + 12 + 1 + 1 bytes.
constexpr auto kPacedBlockRead = 18 * kByteTime;

// Outside the window the line runs at pty speed; the bounds on that side are many times
// what a pty needs, and far below what the wire would.
TEST_F(PtyRadioTest, APaceWindowPacesOnlyTheBlocksInside) {
    RadioOptions options;
    options.bandKey = "custom";
    PtyOptions ptyOptions;
    ptyOptions.pace = true;
    ptyOptions.paceWindow = PaceWindow{0x0128, 0x0130};
    Start(options, ptyOptions);
    Handshake();
    EXPECT_LT(ReadBlocks({0x0100, 0x0108, 0x0110, 0x0118}), 4 * kPacedBlockRead);
    // The frame that enters the window came at pty speed; everything after it is paced.
    EXPECT_GE(ReadBlocks({0x0128, 0x0130}), 2 * kPacedBlockRead - 4 * kByteTime);
    // Only the request that leaves it is still paced.
    EXPECT_LT(ReadBlocks({0x0138, 0x0140, 0x0148, 0x0150}), 4 * kPacedBlockRead);
}

TEST_F(PtyRadioTest, AWindowForWritesLeavesReadsOfTheSameBlocksAtPtySpeed) {
    RadioOptions options;
    options.bandKey = "custom";
    PtyOptions ptyOptions;
    ptyOptions.pace = true;
    ptyOptions.paceWindow = PaceWindow{0x0130, 0x0130, 'W'};
    Start(options, ptyOptions);
    Handshake();
    EXPECT_LT(ReadBlocks({0x0130, 0x0130, 0x0130, 0x0130}), 4 * kPacedBlockRead);
    const auto start = Clock::now();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Exchange("570130085AFFFFFFFFFFFFFF", 1), "06");
    // The first write's acknowledge, then all of the second write: 1 + 12 + 1 bytes.
    EXPECT_GE(Clock::now() - start, 14 * kByteTime);
}

TEST_F(PtyRadioTest, TheReleaseFileEndsThePacingForGood) {
    const std::string release = testing::TempDir() + "pty-radio-release-" + std::to_string(getpid());
    std::remove(release.c_str());
    RadioOptions options;
    options.bandKey = "custom";
    PtyOptions ptyOptions;
    ptyOptions.pace = true;
    ptyOptions.paceUntilFile = release;
    Start(options, ptyOptions);
    Handshake();
    EXPECT_GE(ReadBlocks({0x0100, 0x0108}), 2 * kPacedBlockRead);
    std::ofstream(release) << "go";
    // The radio notices the file with the next frame; from there on nothing is paced.
    EXPECT_LT(ReadBlocks({0x0110, 0x0118, 0x0120, 0x0128, 0x0130}), 4 * kPacedBlockRead);
    std::remove(release.c_str());
    EXPECT_LT(ReadBlocks({0x0138, 0x0140, 0x0148, 0x0150}), 4 * kPacedBlockRead);
}

}  // namespace
}  // namespace nvc::sim

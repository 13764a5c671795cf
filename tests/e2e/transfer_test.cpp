// Complete transfers between the QSerialPort control and nvc11-radio running on a
// real pseudo-terminal: byte-exact frame sequences, the echoing cable, every injected
// fault ending with its message and the port closed, and steps answered on a retry.
#include "transfer_fixture.h"

namespace nvc {
namespace {

TEST_F(TransferE2ETest, CompleteReadExchangesTheFramesInOrder) {
    StartRadio();
    // Emptied first, so the equality check below can only pass if the read stored the radio's
    // memory as the current image.
    state_.CurrentImage = "";
    const ReadResult read = ReadAndAdopt();
    ASSERT_TRUE(read.result.ok()) << read.result.message;
    EXPECT_EQ(state_.CurrentImage, radioImage_);
    EXPECT_TRUE(state_.ReadFromRadio);
    EXPECT_EQ(state_.CurrentBandKey, "450");

    // The handshake fills the first eight log lines, so index 5 exists only if at least eight
    // lines were logged.
    ASSERT_GE(lines_.size(), 8u);
    // substr(2) drops the two-character direction prefix ("S:" or "R:") before the identifier is
    // mapped to a band key.
    EXPECT_EQ(BandKeyFromIdentifier(lines_[5].substr(2)), "450");
    std::vector<std::string> expected = HandshakeLines();
    // Covers 0x0400 bytes in 128 blocks of eight. For a=0x0010 the request is "S:52001008" and the
    // reply is "R:57001008" followed by the 16 hex characters at image offset 0x20. Each block is
    // then acknowledged by both sides.
    for (int a = 0; a < 0x0400; a += 8) {
        const std::string address = ToHexField(a, 2);
        expected.push_back("S:52" + address + "08");
        expected.push_back("R:57" + address + "08" + radioImage_.substr(2 * a, 16));
        expected.insert(expected.end(), {"S:06", "R:06"});
    }
    // The read ends with an acknowledge that gets an empty reply, then frame 45, also answered
    // with nothing.
    expected.insert(expected.end(), {"S:06", "R:", "S:45", "R:"});
    EXPECT_EQ(lines_, expected);
    EXPECT_EQ(boxes_.shown.size(), 0u);
    EXPECT_FALSE(control_.PortOpen());
    // A read must leave the radio's memory as it was.
    EXPECT_EQ(RadioMemoryAfterwards(), radioImage_);
}

// Fills the written range with a pattern and marks the bytes beyond it. The pattern proves every
// written block carries the image's bytes. The marks prove the bytes past 0x03D7 never reach the
// radio.
TEST_F(TransferE2ETest, CompleteWriteChangesExactly0000To03D7) {
    StartRadio();
    std::string image = radioImage_;
    // Bytes 0x0000..0x03CF get (a*37+11)&0xFF. For a=1 that is 48, written as "30". Bytes
    // 0x03D0..0x03D7 keep the radio's own values.
    for (int a = 0; a < 0x03D0; ++a)
        image = ReplaceField(image, 2 * a, 2, ToHexField((a * 37 + 11) & 0xFF, 1));
    // EE marks bytes that must not be sent. If any arrived, the tail check at the end would fail.
    for (int a = 0x03D8; a < 0x0400; ++a) image = ReplaceField(image, 2 * a, 2, "EE");
    const TransferResult result = WriteRadio(Session(), image, state_.CurrentBandKey);
    ASSERT_TRUE(result.ok()) << result.message;

    std::vector<std::string> expected = HandshakeLines();
    // The "<=" includes the block at 0x03D0, giving 123 write frames, 0x0000 through 0x03D0. Each
    // is answered with a single 06.
    for (int a = 0; a <= 0x03D0; a += 8) {
        expected.push_back("S:57" + ToHexField(a, 2) + "08" + image.substr(2 * a, 16));
        expected.push_back("R:06");
    }
    expected.insert(expected.end(), {"S:06", "R:", "S:45", "R:"});
    EXPECT_EQ(lines_, expected);
    EXPECT_FALSE(control_.PortOpen());
    const std::string memory = RadioMemoryAfterwards();
    // 2*0x03D8 hex characters cover bytes 0x0000..0x03D7, the last block written. Everything after
    // must still be the radio's original.
    EXPECT_EQ(memory.substr(0, 2 * 0x03D8), image.substr(0, 2 * 0x03D8));
    EXPECT_EQ(memory.substr(2 * 0x03D8), radioImage_.substr(2 * 0x03D8));
}

// Test data is the 24 bytes 0x03E8..0x03FF, which is exactly three eight-byte blocks.
TEST_F(TransferE2ETest, TestDataWritesOnlyThe24BytesWithoutClosingFrames) {
    StartRadio();
    std::string image = radioImage_;
    // Writes 0x80..0x97, so each byte in the three blocks is distinct and a misplaced block would
    // show.
    for (int a = 0x03E8; a < 0x0400; ++a)
        image = ReplaceField(image, 2 * a, 2, ToHexField(0x80 + a - 0x03E8, 1));
    image = ReplaceField(image, 0, 16, "FFFFFFFFFFFFFFFF");  // never sent by this transfer
    const TransferResult result = WriteTestData(Session(), image);
    ASSERT_TRUE(result.ok()) << result.message;

    // Unlike a full write, no closing acknowledge and no frame 45 are expected after the third
    // block.
    std::vector<std::string> expected = HandshakeLines();
    for (int a : {0x03E8, 0x03F0, 0x03F8}) {
        expected.push_back("S:57" + ToHexField(a, 2) + "08" + image.substr(2 * a, 16));
        expected.push_back("R:06");
    }
    EXPECT_EQ(lines_, expected);
    // A successful test-data write shows exactly one box, the written message, whereas the full
    // read and write show none.
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{LoadMessage(state_, kMsgTestDataWritten)});
    EXPECT_FALSE(control_.PortOpen());
    const std::string memory = RadioMemoryAfterwards();
    EXPECT_EQ(memory.substr(0, 2 * 0x03E8), radioImage_.substr(0, 2 * 0x03E8));
    EXPECT_EQ(memory.substr(2 * 0x03E8), image.substr(2 * 0x03E8));
}

TEST_F(TransferE2ETest, EchoingCableIsReadAndWrittenWithTheEchoRemoved) {
    // The edition is chosen before the radio starts, and --echo makes the cable repeat every sent
    // frame.
    UseEdition("norvista");
    StartRadio({"--echo"});
    state_.CurrentImage = "";
    const ReadResult read = ReadAndAdopt();
    ASSERT_TRUE(read.result.ok()) << read.result.message;
    EXPECT_EQ(state_.CurrentImage, radioImage_);
    // The first eight lines match the plain handshake, so the echoed copies never reach the frame
    // log.
    EXPECT_EQ(std::vector<std::string>(lines_.begin(), lines_.begin() + 8), HandshakeLines());
    EXPECT_EQ(lines_[9], "R:57000008" + radioImage_.substr(0, 16));

    // Cleared so that the indexes below count from the start of the write.
    lines_.clear();
    ASSERT_TRUE(WriteRadio(Session(), radioImage_, state_.CurrentBandKey).ok());
    EXPECT_EQ(lines_[9], "R:06");
    // The final frame 45 is answered with nothing, even through the echoing cable.
    EXPECT_EQ(lines_.back(), "R:");
    EXPECT_TRUE(boxes_.shown.empty());
}

// The message names the device and the reason below the window's own text.
TEST_F(TransferE2ETest, PortThatCannotBeOpenedEndsBeforeAnythingIsSent) {
    // Each case pairs a port name with the reason line its box must end with. An empty name and a
    // Windows-style name both count as no device chosen.
    const struct {
        const char* portName;
        const char* reason;
    } cases[] = {{"/dev/nvc-no-such-port", "Device /dev/nvc-no-such-port is missing."},
                 {"", "No device chosen."},
                 {"com99", "No device chosen."}};
    for (const auto& c : cases) {
        // boxes_ accumulates across the loop, so each case starts with none shown.
        boxes_.shown.clear();
        state_.PortName = c.portName;
        // The control must be configured again to take up the changed port name.
        ConfigureLink(control_, state_, ModemLines::Raise);
        const ReadResult read = ReadAndAdopt();
        EXPECT_EQ(read.result.message, kMsgPortNotOpened) << c.portName;
        EXPECT_FALSE(read.result.detail.empty());
        EXPECT_EQ(boxes_.texts(),
                  std::vector<std::string>{LoadMessage(state_, kMsgPortNotOpened) + "\n\n" + c.reason});
        // The open failed before any frame, so the log stays empty.
        EXPECT_TRUE(lines_.empty());
        EXPECT_FALSE(control_.PortOpen());
    }
}

// A device another program holds is busy, not missing and not a permission problem.
TEST_F(TransferE2ETest, APortHeldElsewhereIsReportedBusy) {
    // The radio runs so that its device exists and only the second open is refused.
    StartRadio();
    QtSerialControl holder;
    ConfigureLink(holder, state_, ModemLines::Raise);
    // holder keeps the device open for the rest of the test, so the transfer's own open meets a
    // held device.
    OpenLink(holder);
    ASSERT_TRUE(holder.PortOpen());
    const ReadResult read = ReadAndAdopt();
    EXPECT_EQ(read.result.message, kMsgPortNotOpened);
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{LoadMessage(state_, kMsgPortNotOpened) + "\n\nDevice " +
                                                       radio_.device() + " is busy."});
    EXPECT_TRUE(lines_.empty());
}

// Runs one transfer the way its window does; returns the message it ended with (0: none).
class TransferRunTest : public TransferE2ETest {
protected:
    // What the writes send: recognisable bytes in the first blocks and in the test data.
    std::string ImageToWrite() const {
        // Bytes 0x0000..0x00FF and the test-data bytes 0x03E8..0x03FF become 5A. The first write
        // block is then "57000008" followed by eight 5A bytes.
        std::string image = radioImage_;
        for (int a = 0; a < 0x0100; ++a) image = ReplaceField(image, 2 * a, 2, "5A");
        for (int a = 0x03E8; a < 0x0400; ++a) image = ReplaceField(image, 2 * a, 2, "5A");
        return image;
    }

    // Writes send ImageToWrite rather than state_.CurrentImage, so clearing the current image does
    // not change what is written.
    TransferResult Run(TransferKind kind) {
        switch (kind) {
        case TransferKind::Read: return ReadAndAdopt().result;
        case TransferKind::Write: return WriteRadio(Session(), ImageToWrite(), state_.CurrentBandKey);
        case TransferKind::TestData: return WriteTestData(Session(), ImageToWrite());
        }
        return {};
    }

    // The radio's memory once `kind` has completed.
    std::string MemoryAfterCompleted(TransferKind kind) const {
        const std::string image = ImageToWrite();
        switch (kind) {
        case TransferKind::Read: return radioImage_;
        // A write changes bytes up to 0x03D7 only, and the rest keeps the radio's values.
        case TransferKind::Write: return image.substr(0, 2 * 0x03D8) + radioImage_.substr(2 * 0x03D8);
        // Test data changes only 0x03E8 onward.
        case TransferKind::TestData: return radioImage_.substr(0, 2 * 0x03E8) + image.substr(2 * 0x03E8);
        }
        return {};
    }

    // Walks the log backwards and returns the newest sent frame without its "S:" prefix. It
    // returns an empty string if nothing was sent.
    std::string LastSent() const {
        for (auto line = lines_.rbegin(); line != lines_.rend(); ++line)
            if (line->rfind("S:", 0) == 0) return line->substr(2);
        return {};
    }
};

// One fault scenario: the options passed to the radio, the transfer to run, and what the failure
// must look like afterwards.
struct FaultCase {
    const char* name;
    std::vector<std::string> radioOptions;
    TransferKind transfer;
    // The message id the result carries and the box shows.
    int message;
    std::string repeatedFrame;  // the frame the transfer stopped at, sent `attempts` times in all
    size_t attempts;
    bool radioWritten;  // blocks before the failing one reached the radio
};

// Each fault is waited out three times: with quicker time-outs than the protocol's (whose
// figures the core tests check on the fake clock).
class TransferFaultTest : public TransferRunTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Set in the constructor so the fixture's time-outs are in place before StartRadio runs in the
    // test body.
    TransferFaultTest() { timeouts_ = testing::kQuickTimeouts; }
};

TEST_P(TransferFaultTest, EndsWithItsMessageThePortClosedAndTheImageKept) {
    const FaultCase& fault = GetParam();
    StartRadio(fault.radioOptions);
    // Snapshot taken before the transfer, so the image can be checked as untouched after a
    // failure.
    const std::string imageBefore = state_.CurrentImage;
    // Reset so a failed read that wrongly marked the image as read would be caught below.
    state_.ReadFromRadio = false;
    const TransferResult result = Run(fault.transfer);
    EXPECT_EQ(result.status, TransferStatus::Failed);
    EXPECT_EQ(result.message, fault.message);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, LoadMessage(state_, fault.message));
    EXPECT_FALSE(control_.PortOpen());
    // The step that failed is the last frame sent: an unknown identification is refused
    // before it is acknowledged.
    EXPECT_EQ(LastSent(), fault.repeatedFrame);
    // The failing frame is sent exactly the number of times the case states, counting sends in
    // earlier steps too.
    EXPECT_EQ(CountSent(fault.repeatedFrame), fault.attempts);
    // Frame 45 closes a complete transfer and is never reached after a failure.
    EXPECT_EQ(CountSent("45"), 0u);
    EXPECT_EQ(state_.CurrentImage, imageBefore);
    EXPECT_FALSE(state_.ReadFromRadio);
    // The radio's memory differs from its start only in the cases that record earlier blocks as
    // written.
    EXPECT_EQ(RadioMemoryAfterwards() != radioImage_, fault.radioWritten);
}

// The first write block from ImageToWrite: command 57, address 0000, length 08 and eight 5A bytes.
const std::string kWriteBlock0 = "57000008" "5A5A5A5A5A5A5A5A";

INSTANTIATE_TEST_SUITE_P(
    Faults, TransferFaultTest,
    ::testing::Values(
        FaultCase{"DroppedBlockRequest", {"--ignore", "0130:3"}, TransferKind::Read, kMsgLinkFailed, "52013008", 3,
                  false},
        // The handshake's acknowledge, then three of the first block's.
        FaultCase{"UnansweredBlockAcknowledge", {"--ignore-step", "block-ack:3"}, TransferKind::Read,
                  kMsgLinkFailed, "06", 1 + 3, false},
        FaultCase{"DroppedWriteBlock", {"--ignore", "0008:3"}, TransferKind::Write, kMsgLinkFailed,
                  "57000808" "5A5A5A5A5A5A5A5A", 3, true},
        FaultCase{"RefusedWrite", {"--nak-writes"}, TransferKind::Write, kMsgWriteRefused, kWriteBlock0, 1, false},
        FaultCase{"DroppedTestDataBlock", {"--ignore", "03F0:3"}, TransferKind::TestData, kMsgLinkFailed,
                  "5703F008" "5A5A5A5A5A5A5A5A", 3, true},
        FaultCase{"UnknownRadio", {"--unknown-id"}, TransferKind::Read, kMsgBadIdentification, "02", 2, false},
        FaultCase{"SilentRadio", {"--silent"}, TransferKind::Read, kMsgLinkFailed, "41207D7026139F", 3, false},
        // The wake-up, then three identification requests.
        FaultCase{"UnansweredIdentificationOnRead", {"--ignore-step", "identify:3"}, TransferKind::Read,
                  kMsgLinkFailed, "02", 1 + 3, false},
        FaultCase{"UnansweredIdentificationOnWrite", {"--ignore-step", "identify:3"}, TransferKind::Write,
                  kMsgLinkFailed, "02", 1 + 3, false},
        FaultCase{"UnansweredIdentificationOnTestData", {"--ignore-step", "identify:3"}, TransferKind::TestData,
                  kMsgLinkFailed, "02", 1 + 3, false},
        FaultCase{"UnansweredIdentificationAcknowledgeOnWrite", {"--ignore-step", "identify-ack:3"},
                  TransferKind::Write, kMsgLinkFailed, "06", 3, false},
        FaultCase{"UnansweredIdentificationAcknowledgeOnTestData", {"--ignore-step", "identify-ack:3"},
                  TransferKind::TestData, kMsgLinkFailed, "06", 3, false},
        FaultCase{"UnansweredProgramEntryOnTestData", {"--ignore-step", "program:3"}, TransferKind::TestData,
                  kMsgLinkFailed, "41207D7026139F", 3, false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// One retry scenario: the radio skips a step fewer than three times, and `sent` counts that
// frame's sends over the whole transfer.
struct RetryCase {
    const char* name;
    std::vector<std::string> radioOptions;
    TransferKind transfer;
    std::string retriedFrame;
    size_t sent;  // how often the retried frame is sent in the whole transfer
};

class TransferRetryTest : public TransferRunTest, public ::testing::WithParamInterface<RetryCase> {
protected:
    TransferRetryTest() { timeouts_ = testing::kQuickTimeouts; }
};

// A step that fails fewer than three times is sent again and the transfer completes.
TEST_P(TransferRetryTest, StepAnsweredOnALaterAttemptCompletesTheTransfer) {
    const RetryCase& retry = GetParam();
    StartRadio(retry.radioOptions);
    // Emptied so a read that completes must fill it again.
    state_.CurrentImage = "";
    const TransferResult result = Run(retry.transfer);
    ASSERT_TRUE(result.ok()) << result.message;
    if (retry.transfer == TransferKind::Read) {
        EXPECT_EQ(state_.CurrentImage, radioImage_);
    }
    // Only test data ends with a box, the written message, and the other transfers show none.
    const std::vector<std::string> expectedBoxes =
        retry.transfer == TransferKind::TestData ? std::vector<std::string>{LoadMessage(state_, kMsgTestDataWritten)}
                                                 : std::vector<std::string>{};
    EXPECT_EQ(boxes_.texts(), expectedBoxes);
    EXPECT_EQ(CountSent(retry.retriedFrame), retry.sent);
    EXPECT_FALSE(control_.PortOpen());
    // A completed transfer leaves the radio's memory as MemoryAfterCompleted works it out for the
    // kind.
    EXPECT_EQ(RadioMemoryAfterwards(), MemoryAfterCompleted(retry.transfer));
}

INSTANTIATE_TEST_SUITE_P(
    Retries, TransferRetryTest,
    ::testing::Values(
        // The handshake's, one unanswered, 128 blocks' and the closing acknowledge.
        RetryCase{"BlockAcknowledgeOnSecondAttempt", {"--ignore-step", "block-ack:1"}, TransferKind::Read, "06",
                  1 + 1 + 128 + 1},
        RetryCase{"BlockAcknowledgeOnThirdAttempt", {"--ignore-step", "block-ack:2"}, TransferKind::Read, "06",
                  1 + 2 + 128 + 1},
        RetryCase{"IdentificationOnThirdAttempt", {"--ignore-step", "identify:2"}, TransferKind::Write, "02",
                  1 + 2 + 1},
        RetryCase{"IdentificationAcknowledgeOnSecondAttempt", {"--ignore-step", "identify-ack:1"},
                  TransferKind::TestData, "06", 1 + 1},
        RetryCase{"ProgramEntryOnThirdAttempt", {"--ignore-step", "program:2"}, TransferKind::Read,
                  "41207D7026139F", 3}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nvc

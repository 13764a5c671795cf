// The read, write, test data and dry run transfers against the virtual radio in
// the same process: the rules a pty run would only show slowly or not at all.
#include <gtest/gtest.h>

#include "core/alignment/default_image.h"
#include "core/app/settings_store.h"
#include "core/image/hex_codec.h"
#include "core/link/frame_exchange.h"
#include "core/link/link_messages.h"
#include "core/link/transfer_report.h"
#include "core/link/transfers.h"
#include "link_test_support.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/virtual_radio.h"

namespace nvc {
namespace {

using sim::InProcessControl;
using testing::kFakeDevice;
using sim::RadioOptions;
using sim::VirtualRadio;
using testing::ProgramDirFixture;
using testing::RecordingBoxes;

// Turns a hex image into the virtual radio's memory by copying the image's bytes up to the
// memory's size. A longer image is cut, and a shorter one leaves the rest of the memory as it was
// value-initialised.
sim::Memory MemoryOf(const std::string& image) {
    const ByteArray bytes = FrameBytes(image);
    sim::Memory memory{};
    std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), memory.size()), memory.begin());
    return memory;
}

// Hex text of the whole memory, in the same form as an image string, so a read or the radio's
// memory after a write can be compared with an image substring by substring. Byte n sits at hex
// offset 2n.
std::string ImageOf(const sim::Memory& memory) { return BytesToHex(memory.data(), memory.size()); }

// Every test starts from the default image of the q-ax1 edition with band 450 applied. Each case
// it runs gets a fresh radio, control and session from Connect.
class LinkTransferTest : public ::testing::Test {
protected:
    LinkTransferTest() : dir_("link-transfer") {
        state_.ProgramDir = dir_.path();
        UseEdition("q-ax1");
    }

    void UseEdition(const std::string& edition) {
        // The edition key has to be in the state before BuildDefaultImage builds image_ from that
        // state; ApplyBand then writes band 450 into the built image.
        state_.EditionKey = edition;
        BuildDefaultImage(state_, image_);
        ApplyBand(state_, image_, "450");
    }

    // A radio holding `memory`, behind a control set to a device that opens; its waits
    // pass on a fake clock.
    void Connect(const sim::Memory& memory, RadioOptions options = {}) {
        // Each call replaces radio, control and session, so a loop can start every case on a fresh
        // radio. The fake clock is kept and only moves forward across cases.
        radio_ = std::make_unique<VirtualRadio>(std::move(options), memory);
        control_ = std::make_unique<InProcessControl>(sim::RadioResponder(*radio_), clock_);
        control_->SetCommPort(kFakeDevice);
        session_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, boxes_, log_});
        // Records every block report's position; tests that need more replace onBlock after
        // Connect.
        session_->onBlock = [this](const BlockReport& report) { positions_.push_back(report.position); };
    }

    ProgramDirFixture dir_;
    AppState state_;
    std::string image_;
    RecordingBoxes boxes_;
    FrameLog log_;
    std::vector<int> positions_;
    // Declared before radio_ and control_, so it is destroyed after the control that waits on it.
    // radio_ likewise comes before control_, whose responder refers to the radio.
    sim::FakeClock clock_;
    std::unique_ptr<VirtualRadio> radio_;
    std::unique_ptr<InProcessControl> control_;
    std::unique_ptr<LinkSession> session_;
};

TEST_F(LinkTransferTest, ReadReturnsTheWholeMemoryAndReportsEveryBlock) {
    sim::Memory memory = MemoryOf(image_);
    // Bytes from 0x03D8 on get distinct values, the low byte of their index. A write never sends
    // this part, so the read must return what the radio holds there, not anything from the default
    // image.
    for (size_t i = 0x3D8; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i);  // never written
    Connect(memory);
    const ReadResult read = ReadRadio(*session_);
    ASSERT_TRUE(read.result.ok());
    ASSERT_TRUE(read.image);
    EXPECT_EQ(*read.image, ImageOf(memory));
    // A read reports one position per block, counting from 1, and a successful read closes the
    // port and shows no box.
    EXPECT_EQ(positions_.size(), 128u);
    EXPECT_EQ(positions_.front(), 1);
    EXPECT_EQ(positions_.back(), 128);
    EXPECT_FALSE(control_->PortOpen());
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(LinkTransferTest, AdoptingAReadMakesItCurrentSavedAndFileless) {
    state_.CurrentFilePath = "/tmp/old.dat";
    state_.CurrentImage = "00";
    // AdoptReadImage makes the read image both current and saved, so it counts as unchanged, and
    // drops the old file path. The band key, 450, comes from the image, the band ApplyBand wrote
    // into image_.
    AdoptReadImage(state_, image_);
    EXPECT_EQ(state_.CurrentImage, image_);
    EXPECT_EQ(state_.SavedImage, image_);
    EXPECT_TRUE(state_.ReadFromRadio);
    EXPECT_EQ(state_.CurrentFilePath, "");
    EXPECT_EQ(state_.CurrentBandKey, "450");
}

TEST_F(LinkTransferTest, BlockRequestIsRepeatedUpToThreeTimes) {
    // ignored is how many requests for the block at 0x0130 the radio lets pass unanswered. Two
    // leave the third attempt to succeed; three use up every attempt.
    const struct {
        int ignored;
        bool completes;
        size_t requests;
    } cases[] = {{2, true, 3}, {3, false, 3}};
    for (const auto& c : cases) {
        boxes_.shown.clear();
        RadioOptions options;
        options.ignoreRequestsForAddress = 0x0130;
        options.ignoreCount = c.ignored;
        Connect(MemoryOf(image_), options);
        const ReadResult read = ReadRadio(*session_);
        const auto& frames = control_->sentFrames;
        // The request for the block at 0x0130 goes three times in both cases: a third silence ends
        // the read rather than sending a fourth.
        EXPECT_EQ(static_cast<size_t>(std::count(frames.begin(), frames.end(), "52013008")), c.requests);
        EXPECT_EQ(read.result.ok(), c.completes) << c.ignored;
        EXPECT_EQ(read.image.has_value(), c.completes);
        EXPECT_FALSE(control_->PortOpen());
        if (!c.completes) {
            EXPECT_EQ(read.result.message, kMsgLinkFailed);
            ASSERT_EQ(boxes_.shown.size(), 1u);
            EXPECT_FALSE(boxes_.shown[0].caption);  // the window's own box
            EXPECT_EQ(frames.back(), "52013008");   // no closing frames
        }
    }
}

// A step the radio never answers goes three times, each attempt one time-out after the one
// before, and the transfer gives up one time-out after the last: the protocol's figure for
// that kind of step, or the session's own when it carries others.
TEST_F(LinkTransferTest, EachUnansweredStepIsSentAgainAfterItsOwnTimeOut) {
    using sim::ProtocolStep;
    // Each case names the step the radio stays silent to: either a protocol step or, with step
    // None, the requests for one address. It also gives the LinkTimeouts member the session's own
    // figures use for that step, and the protocol's figure in ms.
    const struct {
        const char* name;
        TransferKind kind;
        ProtocolStep step;
        int ignoredAddress;  // or -1
        const char* frame;   // the start of the unanswered frame
        int LinkTimeouts::*timeout;
        int protocolMs;
    } cases[] = {
        {"programming entry", TransferKind::Read, ProtocolStep::Program, -1, "41207D7026139F",
         &LinkTimeouts::handshakeMs, 300},
        {"identification on read", TransferKind::Read, ProtocolStep::Identify, -1, "02",
         &LinkTimeouts::identificationMs, 500},
        {"identification on write", TransferKind::Write, ProtocolStep::Identify, -1, "02",
         &LinkTimeouts::identificationMs, 500},
        {"identification on test data", TransferKind::TestData, ProtocolStep::Identify, -1, "02",
         &LinkTimeouts::testDataIdentificationMs, 300},
        {"identification acknowledge on read", TransferKind::Read, ProtocolStep::IdentifyAck, -1, "06",
         &LinkTimeouts::identificationMs, 500},
        {"identification acknowledge on test data", TransferKind::TestData, ProtocolStep::IdentifyAck, -1, "06",
         &LinkTimeouts::testDataIdentificationMs, 300},
        {"'R' block", TransferKind::Read, ProtocolStep::None, 0x0130, "52013008", &LinkTimeouts::blockMs, 200},
        {"'W' block", TransferKind::Write, ProtocolStep::None, 0x0008, "57000808", &LinkTimeouts::blockMs, 200},
        {"acknowledge of an 'R' block", TransferKind::Read, ProtocolStep::BlockAck, -1, "06",
         &LinkTimeouts::acknowledgeMs, 300},
        {"test data block", TransferKind::TestData, ProtocolStep::None, 0x03F0, "5703F008",
         &LinkTimeouts::acknowledgeMs, 300},
    };
    // Figures of the session's own, each different, so that a step waiting another's shows.
    const LinkTimeouts own{.handshakeMs = 31, .identificationMs = 37, .testDataIdentificationMs = 41,
                           .blockMs = 43, .acknowledgeMs = 47, .alignmentMs = 53};
    // Default figures in member order: handshake, identification, test data identification, block,
    // acknowledge and alignment, the order the designated initialisers of own follow.
    EXPECT_EQ(LinkTimeouts{}, (LinkTimeouts{300, 500, 300, 200, 300, 300}));
    // Scaled takes a percentage: 100 keeps each figure, and 50 halves it, 300 ms becoming 150.
    EXPECT_EQ(LinkTimeouts{}.Scaled(100), LinkTimeouts{});
    EXPECT_EQ(LinkTimeouts{}.Scaled(50), (LinkTimeouts{150, 250, 150, 100, 150, 150}));
    // At 1 % no figure falls to zero: 31 ms, which would be 0.31 ms, becomes 1.
    EXPECT_EQ(own.Scaled(1), (LinkTimeouts{1, 1, 1, 1, 1, 1}));
    // The test data transfer takes its port from state_.PortName; with the name empty it fails
    // with its own message instead.
    state_.PortName = kFakeDevice;
    for (const auto& c : cases) {
        for (const bool protocolFigures : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (protocolFigures ? ", protocol's figures" : ", session's own"));
            RadioOptions options;
            options.ignoreStep = c.step;
            // Both counts are three, the number of attempts a step gets, so every attempt of the
            // chosen step or address goes unanswered.
            options.ignoreStepCount = 3;
            options.ignoreRequestsForAddress = c.ignoredAddress;
            options.ignoreCount = 3;
            Connect(MemoryOf(image_), options);
            if (!protocolFigures) session_->timeouts = own;
            // Each sent frame reaches the log as a line starting with S:. The sink keeps the
            // frame's hex together with the fake clock's time at that moment.
            std::vector<std::pair<std::string, sim::FakeClock::TimePoint>> sent;
            log_.SetLineSink([&](const std::string& line) {
                if (line.rfind("S:", 0) == 0) sent.emplace_back(line.substr(2), clock_.Now());
            });
            TransferResult result;
            switch (c.kind) {
            case TransferKind::Read: result = ReadRadio(*session_).result; break;
            case TransferKind::Write: result = WriteRadio(*session_, image_, "450"); break;
            case TransferKind::TestData: result = WriteTestData(*session_, image_); break;
            }
            // Taken right after the transfer returns, so the time spent after the last attempt
            // forms the third gap.
            const auto ended = clock_.Now();
            log_.SetLineSink(nullptr);
            EXPECT_EQ(result.message, kMsgLinkFailed);
            // The failed step is the last thing sent, three times.
            ASSERT_GE(sent.size(), 3u);
            // The last three frames sent are the three attempts of the failed step; the frames
            // before them belong to steps that succeeded.
            const std::vector<decltype(sent)::value_type> attempts(sent.end() - 3, sent.end());
            const std::chrono::milliseconds timeout(protocolFigures ? c.protocolMs : own.*c.timeout);
            const auto gaps = {attempts[1].second - attempts[0].second, attempts[2].second - attempts[1].second,
                               ended - attempts[2].second};
            for (const auto& attempt : attempts) EXPECT_EQ(attempt.first.rfind(c.frame, 0), 0u) << attempt.first;
            for (const auto gap : gaps) {
                // Each gap is the step's time-out to the millisecond, for example 300 ms for
                // programming entry with the protocol's figures or 31 ms with the session's own. A
                // step that waits another step's figure, or waits twice, fails here.
                EXPECT_GE(gap, timeout);
                EXPECT_LT(gap, timeout + std::chrono::milliseconds(1));
            }
        }
    }
}

TEST_F(LinkTransferTest, Pmr446ReadStopsAtAForbiddenFrequencyAndLeavesThePortOpen) {
    UseEdition("nvc446");
    ApplyBand(state_, image_, "400");
    const struct {
        const char* field;  // channel 2 receive frequency at 0x0020
        bool passes;
    } cases[] = {
        {"25066044", true},   // 446.00625 MHz
        {"75936044", true},   // 446.09375 MHz
        {"00000045", false},  // 450.00000 MHz
        {"FFFFFFFF", true},   // no frequency
        {"00000000", true},
    };
    for (const auto& c : cases) {
        boxes_.shown.clear();
        positions_.clear();
        // Only channel 2's receive field differs between cases; 450.00000 MHz is the one case that
        // stops the read.
        std::string image = ReplaceField(image_, 2 * 0x0020, 8, c.field);
        // Only the first half of a record is checked: codes and flags never are.
        image = ReplaceField(image, 2 * 0x0028, 8, "12345678");
        // Every other record from 0x0010 to 0x010F, 16 bytes apart, gets 446.00625 MHz in both
        // halves of its first 8 bytes, so only channel 2 can fail the check.
        for (int a = 0x10; a < 0x110; a += 16)
            if (a != 0x20) image = ReplaceField(image, 2 * a, 16, "25066044" "25066044");
        // 0x0110 to 0x020F is filled with FF, so nothing in that range varies between cases.
        for (int a = 0x110; a < 0x210; a += 4) image = ReplaceField(image, 2 * a, 8, "FFFFFFFF");
        Connect(MemoryOf(image));
        const ReadResult read = ReadRadio(*session_);
        EXPECT_EQ(read.result.ok(), c.passes) << c.field;
        if (c.passes) continue;
        EXPECT_EQ(read.result.message, kMsgForbiddenFrequency);
        EXPECT_FALSE(read.image);
        // Unlike a link failure, which closes the port, this stop leaves it open. Nothing follows
        // the request for the block at 0x0020: no acknowledge and no closing frames.
        EXPECT_TRUE(control_->PortOpen());
        EXPECT_EQ(control_->sentFrames.back(), "52002008");  // no acknowledge, no closing frames
        // The last report made before the read stops carries position 0.
        EXPECT_EQ(positions_.back(), 0);
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{LoadMessage(state_, kMsgForbiddenFrequency)});
    }
}

TEST_F(LinkTransferTest, OtherEditionsReadAnyFrequency) {
    // The same 450.00000 MHz at channel 2 reads without complaint here: only the nvc446 case above
    // refuses it.
    std::string image = ReplaceField(image_, 2 * 0x0020, 8, "00000045");
    Connect(MemoryOf(image));
    EXPECT_TRUE(ReadRadio(*session_).result.ok());
}

TEST_F(LinkTransferTest, WriteSendsExactly0000To03D7) {
    std::string edited = image_;
    // Hex digit i becomes "0123456789ABCDEF"[(i*7)%16], so the first bytes read 07, E5 and C3.
    // Since 7 is odd, the digits run through all 16 values.
    for (size_t i = 0; i < edited.size(); ++i) edited[i] = "0123456789ABCDEF"[(i * 7) % 16];
    edited = ReplaceField(edited, 2 * 0x03D0, 16, image_.substr(2 * 0x03D0, 16));  // keep the band
    sim::Memory before = MemoryOf(image_);
    Connect(before);
    const TransferResult result = WriteRadio(*session_, edited, "450");
    ASSERT_TRUE(result.ok());
    const std::string after = ImageOf(radio_->memory());
    // Bytes 0x0000 to 0x03D7 now hold the edited image and every byte from 0x03D8 on is as before.
    // 123 blocks of 8 bytes make 984, which is 0x03D8.
    EXPECT_EQ(after.substr(0, 2 * 0x03D8), edited.substr(0, 2 * 0x03D8));
    EXPECT_EQ(after.substr(2 * 0x03D8), ImageOf(before).substr(2 * 0x03D8));
    EXPECT_EQ(radio_->blocksWritten(), 123);
    EXPECT_EQ(positions_.size(), 123u);
    EXPECT_FALSE(control_->PortOpen());
}

// A write with its copy and its read-back reports three parts, each counting from 1, so
// that a window can say which one runs; a read reports one.
TEST_F(LinkTransferTest, BlocksAreReportedWithThePartOfTheTransferTheyBelongTo) {
    // One run of consecutive reports with the same phase, and how many blocks that run reported.
    struct Part {
        TransferPhase phase;
        int blocks;
    };
    std::vector<Part> parts;
    Connect(MemoryOf(image_));
    session_->onBlock = [&](const BlockReport& report) {
        if (parts.empty() || parts.back().phase != report.phase) parts.push_back({report.phase, 0});
        // Positions restart at 1 in each phase, so each report must equal the count of blocks seen
        // so far in its run.
        EXPECT_EQ(report.position, ++parts.back().blocks);
    };
    // With verify and a backup folder, a write first copies the radio, then writes, then reads
    // back what it wrote, giving three runs.
    const WriteResult written = WriteRadio(*session_, image_, "450", {.verify = true, .backupFolder = dir_.path()});
    ASSERT_TRUE(written.ok());
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].phase, TransferPhase::CopyingRadio);
    EXPECT_EQ(parts[0].blocks, kReadBlocks);
    EXPECT_EQ(parts[1].phase, TransferPhase::Writing);
    EXPECT_EQ(parts[1].blocks, kWriteBlocks);
    EXPECT_EQ(parts[2].phase, TransferPhase::Checking);
    EXPECT_EQ(parts[2].blocks, kWriteBlocks);

    parts.clear();
    // The same session reads afterwards, and a read is one run in the Reading phase.
    ASSERT_TRUE(ReadRadio(*session_).result.ok());
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].phase, TransferPhase::Reading);
    EXPECT_EQ(parts[0].blocks, kReadBlocks);
}

TEST_F(LinkTransferTest, RefusedBlockStopsAtOnceWithoutRetry) {
    RadioOptions options;
    options.nakWrites = true;
    Connect(MemoryOf(image_), options);
    const TransferResult result = WriteRadio(*session_, image_, "450");
    EXPECT_EQ(result.status, TransferStatus::Failed);
    EXPECT_EQ(result.message, kMsgWriteRefused);
    // The refused block was not stored: the radio is as it was.
    EXPECT_EQ(result.radio, RadioContents::Untouched);
    // An untouched radio gives no state text to add to the message.
    EXPECT_EQ(RadioStateText(state_, result), "");
    // The transfer stops at the first block frame, the one for 0x0000, and no other frame starting
    // with 57 is sent: a refusal is not retried.
    EXPECT_EQ(control_->sentFrames.back().substr(0, 8), "57000008");
    EXPECT_EQ(std::count_if(control_->sentFrames.begin(), control_->sentFrames.end(),
                            [](const std::string& f) { return f.rfind("57", 0) == 0; }),
              1);
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{LoadMessage(state_, kMsgWriteRefused)});
    EXPECT_FALSE(control_->PortOpen());
}

TEST_F(LinkTransferTest, WriteOfAnotherBandAsksAndNoStopsBeforeAnyBlock) {
    RadioOptions options;
    options.unknownIdentification = true;
    Connect(MemoryOf(image_), options);
    boxes_.answers = {Answer::No};
    const TransferResult result = WriteRadio(*session_, image_, "450");
    // Declined, not Failed or Stopped: a No to the band question has its own status.
    EXPECT_EQ(result.status, TransferStatus::Declined);
    EXPECT_EQ(radio_->blocksWritten(), 0);
    // The question comes between the identification and its acknowledge: No sends nothing more.
    EXPECT_EQ(control_->sentFrames.back(), "02");
    EXPECT_FALSE(control_->PortOpen());
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].buttons, Buttons::YesNo);
}

TEST_F(LinkTransferTest, ShortOrBrokenImageIsRefusedBeforeAnythingIsSent) {
    // Three bad images: one byte short of 0x03D8 bytes, a non-hex digit at byte 50, and an empty
    // image. Each is refused before the port opens, with a single box.
    const std::string cases[] = {image_.substr(0, 2 * 0x03D8 - 2), ReplaceField(image_, 100, 2, "G0"), ""};
    for (const std::string& image : cases) {
        boxes_.shown.clear();
        Connect(MemoryOf(image_));
        const TransferResult result = WriteRadio(*session_, image, "450");
        EXPECT_EQ(result.message, kMsgBadIdentification);
        EXPECT_TRUE(control_->sentFrames.empty());
        EXPECT_EQ(control_->opens, 0);
        EXPECT_EQ(boxes_.shown.size(), 1u);
    }
    // The untouched tail does not matter: 03D8 on is never sent.
    Connect(MemoryOf(image_));
    EXPECT_TRUE(WriteRadio(*session_, image_.substr(0, 2 * 0x03D8), "450").ok());
}

TEST_F(LinkTransferTest, PortThatCannotBeOpenedSendsNothing) {
    Connect(MemoryOf(image_));
    control_->failOpen = true;
    const ReadResult read = ReadRadio(*session_);
    EXPECT_EQ(read.result.message, kMsgPortNotOpened);
    // The failure carries a non-empty detail besides the message number.
    EXPECT_FALSE(read.result.detail.empty());
    EXPECT_TRUE(control_->sentFrames.empty());
    // A write fails the same way on the same control, since failOpen stays set.
    EXPECT_EQ(WriteRadio(*session_, image_, "450").message, kMsgPortNotOpened);
    EXPECT_TRUE(control_->sentFrames.empty());
}

TEST_F(LinkTransferTest, TestDataWritesThreeBlocksAndNoClosingFrames) {
    std::string image = image_;
    // The 24 bytes from 0x03E8 to 0x03FF become A0, A1, and so on up to B7: three blocks of 8
    // bytes.
    for (int i = 0; i < 24; ++i) image = ReplaceField(image, 2 * (0x03E8 + i), 2, ToHexField(0xA0 + i, 1));
    const sim::Memory before = MemoryOf(image_);
    Connect(before);
    state_.PortName = kFakeDevice;
    const TransferResult result = WriteTestData(*session_, image);
    ASSERT_TRUE(result.ok());
    // The last three frames carry those blocks in address order; no closing frame follows them.
    const std::vector<std::string> tail(control_->sentFrames.end() - 3, control_->sentFrames.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"5703E808" + image.substr(2 * 0x3E8, 16),
                                              "5703F008" + image.substr(2 * 0x3F0, 16),
                                              "5703F808" + image.substr(2 * 0x3F8, 16)}));
    EXPECT_EQ(ImageOf(radio_->memory()).substr(2 * 0x03E8), image.substr(2 * 0x03E8));
    // Nothing below 0x03E8 is written.
    EXPECT_EQ(ImageOf(radio_->memory()).substr(0, 2 * 0x03E8), ImageOf(before).substr(0, 2 * 0x03E8));
    EXPECT_FALSE(control_->rts());  // set up without the modem lines
    EXPECT_FALSE(control_->PortOpen());
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{LoadMessage(state_, kMsgTestDataWritten)});
}

TEST_F(LinkTransferTest, TestDataToAnUnknownRadioStopsSilently) {
    RadioOptions options;
    options.unknownIdentification = true;
    Connect(MemoryOf(image_), options);
    state_.PortName = kFakeDevice;
    const TransferResult result = WriteTestData(*session_, image_);
    // An unknown radio makes the test data transfer end as Refused with no box, where a write asks
    // the band question instead.
    EXPECT_EQ(result.status, TransferStatus::Refused);
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(control_->PortOpen());
    EXPECT_EQ(radio_->blocksWritten(), 0);
}

TEST_F(LinkTransferTest, TestDataPortFailureShowsItsOwnMessage) {
    state_.PortName = "";  // no port chosen
    Connect(MemoryOf(image_));
    const TransferResult result = WriteTestData(*session_, image_);
    EXPECT_EQ(result.message, kMsgTestPortFailed);
    EXPECT_TRUE(control_->sentFrames.empty());
}

// A stop asked for between frames: the frame in flight is finished, the radio's session is
// ended with the closing frames, nothing is shown, and the result says what the radio holds.
TEST_F(LinkTransferTest, AStopEndsTheSessionAndSaysWhatTheRadioHolds) {
    std::string edited = image_;
    // Bytes 0x0010 to 0x010F become 5A, so the blocks a write has acknowledged can be told apart
    // in the radio's memory.
    for (int a = 0x0010; a < 0x0110; ++a) edited = ReplaceField(edited, 2 * a, 2, "5A");
    const struct {
        const char* name;
        bool write;
        int stopAtReport;  // 0: asked before the transfer starts
        RadioContents radio;
        int blocksWritten;
        const char* text;
    } cases[] = {
        {"before a write", true, 0, RadioContents::Untouched, 0, "Stopped. Nothing in the radio was changed."},
        {"mid-write", true, 40, RadioContents::PartlyWritten, 40, "Stopped after 40 of 123 blocks: partly written."},
        {"while checking", true, 123 + 10, RadioContents::Written, 123, "Stopped while checking."},
        {"mid-read", false, 40, RadioContents::Untouched, 0, "Stopped. Nothing in the radio was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.shown.clear();
        const sim::Memory before = MemoryOf(image_);
        Connect(before);
        StopRequest stop;
        session_->stop = &stop;
        int reports = 0;
        // The stop is asked for inside the chosen report. This write has no backup folder, so no
        // copying phase comes first: report 40 is the 40th written block, and report 133 is the
        // tenth block read back after all 123 were written.
        session_->onBlock = [&](const BlockReport&) {
            if (++reports == c.stopAtReport) stop.Request();
        };
        // Case 0 asks for the stop before the call, so the transfer must end without opening the
        // port.
        if (c.stopAtReport == 0) stop.Request();
        TransferResult result;
        if (c.write) {
            WriteSafety verified;
            verified.verify = true;
            result = WriteRadio(*session_, edited, "450", verified);
        } else {
            const ReadResult read = ReadRadio(*session_);
            EXPECT_FALSE(read.image);
            result = read.result;
        }
        EXPECT_EQ(result.status, TransferStatus::Stopped);
        EXPECT_EQ(result.radio, c.radio);
        EXPECT_EQ(result.blocksWritten, c.blocksWritten);
        EXPECT_EQ(RadioStateText(state_, result), c.text);
        EXPECT_TRUE(boxes_.shown.empty());
        EXPECT_FALSE(control_->PortOpen());
        EXPECT_EQ(radio_->mode(), sim::RadioMode::Idle);
        if (c.stopAtReport == 0) {
            EXPECT_EQ(control_->opens, 0);
            continue;
        }
        const std::vector<std::string> tail(control_->sentFrames.end() - 2, control_->sentFrames.end());
        // A transfer that has started still ends with 06 and then 45 when stopped.
        EXPECT_EQ(tail, (std::vector<std::string>{"06", "45"}));
        // Exactly the acknowledged blocks are in the radio.
        EXPECT_EQ(radio_->blocksWritten(), c.blocksWritten);
        const std::string memory = ImageOf(radio_->memory());
        // Each acknowledged block is 16 hex digits. For example, 40 blocks cover the first 640
        // digits, bytes 0x0000 to 0x013F.
        const size_t written = 16u * static_cast<size_t>(c.blocksWritten);
        EXPECT_EQ(memory.substr(0, written), edited.substr(0, written));
        EXPECT_EQ(memory.substr(written), ImageOf(before).substr(written));
    }
}

// Ctrl+C while the band question waits: the question ends with No, and the write ends as
// stopped, before any block.
TEST_F(LinkTransferTest, AStopWhileTheBandQuestionIsOpenIsAStop) {
    RadioOptions options;
    options.unknownIdentification = true;
    Connect(MemoryOf(image_), options);
    StopRequest stop;
    session_->stop = &stop;
    // These boxes raise the stop while the band question is being shown and then answer No, so the
    // write sees both at once.
    class StoppingBoxes : public MessageBoxes {
    public:
        explicit StoppingBoxes(StopRequest& stop) : stop_(stop) {}
        Answer Show(const MessageRequest&) override {
            stop_.Request();
            return Answer::No;
        }

    private:
        StopRequest& stop_;
    } boxes(stop);
    // A second session over the same control uses these boxes; session_ from Connect still holds
    // boxes_.
    LinkSession session{*control_, state_, boxes, log_};
    session.stop = &stop;
    const WriteResult result = WriteRadio(session, image_, "450");
    // Stopped takes the place of the Declined that a plain No gives.
    EXPECT_EQ(result.status, TransferStatus::Stopped);
    EXPECT_EQ(result.radio, RadioContents::Untouched);
    EXPECT_EQ(radio_->blocksWritten(), 0);
    EXPECT_FALSE(control_->PortOpen());
}

TEST_F(LinkTransferTest, TheCopyTakenFirstIsNamedWithTheStateOfAStoppedOrFailedWrite) {
    TransferResult stopped;
    stopped.status = TransferStatus::Stopped;
    stopped.radio = RadioContents::PartlyWritten;
    stopped.blocksWritten = 7;
    // blocksToWrite supplies the 123 in the text.
    stopped.blocksToWrite = 123;
    EXPECT_EQ(RadioStateText(state_, stopped, "/b/450.dat"),
              "Stopped after 7 of 123 blocks: partly written. Copy in /b/450.dat.");
    TransferResult failed = stopped;
    failed.status = TransferStatus::Failed;
    EXPECT_EQ(RadioStateText(state_, failed), "Failed after 7 of 123 blocks: partly written.");
    // A failure before the first block, and a completed write, leave nothing to say.
    failed.radio = RadioContents::Untouched;
    EXPECT_EQ(RadioStateText(state_, failed, "/b/450.dat"), "");
    TransferResult done;
    done.status = TransferStatus::Completed;
    done.radio = RadioContents::Written;
    EXPECT_EQ(RadioStateText(state_, done), "");
}

// A reply of the wrong kind is a failed attempt of its frame, not the end of the transfer:
// the frame goes again, up to three times. A refusal (15) still ends the write at once.
TEST_F(LinkTransferTest, WrongRepliesAreFailedAttemptsOfTheirFrame) {
    const struct {
        const char* name;
        const char* frame;  // the frame whose first answers are spoilt
        int spoilt;         // how many of them
        bool completes;
        size_t sent;        // times the frame went
    } cases[] = {
        {"'W' block answered by a stray byte once", "57010008", 1, true, 2},
        {"'W' block answered wrongly three times", "57010008", 3, false, 3},
        {"acknowledge of an 'R' block answered wrongly once", "52013008", 1, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.shown.clear();
        const sim::Memory before = MemoryOf(image_);
        // The radio is built here rather than through Connect, so its answers can pass through the
        // spoiling responder below.
        radio_ = std::make_unique<VirtualRadio>(RadioOptions{}, before);
        // A 'W' frame's answer is replaced by 57; after an 'R' frame, the answer of the
        // acknowledge that follows is.
        int spoilt = 0;
        bool spoilNext = false;
        auto responder = [&](const ByteArray& frame) {
            // The radio handles every frame before its answer is spoilt, so a block whose reply is
            // replaced is still stored. That is why a repeated block counts twice.
            ByteArray answer = radio_->HandleFrame(frame);
            const std::string hex = BytesToHex(frame.data(), frame.size());
            const bool target = hex.rfind(c.frame, 0) == 0 && spoilt < c.spoilt;
            // After a spoilt 'R' request, the reply to the acknowledge that follows is replaced by
            // 57.
            if (spoilNext) {
                spoilNext = false;
                return ByteArray{0x57};
            }
            if (target && hex.rfind("52", 0) == 0) {
                ++spoilt;
                spoilNext = true;
            } else if (target) {
                ++spoilt;
                return ByteArray{0x57};
            }
            return answer;
        };
        control_ = std::make_unique<InProcessControl>(responder, clock_);
        control_->SetCommPort("/dev/fake");
        session_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, boxes_, log_});
        const auto& frames = control_->sentFrames;
        auto sent = [&] {
            return static_cast<size_t>(std::count_if(frames.begin(), frames.end(), [&](const std::string& f) {
                return f.rfind(c.frame, 0) == 0;
            }));
        };
        if (std::string(c.frame).rfind("52", 0) == 0) {
            const ReadResult read = ReadRadio(*session_);
            ASSERT_TRUE(read.image);
            EXPECT_EQ(*read.image, ImageOf(before));
            // A wrong reply to the acknowledge repeats the 'R' request itself: the block at 0x0130
            // goes twice, and the read still returns the radio's memory.
            EXPECT_EQ(sent(), c.sent);
            continue;
        }
        const WriteResult result = WriteRadio(*session_, image_, "450");
        EXPECT_EQ(result.ok(), c.completes);
        EXPECT_EQ(sent(), c.sent);
        if (c.completes) {
            EXPECT_TRUE(boxes_.shown.empty());
            EXPECT_EQ(radio_->blocksWritten(), 123 + 1);  // the repeated block twice
            continue;
        }
        EXPECT_EQ(result.message, kMsgLinkFailed);
        EXPECT_EQ(result.radio, RadioContents::PartlyWritten);
        // Blocks 0x0000 to 0x00FF were acknowledged before the block at 0x0100 failed: 0x100 / 8 =
        // 32, the count in the text below.
        EXPECT_EQ(result.blocksWritten, 0x100 / 8);
        // WriteOutcome puts the failure message and the radio state text on separate lines.
        EXPECT_EQ(WriteOutcome(state_, result),
                  LoadMessage(state_, kMsgLinkFailed) + "\nFailed after 32 of 123 blocks: partly written.");
        EXPECT_FALSE(control_->PortOpen());
    }
}

TEST_F(LinkTransferTest, DryRunLogsEveryFrameAnsweredBy06AndSendsNothing) {
    std::string image = ReplaceField(image_, 0, 16, "0102030405060708");
    Connect(MemoryOf(image_));
    // The dry run gets only the log and the block callback, never the control, so nothing can be
    // sent.
    DryRunWrite(session_->log, session_->onBlock, image);
    EXPECT_TRUE(control_->sentFrames.empty());
    EXPECT_EQ(control_->opens, 0);
    const std::string& log = log_.text();
    EXPECT_EQ(log.rfind("S:570000080102030405060708\r\nR:06\r\n", 0), 0u);
    const std::string last = "S:5703D008" + image.substr(2 * 0x03D0, 16) + "\r\nR:06\r\n";
    EXPECT_EQ(log.substr(log.size() - last.size()), last);
    // Two log lines per block, one S: and one R:, for 123 blocks: 246 line ends.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 * 123);
    EXPECT_EQ(positions_.size(), 123u);
}

}  // namespace
}  // namespace nvc

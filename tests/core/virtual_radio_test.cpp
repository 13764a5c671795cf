// The virtual radio's answers, frame by frame: handshake, block reads and writes, the
// closing frames, the echoing interface, the alignment frames and the injected faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/app_state.h"
#include "core/image/hex_codec.h"
#include "core/link/frame_exchange.h"
#include "sim/radio_memory_file.h"
#include "sim/virtual_radio.h"

namespace nvc::sim {
namespace {

const std::string kProgram = "41207D7026139F";
const std::string kAlignmentEntry = "0C949A950C2A37";

Bytes B(const std::string& hex) { return FrameBytes(hex); }
std::string H(const Bytes& bytes) { return BytesToHex(bytes.data(), bytes.size()); }

Memory MemoryOfBand(const std::string& band) {
    AppState state;
    state.EditionKey = "q-ax1";
    std::string image;
    ApplyBand(state, image, band);
    Memory memory{};
    EXPECT_TRUE(MemoryFromImage(image, memory));
    return memory;
}

// A frame the computer sends and the answer it must get, in hex.
struct Step {
    std::string frame;
    std::string reply;
};

class VirtualRadioTest : public ::testing::Test {
protected:
    void Start(RadioOptions options = {}) { radio_ = std::make_unique<VirtualRadio>(options, memory_); }
    std::string Send(const std::string& frame) { return H(radio_->HandleFrame(B(frame))); }
    void Run(const std::vector<Step>& steps) {
        for (const auto& step : steps) EXPECT_EQ(Send(step.frame), step.reply) << "frame " << step.frame;
    }
    void Handshake() { Run({{"02", ""}, {kProgram, "06"}, {"02", "5137583230F40000"}, {"06", "06"}}); }
    void EnterAlignment() {
        Handshake();
        Run({{kAlignmentEntry, "06"}});
    }

    Memory memory_ = MemoryOfBand("450");
    std::unique_ptr<VirtualRadio> radio_;
};

TEST_F(VirtualRadioTest, ReadSessionAnswersEveryFrameAsTheRadioDoes) {
    for (size_t i = 0; i < 8; ++i) memory_[0x130 + i] = static_cast<uint8_t>(0xA0 + i);
    Start();
    Run({
        {"02", ""},
        {kProgram, "06"},
        {"02", "5137583230F40000"},
        {"06", "06"},
        {"52000008", "57000008" + H(Bytes(memory_.begin(), memory_.begin() + 8))},
        {"06", "06"},
        {"52013008", "57013008A0A1A2A3A4A5A6A7"},
        {"06", "06"},
        {"520" "3F808", "5703F808" + H(Bytes(memory_.begin() + 0x3F8, memory_.end()))},
        {"06", "06"},
        {"06", ""},
        {"45", ""},
    });
    EXPECT_EQ(radio_->mode(), RadioMode::Idle);
    EXPECT_EQ(radio_->receivedFrames().size(), 12u);
    EXPECT_EQ(radio_->receivedFrames()[4], "52000008");
}

TEST_F(VirtualRadioTest, WriteSessionStoresBlocksAndLeavesTheClosingFramesUnanswered) {
    Start();
    Handshake();
    Run({
        {"57013008" "0102030405060708", "06"},
        {"57013808" "1112131415161718", "06"},
        {"06", ""},
        {"45", ""},
    });
    EXPECT_EQ(H(Bytes(radio_->memory().begin() + 0x130, radio_->memory().begin() + 0x140)),
              "01020304050607081112131415161718");
    EXPECT_EQ(radio_->blocksWritten(), 2);
    // After the end frame the radio needs a new programming entry.
    Run({{"52013008", ""}, {"57000008" "0000000000000000", ""}});
    EXPECT_EQ(radio_->memory()[0], memory_[0]);
}

TEST_F(VirtualRadioTest, FramesBeforeTheProgrammingEntryGoUnanswered) {
    Start();
    Run({{"02", ""}, {"02", ""}, {"06", ""}, {"52000008", ""}, {"57000008" "0000000000000000", ""},
         {kAlignmentEntry, ""}, {"4307", ""}});
    EXPECT_EQ(radio_->memory(), memory_);
    EXPECT_EQ(radio_->mode(), RadioMode::Idle);
}

TEST_F(VirtualRadioTest, AFailedTransferCanStartAgainWithTheHandshake) {
    Start();
    // The identification request may be repeated; the next transfer wakes the radio up
    // again in the middle of the last one.
    Run({{"02", ""}, {kProgram, "06"}, {"02", "5137583230F40000"}, {"02", "5137583230F40000"}, {"06", "06"},
         {"52000008", "57000008FFFFFFFFFFFFFFFF"}, {"02", ""}, {kProgram, "06"}, {"02", "5137583230F40000"},
         {"06", "06"}});
}

TEST_F(VirtualRadioTest, IdentificationNamesTheBandOfTheOptionOrOfTheMemory) {
    const struct {
        std::string memoryBand;
        std::string optionBand;
        bool unknown;
        std::string identification;
        std::string bandSeen;
    } cases[] = {
        {"450", "", false, "5137583230F40000", "450"},
        {"370", "", false, "5137583230FD0000", "370"},
        {"custom", "", false, "5137583230FC0000", "custom"},
        {"450", "136", false, "5136583230F10000", "136"},
        {"450", "", true, "5137583230000000", ""},
        {"450", "146", true, "5137583230000000", ""},
    };
    for (const auto& c : cases) {
        memory_ = MemoryOfBand(c.memoryBand);
        RadioOptions options;
        options.bandKey = c.optionBand;
        options.unknownIdentification = c.unknown;
        Start(options);
        Run({{"02", ""}, {kProgram, "06"}, {"02", c.identification}});
        EXPECT_EQ(BandKeyFromIdentifier(c.identification), c.bandSeen) << c.identification;
    }
}

TEST_F(VirtualRadioTest, EchoingInterfaceReturnsEachFrameBeforeTheAnswer) {
    RadioOptions options;
    options.echo = true;
    Start(options);
    Run({
        {"02", "02"},
        {kProgram, kProgram + "06"},
        {"02", "02" "5137583230F40000"},
        {"06", "0606"},
        {"52000008", "52000008" "57000008FFFFFFFFFFFFFFFF"},
        {"06", "0606"},
        {"57000008" "0102030405060708", "57000008010203040506070806"},
        {"06", "06"},
        {"45", "45"},
    });
}

TEST_F(VirtualRadioTest, IgnoredRequestsGoUnansweredUntilTheirCountIsUsedUp) {
    RadioOptions options;
    options.ignoreRequestsForAddress = 0x0130;
    options.ignoreCount = 2;
    Start(options);
    Handshake();
    const std::string block = H(Bytes(memory_.begin() + 0x130, memory_.begin() + 0x138));
    const std::string previous = H(Bytes(memory_.begin() + 0x128, memory_.begin() + 0x130));
    Run({
        {"52012808", "57012808" + previous},  // other addresses are served
        {"06", "06"},
        {"52013008", ""},
        {"06", ""},  // no read reply to acknowledge
        {"57013008" "0102030405060708", ""},
        {"52013008", "57013008" + block},
        {"06", "06"},
        {"57013008" "0102030405060708", "06"},
    });
    EXPECT_EQ(radio_->blocksWritten(), 1);
}

// An ignored step goes unheard the first N times it comes, and is answered again once
// its count is used up; the other steps, and every other occurrence, are served.
TEST_F(VirtualRadioTest, IgnoredStepsGoUnansweredUntilTheirCountIsUsedUp) {
    const std::string id = "5137583230F40000";
    const std::string block0 = "57000008" + H(Bytes(memory_.begin(), memory_.begin() + 8));
    const std::string block8 = "57000808" + H(Bytes(memory_.begin() + 8, memory_.begin() + 16));
    const struct {
        const char* name;
        ProtocolStep step;
        int count;
        bool echo;
        std::vector<Step> steps;
    } cases[] = {
        {"program", ProtocolStep::Program, 2, false,
         {{"02", ""}, {kProgram, ""}, {"02", ""}, {kProgram, ""}, {kProgram, "06"}, {"02", id}, {"06", "06"}}},
        {"identify", ProtocolStep::Identify, 3, false,
         {{"02", ""}, {kProgram, "06"}, {"02", ""}, {"02", ""}, {"02", ""}, {"02", id}, {"06", "06"},
          {"52000008", block0}, {"06", "06"}}},
        {"identify-ack", ProtocolStep::IdentifyAck, 2, false,
         {{"02", ""}, {kProgram, "06"}, {"02", id}, {"06", ""}, {"06", ""}, {"06", "06"}, {"52000008", block0},
          {"06", "06"}}},
        // The acknowledge owed after a block survives the ignored attempts; only the first
        // block's acknowledge is lost, the next block's is answered at once.
        {"block-ack", ProtocolStep::BlockAck, 2, false,
         {{"02", ""}, {kProgram, "06"}, {"02", id}, {"06", "06"}, {"52000008", block0}, {"06", ""}, {"06", ""},
          {"06", "06"}, {"06", ""}, {"52000808", block8}, {"06", "06"}}},
        // A radio that stopped listening is reached again by a new handshake.
        {"block-ack after a new handshake", ProtocolStep::BlockAck, 1, false,
         {{"02", ""}, {kProgram, "06"}, {"02", id}, {"06", "06"}, {"52000008", block0}, {"06", ""},
          {"02", ""}, {kProgram, "06"}, {"02", id}, {"06", "06"}, {"52000008", block0}, {"06", "06"}}},
        // The echoing interface still returns what the radio did not hear.
        {"echoed identify-ack", ProtocolStep::IdentifyAck, 1, true,
         {{"02", "02"}, {kProgram, kProgram + "06"}, {"02", "02" + id}, {"06", "06"}, {"06", "0606"}}},
        {"count zero", ProtocolStep::Identify, 0, false, {{"02", ""}, {kProgram, "06"}, {"02", id}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioOptions options;
        options.ignoreStep = c.step;
        options.ignoreStepCount = c.count;
        options.echo = c.echo;
        Start(options);
        Run(c.steps);
        EXPECT_EQ(radio_->receivedFrames().size(), c.steps.size());
    }
}

// The faults of a radio or cable that answers wrongly rather than not at all.
TEST_F(VirtualRadioTest, MisbehavingRadiosAnswerAsTheirFaultSays) {
    const std::string block0 = "57000008" + H(Bytes(memory_.begin(), memory_.begin() + 8));
    const std::string block8 = "57000808" + H(Bytes(memory_.begin() + 8, memory_.begin() + 16));
    const std::string data = "0102030405060708";

    RadioOptions stray;
    stray.strayByteAfterAckOf = 0x0000;
    Start(stray);
    Handshake();
    // One stray byte after the first acknowledge of block 0000, and never again.
    Run({{"52000008", block0}, {"06", "0657"}, {"06", ""}, {"52000008", block0}, {"06", "06"},
         {"52000808", block8}, {"06", "06"}});

    RadioOptions late;
    late.lateAckMs = 400;
    late.lateAckCount = 1;
    Start(late);
    Handshake();
    EXPECT_EQ(Send("52000008"), block0);
    EXPECT_EQ(radio_->replyDelayMs(), 0);
    // The late acknowledge, and the computer's repetition of it, are both answered late.
    EXPECT_EQ(Send("06"), "06");
    EXPECT_EQ(radio_->replyDelayMs(), 400);
    EXPECT_EQ(Send("06"), "06");
    EXPECT_EQ(radio_->replyDelayMs(), 400);
    EXPECT_EQ(Send("52000808"), block8);
    EXPECT_EQ(Send("06"), "06");
    EXPECT_EQ(radio_->replyDelayMs(), 0);

    RadioOptions forgetful;
    forgetful.forgetWriteAt = 0x0008;
    Start(forgetful);
    Handshake();
    Run({{"57000008" + data, "06"}, {"57000808" + data, "06"}, {"52000808", block8}});
    EXPECT_EQ(radio_->blocksWritten(), 1);
    EXPECT_EQ(H(Bytes(radio_->memory().begin(), radio_->memory().begin() + 8)), data);

    RadioOptions pulled;
    pulled.hangUpAtAddress = 0x0008;
    pulled.echo = true;
    Start(pulled);
    Run({{"02", "02"}, {kProgram, kProgram + "06"}, {"02", "02" "5137583230F40000"}, {"06", "0606"},
         {"52000008", "52000008" + block0}, {"06", "0606"}});
    EXPECT_FALSE(radio_->lineCut());
    // Once the line is cut nothing comes back, not even the echo.
    Run({{"52000808", ""}, {"06", ""}, {"02", ""}});
    EXPECT_TRUE(radio_->lineCut());
}

// The faults behind a late acknowledge taken for the next block's, and a stray byte after
// an answer: each happens once, as its option says.
TEST_F(VirtualRadioTest, LateWriteAcknowledgesAndStrayBytesAfterAnswers) {
    const std::string data = "0102030405060708";
    const std::string block0 = "57000008" + H(Bytes(memory_.begin(), memory_.begin() + 8));

    RadioOptions late;
    late.lateWriteAckAt = 0x0010;
    late.lateWriteAckMs = 300;
    late.lateRepeatAckMs = 190;
    Start(late);
    Handshake();
    const struct {
        std::string frame;
        int delayMs;
    } steps[] = {
        {"57001008" + data, 300},  // stored at once, answered late
        {"57001008" + data, 190},  // the repetition that comes next, answered too
        {"57001808" + data, 0},
        {"57001008" + data, 0},    // a later write of the block is answered at once
    };
    for (const auto& step : steps) {
        EXPECT_EQ(Send(step.frame), "06");
        EXPECT_EQ(radio_->replyDelayMs(), step.delayMs) << step.frame;
    }
    EXPECT_EQ(H(Bytes(radio_->memory().begin() + 0x10, radio_->memory().begin() + 0x18)), data);

    RadioOptions stray;
    stray.strayByteAfterAnswerTo = 0x0000;
    Start(stray);
    Handshake();
    Run({{"52000008", block0 + "57"}, {"06", "06"}, {"57000008" + data, "06"}, {"52000008", "57000008" + data}});
    RadioOptions strayAfterWrite;
    strayAfterWrite.strayByteAfterAnswerTo = 0x0008;
    Start(strayAfterWrite);
    Handshake();
    Run({{"57000808" + data, "0657"}, {"57000808" + data, "06"}});
}

// A radio served for hours keeps only the frames it received last, and counts them all.
TEST_F(VirtualRadioTest, KeepsABoundedRecordOfTheFramesItReceived) {
    Start();
    Handshake();
    const size_t frames = 3 * VirtualRadio::kFramesKept;
    for (size_t i = 0; i < frames; ++i) Send(i % 2 ? "06" : "52000008");
    EXPECT_EQ(radio_->receivedFrames().size(), VirtualRadio::kFramesKept);
    EXPECT_EQ(radio_->framesReceived(), frames + 4);
    EXPECT_EQ(radio_->receivedFrames().back(), "06");
    EXPECT_EQ(radio_->receivedFrames().front(), "52000008");
}

TEST_F(VirtualRadioTest, RefusedWritesLeaveTheMemoryAlone) {
    RadioOptions options;
    options.nakWrites = true;
    Start(options);
    Handshake();
    Run({{"57000008" "0102030405060708", "15"}, {"52000008", "57000008FFFFFFFFFFFFFFFF"}});
    EXPECT_EQ(radio_->memory(), memory_);
    EXPECT_EQ(radio_->blocksWritten(), 0);
}

TEST_F(VirtualRadioTest, BlocksBeyondTheMemoryAreNotCut) {
    // Reading past the end gives erased bytes; a write that does not fit is refused whole.
    memory_[0x3FF] = 0x12;
    Start();
    Handshake();
    Run({{"5203FC08", "5703FC08FFFFFF12FFFFFFFF"}, {"06", "06"}, {"5703FC08" "0102030405060708", "15"}});
    EXPECT_EQ(radio_->memory(), memory_);
}

TEST_F(VirtualRadioTest, SilentRadioAnswersNothingButItsInterfaceStillEchoes) {
    const struct {
        bool echo;
        std::string programReply;
    } cases[] = {{false, ""}, {true, kProgram}};
    for (const auto& c : cases) {
        RadioOptions options;
        options.silent = true;
        options.echo = c.echo;
        Start(options);
        EXPECT_EQ(Send("02"), c.echo ? "02" : "");
        EXPECT_EQ(Send(kProgram), c.programReply);
        EXPECT_EQ(radio_->receivedFrames().size(), 2u);
    }
}

TEST_F(VirtualRadioTest, AlignmentFramesAreAcknowledgedAndDriveTheRadio) {
    Start();
    EnterAlignment();
    EXPECT_EQ(radio_->mode(), RadioMode::Alignment);
    Run({{"4B1601", "06"}, {"4B1602", "06"}, {"4312", "06"}});
    Run({{"53FFFF", "06"}, {"530885", "06"}, {"538023", "06"}});
    EXPECT_EQ(radio_->testChannel(), 0x12);
    Run({{"4B1101", "06"}});
    EXPECT_TRUE(radio_->transmitting());
    Run({{"4B1102", "06"}});
    EXPECT_FALSE(radio_->transmitting());
    // A code pair with another last byte is no frame of the radio.
    Run({{"4B1103", ""}, {"99", ""}});
}

TEST_F(VirtualRadioTest, ValueFramesAnswerAsTheirItemAndSetItsAddress) {
    const struct {
        std::string frames;  // a frame sent before the value frame, if any
        std::string valueFrame;
        std::string reply;
        int address;
    } cases[] = {
        {"", "6680", "06", 0x3F7},   {"", "5011", "06", 0x3FB},   {"", "5222", "06", 0x3FA},
        {"", "5333", "06", 0x3F3},   {"", "7044", "06", 0x3FE},   {"", "7255", "06", 0x3FD},
        {"", "7366", "06", 0x3FC},   {"", "4237", "064237", 0x3F0}, {"", "4D38", "064D38", 0x3F1},
        {"", "6D39", "066D39", 0x3F2}, {"", "5177", "06", 0x3F4}, {"", "4488", "06", 0x3F5},
        {"6E", "5199", "06", 0x3F8}, {"6E", "44AA", "06", 0x3F9},
    };
    for (const auto& c : cases) {
        Start();
        EnterAlignment();
        Run({{"4305", "06"}});
        if (!c.frames.empty()) Run({{c.frames, "06"}});
        Run({{c.valueFrame, c.reply}});
        EXPECT_EQ(radio_->memory()[c.address], B(c.valueFrame)[1]) << c.valueFrame;
    }
}

TEST_F(VirtualRadioTest, SelectingAChannelEndsTheSecondSetOfItems) {
    Start();
    EnterAlignment();
    Run({{"6E", "06"}, {"5101", "06"}, {"4305", "06"}, {"5102", "06"}});
    EXPECT_EQ(radio_->memory()[0x3F8], 0x01);
    EXPECT_EQ(radio_->memory()[0x3F4], 0x02);
}

TEST_F(VirtualRadioTest, ReadBackItemsShowALiveValueAndKeepTheConfirmedOne) {
    for (const std::string command : {"74", "75"}) {
        memory_[0x3EE] = 0x80;
        memory_[0x3EF] = 0xFF;  // at the top of the scale the reading still moves
        Start();
        EnterAlignment();
        const int address = command == "74" ? 0x3EE : 0x3EF;
        const int base = memory_[address];
        Run({{command + "0A", "06"}});
        std::set<std::string> seen;
        std::string last;
        for (int i = 0; i < 6; ++i) {
            last = Send(command + "0B");
            ASSERT_EQ(last.size(), 2u);
            EXPECT_LE(std::abs(HexToInt(last) - base), 2) << last;
            seen.insert(last);
        }
        EXPECT_GT(seen.size(), 1u) << "the reading never moves";
        Run({{command + "06", "06"}});
        EXPECT_EQ(radio_->memory()[address], HexToInt(last));
    }
}

TEST_F(VirtualRadioTest, StateReportShowsWhatTheRadioIsDoing) {
    Start();
    EXPECT_EQ(radio_->StateReport(),
              "mode=idle\nchannel=none\nsignalling=none\ntransmitting=no\nitem=none\nbyte=none\n");
    EnterAlignment();
    Run({{"4312", "06"}, {"530885", "06"}, {"4B1101", "06"}, {"4237", "064237"}});
    EXPECT_EQ(radio_->StateReport(),
              "mode=alignment\nchannel=12\nsignalling=0885\ntransmitting=yes\nitem=7\nbyte=37\n");
    Run({{"4B1102", "06"}, {"6E", "06"}, {"4401", "06"}});
    EXPECT_EQ(radio_->adjustedItem(), 13);
    EXPECT_FALSE(radio_->transmitting());
    Run({{"750A", "06"}});
    EXPECT_EQ(radio_->adjustedItem(), 15);
    EXPECT_EQ(radio_->adjustedByte(), radio_->memory()[0x3EF]);
}

TEST_F(VirtualRadioTest, AlignmentModeStillReadsBlocks) {
    memory_[0x3F8] = 0x42;
    Start();
    EnterAlignment();
    Run({{"5203F808", "5703F808" + H(Bytes(memory_.begin() + 0x3F8, memory_.end()))}, {"06", "06"}});
}

TEST_F(VirtualRadioTest, FrameLengthsFollowTheFirstByteAndTheMode) {
    const struct {
        bool alignment;
        std::string pending;
        size_t expected;  // ExpectedFrameLength
        size_t complete;  // CompleteFrameLength
    } cases[] = {
        {false, "02", 1, 1},
        {false, "0645", 1, 1},
        {false, "41207D", 7, 0},
        {false, kProgram + "02", 7, 7},
        {false, "520130", 4, 0},
        {false, "52013008", 4, 4},
        {false, "57013008010203", 12, 0},
        {false, "57013008" "0102030405060708", 12, 12},
        {false, "45", 1, 1},
        {false, "53", 0, 0},
        {false, "", 0, 0},
        {true, "5280", 0, 0},  // value of item 2, or the start of a block read
        {true, "52013008", 4, 4},
        {true, "5308", 0, 0},  // value of item 3, or the start of a signalling frame
        {true, "530885", 3, 3},
        {true, "4307", 2, 2},
        {true, "4B11", 3, 0},
        {true, "6E", 1, 1},
        {true, "4237", 2, 2},
        {true, "740B", 2, 2},
        {true, kAlignmentEntry, 7, 7},
        {true, "99", 0, 0},
    };
    for (const auto& c : cases) {
        Start();
        if (c.alignment) EnterAlignment();
        EXPECT_EQ(radio_->ExpectedFrameLength(B(c.pending)), c.expected) << c.pending;
        EXPECT_EQ(radio_->CompleteFrameLength(B(c.pending)), c.complete) << c.pending;
    }
}

}  // namespace
}  // namespace nvc::sim

// The alignment session against the virtual radio in the same process: the frames of
// the opening, the channel mode, every kind of item, the value edits, OK, Cancel, the
// read-back and the exit, byte for byte; and every failure ending the session unstored.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/editor/code_tables.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/test_data.h"
#include "core/link/alignment_frames.h"
#include "core/link/alignment_session.h"
#include "core/link/frame_exchange.h"
#include "core/link/link_messages.h"
#include "link_test_support.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/virtual_radio.h"

namespace nvc {
namespace {

using sim::InProcessControl;
using testing::kFakeDevice;
using sim::VirtualRadio;
using testing::ProgramDirFixture;
using testing::RecordingBoxes;
using Frames = std::vector<std::string>;

// Shared run of four frames used by the expected lists below: it follows the select frames when an
// item other than the read-back items 14 and 15 is adjusted, and it follows the value frame of a
// Confirm or a Cancel.
const Frames kBracket = {"4B1301", "4B1701", "4B1302", "4B1702"};

// Concatenates the lists in the order given; for example, Join({{"4237"}, kBracket, {"4301"}})
// yields six frames.
Frames Join(std::initializer_list<Frames> parts) {
    Frames all;
    for (const Frames& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The radio's test data: every alignment byte distinct, so that a value taken from the
// wrong byte shows.
void FillTestData(std::string& image) {
    // Covers 0x03E8..0x03FF, 24 bytes, with 0x10..0x27 by offset; for example, 0x03F0 gets 0x18
    // and 0x03F7 gets 0x1F, which becomes item 0's value after the opening.
    for (int a = 0x03E8; a < 0x0400; ++a) WriteByte(image, Field{a, 1}, 0x10 + (a - 0x03E8));
}

// Every test gets its own program folder and a state whose current image has band "450" applied
// and detected; the radio starts from a copy of that image plus the distinct test data, so radio
// bytes and image bytes can be told apart.
class AlignmentSessionTest : public ::testing::Test {
protected:
    AlignmentSessionTest() : dir_("alignment-session") {
        state_.ProgramDir = dir_.path();
        state_.EditionKey = "q-ax1";
        state_.PortName = kFakeDevice;
        ApplyBand(state_, state_.CurrentImage, "450");
        DetectBand(state_, state_.CurrentImage);
        // The copy is taken only after the band is set, so the radio and the editor agree on
        // everything outside the test data.
        radioImage_ = state_.CurrentImage;
        FillTestData(radioImage_);
    }

    // A radio holding radioImage_; `silent_` makes it stop answering at any time. Waits and
    // time-outs pass on the fake clock.
    void Connect() {
        // Each call builds a new radio, control, link and session from radioImage_, so a test may
        // connect or open several times in a loop and each time start from the same radio.
        const ByteArray bytes = FrameBytes(radioImage_);
        sim::Memory memory{};
        std::copy(bytes.begin(), bytes.end(), memory.begin());
        radio_ = std::make_unique<VirtualRadio>(sim::RadioOptions{}, memory);
        // silent_ is read on every frame rather than captured once, so a test can silence an
        // already open session; an empty answer makes the exchange wait out its time-out on
        // clock_.
        control_ = std::make_unique<InProcessControl>(
            [this](const ByteArray& frame) { return silent_ ? ByteArray{} : radio_->HandleFrame(frame); }, clock_);
        link_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, boxes_, log_});
        session_ = std::make_unique<AlignmentSession>(*link_, state_);
    }

    void Open() {
        Connect();
        // The opening frames are cleared here, so the first Sent() of a test returns only what the
        // test itself caused.
        ASSERT_TRUE(session_->Open()) << log_.text();
        control_->sentFrames.clear();
    }

    // The frames sent since the last call.
    Frames Sent() {
        // Returns the frames and also clears them, so each call covers one step; a bare Sent()
        // call is used to drop the frames of set-up steps.
        Frames frames = control_->sentFrames;
        control_->sentFrames.clear();
        return frames;
    }

    // Reads the virtual radio's memory, which value edits change at once, unlike
    // state_.CurrentImage, which only a successful Exit changes.
    int RadioByte(int address) const { return radio_->memory()[static_cast<size_t>(address)]; }

    ProgramDirFixture dir_;
    AppState state_;
    std::string radioImage_;
    RecordingBoxes boxes_;
    FrameLog log_;
    bool silent_ = false;
    sim::FakeClock clock_;
    std::unique_ptr<VirtualRadio> radio_;
    std::unique_ptr<InProcessControl> control_;
    std::unique_ptr<LinkSession> link_;
    std::unique_ptr<AlignmentSession> session_;
};

TEST_F(AlignmentSessionTest, OpeningReadsTheChannelAreaAndTheTestDataThenEntersAlignmentMode) {
    Connect();
    ASSERT_TRUE(session_->Open());
    // The opening first sends these four frames, then the block reads, then the frames that enter
    // alignment mode; each read is answered with "06".
    Frames expected = {"02", "41207D7026139F", "02", "06"};
    // 0x0010..0x0098 in steps of 8 gives 18 reads; ToHexField(a, 2) gives four digits, so 0x0018
    // becomes "52001808".
    for (int a = 0x0010; a <= 0x0098; a += 8) expected.insert(expected.end(), {"52" + ToHexField(a, 2) + "08", "06"});
    // Three reads of 8 bytes cover the 24 test-data bytes 0x03E8..0x03FF.
    for (int a = 0x03E8; a <= 0x03F8; a += 8) expected.insert(expected.end(), {"52" + ToHexField(a, 2) + "08", "06"});
    expected.insert(expected.end(), {"0C949A950C2A37", "4B1601", "4B1602", "4B1601", "4301", "53FFFF"});
    EXPECT_EQ(control_->sentFrames, expected);
    EXPECT_EQ(radio_->mode(), sim::RadioMode::Alignment);
    EXPECT_TRUE(control_->rts());
    EXPECT_TRUE(control_->dtr());
    EXPECT_EQ(control_->settings(), "9600,n,8,1");
    // The values come from the radio's bytes, items 7 to 9 turned back from inverted.
    const AlignmentValues expectedValues = {0x1F, 0x23, 0x22, 0x1B, 0x26, 0x25, 0x24, 255 - 0x18,
                                            255 - 0x19, 255 - 0x1A, 0x1C, 0x1D, 0x20, 0x21, 0x16, 0x17};
    // Worked case: item 7's byte at 0x03F0 is 0x18, so its value is 255 - 0x18 = 0xE7.
    EXPECT_EQ(session_->values(), expectedValues);
    EXPECT_TRUE(session_->receiving());
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(AlignmentSessionTest, FrameTextsOfChannelsSignallingsAndValues) {
    const auto& tones = QtTones();
    // SignallingFrame takes a 1-based index into QtTones, so the position of 885 is found and one
    // is added; an index of 0 or below gives "53FFFF".
    const int tone885 = static_cast<int>(std::find(tones.begin(), tones.end(), 885) - tones.begin()) + 1;
    const struct {
        std::string frame;
        std::string expected;
    } cases[] = {
        {SelectChannelFrame("7"), "4307"},
        {SelectChannelFrame("12"), "4312"},
        {SelectChannelFrame(""), "43FF"},
        {SignallingFrame(0), "53FFFF"},
        {SignallingFrame(-1), "53FFFF"},
        {SignallingFrame(1), "530670"},
        {SignallingFrame(tone885), "530885"},
        {SignallingFrame(38), "532503"},
        {SignallingFrame(39), "538023"},
        {ValueFrame(0, 128), "6680"},
        {ValueFrame(7, 200), "4237"},
        {ValueFrame(9, 0), "6DFF"},
        {ValueFrame(13, 255), "44FF"},
        {ReadBackFrame(15, "0B"), "750B"},
    };
    // Value frames carry items 7 and 9 inverted: 200 gives 255 - 200 = 55 = 0x37, so "4237", and 0
    // gives "6DFF"; other items send the byte as it is.
    for (const auto& c : cases) EXPECT_EQ(c.frame, c.expected);
}

// Record 2 is all F and is dropped; records 12 and 13 are kept under their own numbers; record
// 13's transmit half is all F, so its txText is empty.
TEST_F(AlignmentSessionTest, ChannelListHoldsTheRecordsWhoseFrequenciesAreNotAllFF) {
    std::string image = state_.CurrentImage;
    WriteField(image, TestChannelRecordField(2), RepeatText("F", 32));
    WriteField(image, TestChannelRecordField(12), "0000014600000046" + RepeatText("F", 16));
    WriteField(image, TestChannelRecordField(13), "25066044FFFFFFFF" + RepeatText("0", 16));
    const auto channels = AlignmentChannels(image);
    std::vector<std::string> numbers;
    for (const auto& channel : channels) numbers.push_back(channel.number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3", "4", "5", "6", "7", "8", "12", "13"}));
    EXPECT_EQ(channels[0].rxText, "460.10000");
    EXPECT_EQ(channels[0].txText, "460.00000");
    EXPECT_EQ(channels[7].rxText, "460.10000");
    // The receive digits "25066044" are read with their bytes reversed, 44 60 06 25, giving
    // 446.00625.
    EXPECT_EQ(channels[8].rxText, "446.00625");
    EXPECT_EQ(channels[8].txText, "");
}

// With only record 12 valid, the list holds one channel, and Input selects it as "4312" with the
// digits taken as they are.
TEST_F(AlignmentSessionTest, TestChannelTwelveIsSelectedAsTheByte12AndAnEmptyListAsFF) {
    WriteField(state_.CurrentImage, fields::TestChannelTable, RepeatText("F", 512));
    WriteField(state_.CurrentImage, TestChannelRecordField(12), "0000014600000046" + RepeatText("F", 16));
    Open();
    ASSERT_EQ(session_->channels().size(), 1u);
    ASSERT_TRUE(session_->Input());
    EXPECT_EQ(radio_->testChannel(), 0x12);
    EXPECT_EQ(Sent(), (Frames{"4312", "53FFFF", "4B1102"}));

    WriteField(state_.CurrentImage, fields::TestChannelTable, RepeatText("F", 512));
    Connect();
    ASSERT_TRUE(session_->Open());
    EXPECT_TRUE(session_->channels().empty());
    EXPECT_EQ(session_->channelIndex(), -1);
    // With an empty list the index is -1 and the channel frame is "43FF"; it is second to last
    // because "53FFFF" ends the opening.
    EXPECT_EQ(control_->sentFrames.end()[-2], "43FF");
}

// Index 2 is the third channel of the list, number 3, hence "4303"; Receive and Transmit send
// nothing when the radio is already in that mode, while Toggle always switches.
TEST_F(AlignmentSessionTest, ChannelModeSwitchesBetweenReceiveAndTransmit) {
    Open();
    session_->SelectChannel(2);
    session_->SelectSignalling(39);
    ASSERT_TRUE(session_->Receive());  // already receiving: nothing to send
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(session_->Transmit());
    EXPECT_EQ(Sent(), (Frames{"4303", "538023", "4B1101"}));
    EXPECT_TRUE(radio_->transmitting());
    EXPECT_FALSE(session_->receiving());
    ASSERT_TRUE(session_->Transmit());  // already transmitting
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(session_->Toggle());
    EXPECT_EQ(Sent(), (Frames{"4B1102"}));
    EXPECT_TRUE(session_->receiving());
    ASSERT_TRUE(session_->Toggle());
    EXPECT_EQ(Sent(), (Frames{"4303", "538023", "4B1101"}));
    EXPECT_FALSE(session_->receiving());
    // Input puts the radio back to receive, and the flag follows the radio.
    ASSERT_TRUE(session_->Input());
    // Input sends the channel and signalling again and then the receive frame, even when the radio
    // was transmitting.
    EXPECT_EQ(Sent(), (Frames{"4303", "538023", "4B1102"}));
    EXPECT_TRUE(session_->receiving());
    EXPECT_FALSE(radio_->transmitting());
    ASSERT_TRUE(session_->Transmit());
    ASSERT_TRUE(session_->Receive());
    EXPECT_EQ(Sent(), (Frames{"4303", "538023", "4B1101", "4B1102"}));
}

TEST_F(AlignmentSessionTest, EachKindOfItemIsAdjustedWithItsOwnFrames) {
    const Frames select = {"4301", "53FFFF", "4301"};
    const struct {
        int item;
        Frames frames;  // after channel, signalling, channel
    } cases[] = {
        {0, Join({kBracket, {"4B1701", "4B1702", "661F"}})},
        {1, Join({kBracket, {"4B1101", "4B1102", "5023"}})},
        {7, Join({kBracket, {"4B1601", "4B1602", "4218"}})},
        {9, Join({kBracket, {"4B1201", "4B1202", "4B1201", "4B1202", "6D1A"}})},
        {10, Join({kBracket, {"4B1401", "4B1402", "511C"}})},
        {12, Join({kBracket, {"6E", "4B1401", "4B1402", "5120"}})},
        {13, Join({kBracket, {"6E", "4B1501", "4B1502", "4421"}})},
        {14, {"740A"}},
        {15, {"750A"}},
    };
    // Each case opens a fresh session; read-back items 14 and 15 send only their read frame, and
    // every other item first sends channel, signalling and channel, then kBracket, then its own
    // frames, ending with the value read at the opening, such as "661F" for item 0.
    for (const auto& c : cases) {
        Open();
        ASSERT_TRUE(session_->EnterAdjustMode());
        EXPECT_EQ(Sent(), (Frames{"4301", "53FFFF"}));
        ASSERT_TRUE(session_->Adjust(c.item)) << c.item;
        EXPECT_EQ(Sent(), IsReadBackItem(c.item) ? c.frames : Join({select, c.frames})) << "item " << c.item;
        EXPECT_EQ(session_->adjustingItem(), c.item);
    }
}

TEST_F(AlignmentSessionTest, ValueEditsReachTheRadioAtOnceAndInvertedItemsAnswerThreeBytes) {
    Open();
    ASSERT_TRUE(session_->EnterAdjustMode());
    ASSERT_TRUE(session_->Adjust(7));
    Sent();
    ASSERT_TRUE(session_->SendValue(200));
    EXPECT_EQ(Sent(), (Frames{"4237"}));
    EXPECT_EQ(RadioByte(0x03F0), 0x37);
    EXPECT_EQ(radio_->adjustedItem(), 7);
    // The radio answers "06" followed by the frame's own two bytes, three bytes in all, as the log
    // line shows.
    EXPECT_NE(log_.text().find("S:4237\r\nR:064237\r\n"), std::string::npos);
    // Out of the scale, a value is held to it.
    ASSERT_TRUE(session_->SendValue(300));
    // 300 is held to 255, and item 7's inversion gives 255 - 255 = 0, so "4200".
    EXPECT_EQ(Sent(), (Frames{"4200"}));
}

TEST_F(AlignmentSessionTest, OkKeepsTheNewValueAndExitStoresItWhereItBelongs) {
    Open();
    const std::string before = state_.CurrentImage;
    ASSERT_TRUE(session_->EnterAdjustMode());
    ASSERT_TRUE(session_->Adjust(7));
    ASSERT_TRUE(session_->SendValue(199));
    Sent();
    ASSERT_TRUE(session_->Confirm(200));
    // Confirm sends the value again even though 199 was already sent, so the radio holds exactly
    // the confirmed value.
    EXPECT_EQ(Sent(), Join({{"4237"}, kBracket, {"4301"}}));
    EXPECT_FALSE(session_->adjustingItem());
    EXPECT_EQ(session_->values()[7], 200);
    ASSERT_TRUE(session_->Adjust(12));
    ASSERT_TRUE(session_->Confirm(0x44));
    EXPECT_EQ(RadioByte(0x03F8), 0x44);
    EXPECT_EQ(state_.CurrentImage, before) << "nothing is stored before the exit";

    Sent();
    ASSERT_TRUE(session_->Exit());
    // Exit reads the block at 0x03F8 again before it stores the values, and then closes the port.
    EXPECT_EQ(Sent(), (Frames{"5203F808", "06"}));
    EXPECT_FALSE(control_->PortOpen());
    // Item 7 holds 255 - 200 = 37 at 03F0, item 12 the byte 44 at 03F8; the rest is what was
    // read; 03E8..03ED, 03F6 and 03FF keep the image's own bytes.
    EXPECT_EQ(ReadField(state_.CurrentImage, fields::TestDataBlock),
              "FFFFFFFFFFFF" "16173719" "1A1B1C1D" "FF" "1F442122" "23242526" "FF");
    EXPECT_EQ(ReadField(state_.CurrentImage, Field{0x0000, 0x03E8}), ReadField(before, Field{0x0000, 0x03E8}));
}

TEST_F(AlignmentSessionTest, CancelRestoresTheValueTheItemHadBefore) {
    Open();
    ASSERT_TRUE(session_->EnterAdjustMode());
    ASSERT_TRUE(session_->Adjust(3));
    ASSERT_TRUE(session_->SendValue(0x80));
    EXPECT_EQ(RadioByte(0x03F3), 0x80);
    Sent();
    // Cancel sends back the value read at the opening, 0x1B from 0x03F3, undoing the edit to 0x80
    // in the radio as well.
    ASSERT_TRUE(session_->Cancel());
    EXPECT_EQ(Sent(), Join({{"531B"}, kBracket, {"4301"}}));
    EXPECT_EQ(RadioByte(0x03F3), 0x1B);
    EXPECT_EQ(session_->values()[3], 0x1B);
    ASSERT_TRUE(session_->Exit());
    EXPECT_EQ(ReadField(state_.CurrentImage, Field{0x03F3, 1}), "1B");
}

TEST_F(AlignmentSessionTest, ReadBackItemsAreReadSilentlyAndOkKeepsTheLastReading) {
    Open();
    ASSERT_TRUE(session_->EnterAdjustMode());
    ASSERT_TRUE(session_->Adjust(15));
    Sent();
    ASSERT_TRUE(session_->Cancel());
    EXPECT_TRUE(Sent().empty()) << "Cancel does nothing for a read-back item";
    std::vector<int> readings;
    for (int i = 0; i < 4; ++i) {
        const auto reading = session_->PollReadBack();
        ASSERT_TRUE(reading);
        readings.push_back(*reading);
        // The readings stay within 2 of 0x17, the test byte at 0x03EF, and must not all be equal.
        EXPECT_LE(std::abs(*reading - 0x17), 2);
    }
    EXPECT_EQ(Sent(), (Frames{"750B", "750B", "750B", "750B"}));
    EXPECT_GT(std::set<int>(readings.begin(), readings.end()).size(), 1u) << "the reading never moves";
    ASSERT_TRUE(session_->Confirm(readings.back()));
    // For a read-back item, Confirm sends "7506" rather than the reading, yet the reading is still
    // stored at 0x03EF.
    EXPECT_EQ(Sent(), (Frames{"7506"}));
    EXPECT_FALSE(session_->adjustingItem());
    EXPECT_EQ(session_->values()[15], readings.back());
    EXPECT_EQ(RadioByte(0x03EF), readings.back());
    ASSERT_TRUE(session_->Exit());
    EXPECT_EQ(ReadField(state_.CurrentImage, Field{0x03EF, 1}), ToHexField(readings.back(), 1));
}

// Each of the three readings is waited for the alignment time-out: the protocol's 300 ms,
// or the session's own figure when it carries one.
TEST_F(AlignmentSessionTest, AFailedReadBackEndsTheSessionWithoutAMessage) {
    // Runs once with the protocol's 300 ms and once with a session figure of 45 ms; three tries on
    // the fake clock take exactly 3 × 300 or 3 × 45 ms, within 1 ms.
    for (const int ownTimeoutMs : {0, 45}) {
        SCOPED_TRACE(ownTimeoutMs);
        silent_ = false;
        Open();
        if (ownTimeoutMs) link_->timeouts.alignmentMs = ownTimeoutMs;
        ASSERT_TRUE(session_->EnterAdjustMode());
        ASSERT_TRUE(session_->Adjust(14));
        const std::string before = state_.CurrentImage;
        Sent();
        silent_ = true;
        const auto start = clock_.Now();
        EXPECT_FALSE(session_->PollReadBack());
        const std::chrono::milliseconds waited(3 * (ownTimeoutMs ? ownTimeoutMs : 300));
        EXPECT_GE(clock_.Now() - start, waited);
        EXPECT_LT(clock_.Now() - start, waited + std::chrono::milliseconds(1));
        EXPECT_EQ(Sent(), (Frames{"740B", "740B", "740B"}));
        EXPECT_TRUE(boxes_.shown.empty());
        EXPECT_FALSE(control_->PortOpen());
        EXPECT_TRUE(session_->over());
        EXPECT_FALSE(session_->Exit());
        EXPECT_TRUE(Sent().empty()) << "an over session sends nothing";
        EXPECT_EQ(state_.CurrentImage, before);
    }
}

// Whatever step fails, the session ends with message 3009, the port closed, and the
// image without the values confirmed so far.
TEST_F(AlignmentSessionTest, AFailedExchangeAnywhereEndsTheSessionUnstored) {
    // Each case first confirms item 0 so that an Exit would have something to store; the test then
    // checks that none of it reaches the image after the failure.
    const struct {
        const char* step;
        std::function<bool(AlignmentSession&)> run;
    } cases[] = {
        {"input", [](AlignmentSession& s) { return s.Input(); }},
        {"toggle", [](AlignmentSession& s) { return s.Toggle(); }},
        {"adjust mode", [](AlignmentSession& s) { return s.EnterAdjustMode(); }},
        {"adjust", [](AlignmentSession& s) { return s.EnterAdjustMode() && s.Adjust(1); }},
        {"value", [](AlignmentSession& s) { return s.SendValue(5); }},
        {"ok", [](AlignmentSession& s) { return s.Confirm(5); }},
        {"cancel", [](AlignmentSession& s) { return s.Cancel(); }},
        {"exit", [](AlignmentSession& s) { return s.Exit(); }},
    };
    for (const auto& c : cases) {
        boxes_.shown.clear();
        silent_ = false;
        Open();
        const std::string before = state_.CurrentImage;
        // A confirmed value that the exit would store.
        ASSERT_TRUE(session_->EnterAdjustMode() && session_->Adjust(0) && session_->Confirm(1));
        const std::string step = c.step;
        // Steps that send a value, confirm, cancel or exit need an item under adjustment, so item
        // 2 is taken; the other steps start from outside adjust mode, since they enter it
        // themselves or switch the radio.
        if (step != "input" && step != "toggle" && step != "adjust mode" && step != "adjust")
            ASSERT_TRUE(session_->Adjust(2));
        else
            session_->LeaveAdjustMode();
        silent_ = true;
        EXPECT_FALSE(c.run(*session_)) << c.step;
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Communication failed."}) << c.step;
        EXPECT_FALSE(control_->PortOpen()) << c.step;
        EXPECT_TRUE(session_->over()) << c.step;
        EXPECT_FALSE(session_->Exit()) << c.step;
        EXPECT_EQ(state_.CurrentImage, before) << c.step;
    }
}

// Each case arranges one cause of failure and gives the frame count expected before the opening
// stops: none without a port, three for an unknown band id, and four for a silent radio.
TEST_F(AlignmentSessionTest, OpeningFailuresShowTheirMessageAndLeaveThePortClosed) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string message;
        size_t framesSent;
    } cases[] = {
        {"no port", [this] { state_.PortName.clear(); }, "Port set-up failed.", 0},
        {"unknown radio", [this] { WriteField(radioImage_, fields::BandIdField, RepeatText("0", 16)); },
         "Unknown radio.", 3},
        {"silent radio", [this] { silent_ = true; }, "Communication failed.", 4},
    };
    for (const auto& c : cases) {
        // The arrange step changes fixture members, so the state and the radio image are put back
        // after each case.
        const AppState saved = state_;
        const std::string savedRadio = radioImage_;
        c.arrange();
        boxes_.shown.clear();
        Connect();
        EXPECT_FALSE(session_->Open()) << c.name;
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(control_->sentFrames.size(), c.framesSent) << c.name;
        EXPECT_FALSE(control_->PortOpen()) << c.name;
        EXPECT_TRUE(session_->over()) << c.name;
        state_ = saved;
        radioImage_ = savedRadio;
        silent_ = false;
    }
}

// Items 1 to 6 name a frequency of band 450; items 1 and 4 give 450.05000, 2 and 5 give 460.05000,
// and 3 and 6 give 469.95000, while items 0 and 7 name none.
TEST_F(AlignmentSessionTest, TransmitPowerItemsShowTheFrequencyOfTheirEndOfTheBand) {
    const struct {
        int item;
        std::optional<std::string> text;
    } cases[] = {{0, std::nullopt}, {1, "450.05000"}, {2, "460.05000"}, {3, "469.95000"},
                 {4, "450.05000"}, {5, "460.05000"}, {6, "469.95000"}, {7, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(AlignmentBandFrequency(state_, c.item), c.text) << c.item;
}

}  // namespace
}  // namespace nvc

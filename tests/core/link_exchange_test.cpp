// The exchange rules of the programming protocol, run against an in-process
// control whose answers come from a script, on a fake clock: time-outs and settling
// waits pass in full, in no real time.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "core/image/hex_codec.h"
#include "core/link/frame_exchange.h"
#include "core/link/handshake.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"
#include "core/link/port_names.h"
#include "core/link/transact.h"
#include "link_test_support.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"

namespace nvc {
namespace {

using sim::InProcessControl;
using testing::kFakeDevice;
using testing::ProgramDirFixture;
using testing::RecordingBoxes;

// Scripted answers and injected input are written as hex text and turned into bytes here.
ByteArray Hex(const std::string& text) { return FrameBytes(text); }

// Answers each frame (as hex) from a table; frames not in it get no answer.
// An echoing cable repeats the frame first.
InProcessControl::Responder Script(std::map<std::string, std::string> answers, bool echo = false) {
    // The table is moved into the lambda, so the responder owns it and can still use it after
    // Script returns.
    return [answers = std::move(answers), echo](const ByteArray& frame) {
        // The table is looked up by the frame as BytesToHex spells it, so keys must be written in
        // that spelling.
        const std::string key = BytesToHex(frame.data(), frame.size());
        // With echo on, the frame's own bytes come first and the scripted answer is appended after
        // them; a frame missing from the table still yields its echo alone.
        ByteArray reply = echo ? frame : ByteArray();
        if (auto it = answers.find(key); it != answers.end()) {
            const ByteArray answer = Hex(it->second);
            reply.insert(reply.end(), answer.begin(), answer.end());
        }
        // An empty reply means nothing arrives, so the exchange waits out its time-out.
        return reply;
    };
}

class LinkExchangeTest : public ::testing::Test {
protected:
    // Each fixture gets its own program directory. Edition "q-ax1" is one the echo tests treat as
    // not removing echoes.
    LinkExchangeTest() : dir_("link-exchange") {
        state_.ProgramDir = dir_.path();
        state_.EditionKey = "q-ax1";
    }

    // A control answering from `answers`, opened on a named device.
    void Connect(std::map<std::string, std::string> answers, bool echo = false) {
        // The control runs on clock_, so the waits and time-outs inside an exchange advance the
        // fake clock instead of sleeping.
        control_ = std::make_unique<InProcessControl>(Script(std::move(answers), echo), clock_);
        // The port is marked open directly, so OpenLink and its settling wait are skipped.
        control_->SetCommPort(kFakeDevice);
        control_->SetPortOpen(true);
        // The session refers to *control_, state_, boxes_ and log_, so it is rebuilt for each new
        // control; boxes_ and log_ keep their contents across Connect calls within one test.
        session_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, boxes_, log_});
    }

    // Removes its directory when the fixture is destroyed.
    ProgramDirFixture dir_;
    AppState state_;
    RecordingBoxes boxes_;
    // Collects an "S:" line for each frame sent and an "R:" line for each reply, each ended by
    // CRLF.
    FrameLog log_;
    // Declared before control_, so it is destroyed after the control that uses it.
    sim::FakeClock clock_;
    std::unique_ptr<InProcessControl> control_;
    // Declared last, so it is destroyed first, before the control it refers to.
    std::unique_ptr<LinkSession> session_;
};

// Lower-case hex is sent as upper case, and a frame with no valid leading pair ("G1") still counts
// as one sent frame, an empty one.
TEST_F(LinkExchangeTest, FramesBecomeBytesUpToTheFirstPairThatIsNotHex) {
    const struct {
        const char* frame;
        const char* sent;
    } cases[] = {
        {"41207D7026139F", "41207D7026139F"},
        {"0a0B", "0A0B"},           // either case
        {"0206ZZ07", "0206"},       // stops before the bad pair
        {"G1", ""},
    };
    for (const auto& c : cases) {
        // Connect is called for each case so that sentFrames starts empty.
        Connect({});
        SendFrame(*control_, c.frame);
        ASSERT_EQ(control_->sentFrames.size(), 1u) << c.frame;
        EXPECT_EQ(control_->sentFrames[0], c.sent) << c.frame;
    }
}

// An odd-length frame is rejected before anything is written, whatever the count (1 or 0).
TEST_F(LinkExchangeTest, OddFrameIsRefusedAndNothingIsSent) {
    Connect({{"00", "06"}});
    const ExchangeResult result = Exchange(*control_, "0", 1, 50);
    EXPECT_EQ(result.code, kExchangeOddFrame);
    EXPECT_TRUE(control_->sentFrames.empty());
    EXPECT_EQ(Exchange(*control_, "123", 0, 50).code, kExchangeOddFrame);
    EXPECT_TRUE(control_->sentFrames.empty());
}

// The reply is cut at the requested count of 12 bytes (24 hex characters): the 4-byte header plus
// 8 data bytes. The extra AA in the same read is discarded, so nothing is left in the input
// buffer.
TEST_F(LinkExchangeTest, ReplyIsCutToTheCountAndSurplusOfTheSameReadDropped) {
    // A 13-byte answer to a block request: only the first 12 count.
    Connect({{"5201300008", ""}, {"52013008", "57013008" "0102030405060708" "AA"}});
    const ExchangeResult block = Exchange(*control_, "52013008", 12, 200);
    EXPECT_EQ(block.code, kExchangeOk);
    EXPECT_EQ(block.reply, "570130080102030405060708");
    EXPECT_EQ(control_->InBufferCount(), 0);
}

// The injected byte is already in the input buffer, so a count of 1 is met by it, and the scripted
// "06" answer is not what is returned.
TEST_F(LinkExchangeTest, WaitingInputCountsAsTheStartOfTheNextReply) {
    Connect({{"06", "06"}});
    control_->Inject(Hex("15"));  // a late answer nobody read
    const ExchangeResult result = Exchange(*control_, "06", 1, 100);
    EXPECT_EQ(result.code, kExchangeOk);
    EXPECT_EQ(result.reply, "15");
}

// Only 2 of the 8 requested bytes arrive. The exchange waits the full 120 ms on the fake clock,
// then reports a time-out and keeps the 2 bytes in the reply.
TEST_F(LinkExchangeTest, TimeOutKeepsWhatArrived) {
    Connect({{"02", "5137"}});
    const auto start = clock_.Now();
    const ExchangeResult result = Exchange(*control_, "02", 8, 120);
    const auto waited = clock_.Now() - start;
    EXPECT_EQ(result.code, kExchangeTimeout);
    EXPECT_EQ(result.reply, "5137");
    EXPECT_GE(waited, std::chrono::milliseconds(120));
}

// With a count of 0 the exchange returns at once, even with a 5000 ms limit, and reads nothing.
TEST_F(LinkExchangeTest, CountZeroReturnsAtOnceWithoutReading) {
    Connect({{"45", "06"}});
    const ExchangeResult result = Exchange(*control_, "45", 0, 5000);
    EXPECT_EQ(result.code, kExchangeOk);
    EXPECT_EQ(result.reply, "");
    EXPECT_EQ(control_->InBufferCount(), 1);  // the answer is still waiting
}

// An empty expected reply accepts any reply of the full count, here 8 bytes. Every step is logged,
// no box is shown and the port stays open.
TEST_F(LinkExchangeTest, TransactSucceedsOnTheExpectedReplyOrAnyCompleteOne) {
    Connect({{"06", "06"}, {"02", "5137583230F40000"}});
    TransactResult ack = Transact(*session_, "06", 1, 300, "06");
    EXPECT_TRUE(ack.ok);
    TransactResult id = Transact(*session_, "02", 8, 300, "");
    EXPECT_TRUE(id.ok);
    EXPECT_EQ(id.reply, "5137583230F40000");
    EXPECT_EQ(log_.text(), "S:06\r\nR:06\r\nS:02\r\nR:5137583230F40000\r\n");
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_TRUE(control_->PortOpen());
}

// The reply "15" never matches the expected "06", so the frame is sent three times. Then one
// failure box with caption "nvc11" and an OK button is shown, and the port is closed. The result
// keeps the last reply.
TEST_F(LinkExchangeTest, TransactTriesThreeTimesThenReportsAndClosesThePort) {
    Connect({{"41207D7026139F", "15"}});
    std::vector<std::string> shownLogs;
    // The show handler is called once for each reply, so three attempts give three calls.
    log_.SetShowHandler([&](const std::string& text) { shownLogs.push_back(text); });
    const TransactResult result = Transact(*session_, "41207D7026139F", 1, 300, "06");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reply, "15");
    EXPECT_EQ(control_->sentFrames.size(), 3u);
    EXPECT_EQ(log_.text(), "S:41207D7026139F\r\nR:15\r\n"
                           "S:41207D7026139F\r\nR:15\r\n"
                           "S:41207D7026139F\r\nR:15\r\n");
    EXPECT_EQ(shownLogs.size(), 3u);  // the box is refreshed after every reply
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, "Communication failed.");
    EXPECT_EQ(boxes_.shown[0].caption, std::optional<std::string>("nvc11"));
    EXPECT_EQ(boxes_.shown[0].buttons, Buttons::Ok);
    EXPECT_FALSE(control_->PortOpen());
}

// Each attempt waits out its 30 ms on the fake clock and logs an empty "R:" line. After three
// attempts the port is closed.
TEST_F(LinkExchangeTest, TransactCountsSilenceAsFailureAndLogsAnEmptyReply) {
    Connect({});
    const TransactResult result = Transact(*session_, "06", 1, 30, "06");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(control_->sentFrames.size(), 3u);
    EXPECT_EQ(log_.text(), "S:06\r\nR:\r\nS:06\r\nR:\r\nS:06\r\nR:\r\n");
    EXPECT_FALSE(control_->PortOpen());
}

// TransactQuiet retries three times just like Transact, but shows no failure box.
TEST_F(LinkExchangeTest, TransactQuietShowsNothingButStillClosesThePort) {
    Connect({{"06", "15"}});
    const TransactResult result = TransactQuiet(*session_, "06", 1, 50, "06");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(control_->sentFrames.size(), 3u);
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(control_->PortOpen());
}

// A log of 8191 characters is kept and appended to, while one of 8192 is emptied before the new
// lines are written.
TEST_F(LinkExchangeTest, LogAboveFullSizeIsEmptiedBeforeTheNextExchange) {
    const struct {
        size_t size;
        bool cleared;
    } cases[] = {{8191, false}, {8192, true}};
    for (const auto& c : cases) {
        Connect({{"06", "06"}});
        // SetText replaces the whole log, so text left by an earlier case does not carry over.
        log_.SetText(std::string(c.size, 'x'));
        ASSERT_TRUE(Transact(*session_, "06", 1, 100, "06").ok);
        const std::string lines = "S:06\r\nR:06\r\n";
        EXPECT_EQ(log_.text(), (c.cleared ? "" : std::string(c.size, 'x')) + lines) << c.size;
    }
}

// The sink receives each line without its CRLF, even though the 9000-character log is emptied
// before this exchange.
TEST_F(LinkExchangeTest, LineSinkSeesEveryLineEvenAfterTheLogIsCleared) {
    Connect({{"06", "06"}});
    std::vector<std::string> lines;
    log_.SetLineSink([&](const std::string& line) { lines.push_back(line); });
    log_.SetText(std::string(9000, 'x'));
    ASSERT_TRUE(Transact(*session_, "06", 1, 100, "06").ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"S:06", "R:06"}));
}

// The table has no entry for "02", so the echo is the only thing sent back for the wake-up. The
// echoing edition waits for that byte and removes it, leaving the input buffer empty. The program
// frame's echo is stripped the same way before its "06" is read.
TEST_F(LinkExchangeTest, EchoingEditionAwaitsAndRemovesTheEcho) {
    state_.EditionKey = "norvista";
    Connect({{"06", "06"}, {"41207D7026139F", "06"}}, /*echo=*/true);
    // The wake-up awaits no answer, but its echo is awaited and removed.
    const TransactResult wake = Transact(*session_, "02", 0, 300, "");
    EXPECT_TRUE(wake.ok);
    EXPECT_EQ(wake.reply, "");
    EXPECT_EQ(control_->InBufferCount(), 0);
    const TransactResult program = Transact(*session_, "41207D7026139F", 1, 300, "06");
    EXPECT_TRUE(program.ok);
    EXPECT_EQ(log_.text(), "S:02\r\nR:\r\nS:41207D7026139F\r\nR:06\r\n");
}

// Once the echo is removed, nothing is left to count as the reply, so the transaction fails with
// an empty reply and one failure box.
TEST_F(LinkExchangeTest, EchoingEditionFailsWhenOnlyTheEchoArrives) {
    state_.EditionKey = "norvista";
    Connect({}, /*echo=*/true);
    const TransactResult result = Transact(*session_, "06", 1, 50, "06");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reply, "");
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Communication failed."});
}

// Under the fixture's default edition the echo is not removed. The echo's first byte, 41, is taken
// as the one-byte reply, and it does not match "06".
TEST_F(LinkExchangeTest, OtherEditionsTakeAnEchoAsTheReply) {
    Connect({{"41207D7026139F", "06"}}, /*echo=*/true);
    const TransactResult result = Transact(*session_, "41207D7026139F", 1, 50, "06");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reply, "41");
}

// TransactQuiet also strips the echo for this edition, so the scripted "37" arrives as the reply.
// With an empty expected reply, that succeeds.
TEST_F(LinkExchangeTest, TransactQuietRemovesTheEchoOfTheEchoingCable) {
    state_.EditionKey = "norvista";
    Connect({{"0B0B", "37"}}, /*echo=*/true);
    const TransactResult result = TransactQuiet(*session_, "0B0B", 1, 50, "");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.reply, "37");
    EXPECT_TRUE(boxes_.shown.empty());
}

// The handshake and the band decision of each kind of transfer.
class HandshakeTest : public LinkExchangeTest {
protected:
    // A radio that ignores the wake-up and answers the second "02" with its identification.
    void ConnectRadio(const std::string& identification) {
        auto script = Script({{"41207D7026139F", "06"}, {"02", identification}, {"06", "06"}});
        // The counter is held in a shared_ptr so the lambda, whose call operator is const, can
        // count frames across calls.
        auto wakeUps = std::make_shared<int>(0);
        control_ = std::make_unique<InProcessControl>(
            [script, wakeUps](const ByteArray& frame) {
                // Only the first "02" (the wake-up) goes unanswered; every later "02" reaches the
                // script and gets the identification.
                if (frame == ByteArray{0x02} && ++*wakeUps == 1) return ByteArray();
                return script(frame);
            },
            clock_);
        control_->SetCommPort(kFakeDevice);
        control_->SetPortOpen(true);
        session_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, boxes_, log_});
    }
};

// The handshake takes at least kWakeUpSettleMs on the fake clock. The log shows the wake-up with
// an empty reply.
TEST_F(HandshakeTest, SendsWakeUpProgramIdentificationAndAck) {
    ConnectRadio("5137583230F40000");
    const auto start = clock_.Now();
    EXPECT_EQ(StartTransfer(*session_, TransferKind::Read), HandshakeOutcome::Ready);
    const auto took = clock_.Now() - start;
    EXPECT_EQ(control_->sentFrames, (std::vector<std::string>{"02", "41207D7026139F", "02", "06"}));
    EXPECT_GE(took, std::chrono::milliseconds(kWakeUpSettleMs));
    EXPECT_EQ(log_.text(), "S:02\r\nR:\r\nS:41207D7026139F\r\nR:06\r\n"
                           "S:02\r\nR:5137583230F40000\r\nS:06\r\nR:06\r\n");
}

// The program frame has no entry in the table, so it is tried three times. The handshake stops
// there, with a failure box and a closed port, and sends nothing after that.
TEST_F(HandshakeTest, FailedProgramStepEndsTheHandshake) {
    Connect({{"02", ""}});
    EXPECT_EQ(StartTransfer(*session_, TransferKind::Read), HandshakeOutcome::LinkFailed);
    EXPECT_EQ(control_->sentFrames, (std::vector<std::string>{"02", "41207D7026139F", "41207D7026139F",
                                                              "41207D7026139F"}));
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Communication failed."});
    EXPECT_FALSE(control_->PortOpen());
}

// The identification is judged before any "06" is sent, so the refusal leaves only three frames
// sent, one box and a closed port.
TEST_F(HandshakeTest, UnknownIdentificationIsJudgedBeforeItIsAcknowledged) {
    ConnectRadio("5137583230000000");
    EXPECT_EQ(StartTransfer(*session_, TransferKind::Read), HandshakeOutcome::Refused);
    EXPECT_EQ(control_->sentFrames, (std::vector<std::string>{"02", "41207D7026139F", "02"}));
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Unknown radio."});
    EXPECT_FALSE(control_->PortOpen());
}

// The band question is answered No, so the handshake ends as Declined. No acknowledge is sent and
// the port is closed.
TEST_F(HandshakeTest, WriteAsksTheBandQuestionBeforeTheAcknowledge) {
    ConnectRadio("5137583230F80000");
    boxes_.answers = {Answer::No};
    EXPECT_EQ(StartTransfer(*session_, TransferKind::Write, "450"), HandshakeOutcome::Declined);
    EXPECT_EQ(control_->sentFrames, (std::vector<std::string>{"02", "41207D7026139F", "02"}));
    EXPECT_FALSE(control_->PortOpen());
}

// A known band is accepted and the port stays open. An empty band is refused with a box that has
// no caption, and the port is closed.
TEST_F(HandshakeTest, ReadRefusesAnUnknownBandWithMessage) {
    Connect({});
    EXPECT_EQ(DecideBand(*session_, TransferKind::Read, "450"), BandDecision::Accept);
    EXPECT_TRUE(control_->PortOpen());
    EXPECT_EQ(DecideBand(*session_, TransferKind::Read, ""), BandDecision::Refuse);
    EXPECT_FALSE(control_->PortOpen());
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, "Unknown radio.");
    EXPECT_FALSE(boxes_.shown[0].caption);
}

// Equal bands are accepted without a box. When the bands differ (here "" or "400" against "450"),
// a Yes/No question is asked with No as the default. Yes accepts and keeps the port open; No
// declines and closes it.
TEST_F(HandshakeTest, WriteAsksWhenTheBandsDiffer) {
    Connect({});
    EXPECT_EQ(DecideBand(*session_, TransferKind::Write, "450", "450"), BandDecision::Accept);
    EXPECT_TRUE(boxes_.shown.empty());

    boxes_.answers = {Answer::Yes};
    EXPECT_EQ(DecideBand(*session_, TransferKind::Write, "", "450"), BandDecision::Accept);
    EXPECT_TRUE(control_->PortOpen());
    ASSERT_EQ(boxes_.shown.size(), 1u);
    const MessageRequest& question = boxes_.shown[0];
    EXPECT_EQ(question.text, "The radio is of another band. Write anyway?");
    EXPECT_EQ(question.caption, std::optional<std::string>("Question"));
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.defaultAnswer, Answer::No);

    boxes_.answers = {Answer::No};
    EXPECT_EQ(DecideBand(*session_, TransferKind::Write, "400", "450"), BandDecision::Declined);
    EXPECT_FALSE(control_->PortOpen());
}

// For test data an empty band is refused, the port is closed and no box is shown.
TEST_F(HandshakeTest, TestDataRefusesAnUnknownBandSilently) {
    Connect({});
    EXPECT_EQ(DecideBand(*session_, TransferKind::TestData, "136"), BandDecision::Accept);
    EXPECT_EQ(DecideBand(*session_, TransferKind::TestData, ""), BandDecision::Refuse);
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(control_->PortOpen());
}

// Neither frame waits for an answer: both "R:" lines are empty, and the whole call stays under 250
// ms on the fake clock.
TEST_F(HandshakeTest, EndTransferSendsAckAndEndWithoutWaitingThenCloses) {
    Connect({});
    const auto start = clock_.Now();
    EndTransfer(*session_);
    EXPECT_LT(clock_.Now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(control_->sentFrames, (std::vector<std::string>{"06", "45"}));
    EXPECT_EQ(log_.text(), "S:06\r\nR:\r\nS:45\r\nR:\r\n");
    EXPECT_FALSE(control_->PortOpen());
}

// Port set-up.
TEST(PortNamesTest, NumberOfAName) {
    // The number after "com" is read regardless of letter case; a missing number or a non-digit
    // gives 0.
    const struct {
        const char* name;
        int number;
    } cases[] = {{"com1", 1}, {"com16", 16}, {"COM3", 3}, {"com", 0}, {"", 0}, {"co", 0}, {"comx", 0}};
    for (const auto& c : cases) EXPECT_EQ(PortNumber(c.name), c.number) << c.name;
}

// On POSIX comN is /dev/ttyS(N-1) up to com16; Windows numbers its ports up to COM256 and
// names those above COM9 "\\.\COMn" in its device form. Section "ports" overrides both.
TEST(PortNamesTest, DeviceOfANameFollowsThePortsSectionAndTheSystemsConvention) {
    ProgramDirFixture dir("port-names");
    // The section header and the key use different letter case from the names looked up, and
    // spaces surround "=". The cases show that "com3" and "COM3" both find /dev/ttyUSB0.
    dir.WriteSettings("[computer]\ncom=com3\n[Ports]\nCOM3 = /dev/ttyUSB0\ncom4=COM12\n");
    AppState state;
    state.ProgramDir = dir.path();
    // The convention is passed explicitly, so both conventions are checked on any host.
    constexpr PortConvention posix = PortConvention::Posix, windows = PortConvention::Windows;
    const struct {
        PortConvention convention;
        const char* name;
        const char* device;
    } cases[] = {
        {posix, "com3", "/dev/ttyUSB0"}, {posix, "COM3", "/dev/ttyUSB0"}, {posix, "com1", "/dev/ttyS0"},
        {posix, "com16", "/dev/ttyS15"}, {posix, "/dev/pts/7", "/dev/pts/7"}, {posix, "com17", ""},
        {posix, "com0", ""}, {posix, "", ""}, {posix, "lpt1", ""}, {posix, "com01", ""},
        {posix, "\\\\.\\COM10", ""},
        {windows, "com4", "COM12"}, {windows, "com1", "COM1"}, {windows, "COM17", "COM17"},
        {windows, "com256", "COM256"}, {windows, "com257", ""}, {windows, "\\\\.\\COM10", "\\\\.\\COM10"},
        {windows, "/dev/ttyUSB0", ""}, {windows, "com0", ""}, {windows, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PortDevice(state, c.name, c.convention), c.device) << c.name;
}

// Input nobody asked for is dropped before a frame goes out or skipped in front of the reply
// awaited, and shown in the log.
TEST_F(LinkExchangeTest, InputNobodyAskedForIsDroppedAndLogged) {
    // Each case still succeeds. The stray bytes are logged as "D:" lines: before "S:" when they
    // were waiting, between "S:" and "R:" when they came in front of the reply, and after "R:"
    // when they were surplus.
    const struct {
        const char* name;
        std::string answer;  // to "06"
        std::string waiting;  // before the frame is sent
        std::string log;
    } cases[] = {
        {"late answer waiting", "06", "5137", "D:5137\r\nS:06\r\nR:06\r\n"},
        {"surplus of the reply", "0657", "", "S:06\r\nR:06\r\nD:57\r\n"},
        {"stray byte in front of the reply", "5706", "", "S:06\r\nD:57\r\nR:06\r\n"},
    };
    for (const auto& c : cases) {
        Connect({{"06", c.answer}});
        // Hex("") injects nothing in the last two cases.
        control_->Inject(Hex(c.waiting));
        // log_ survives Connect, so it is cleared so that only this case's lines are compared.
        log_.Clear();
        EXPECT_TRUE(Transact(*session_, "06", 1, 100, "06").ok) << c.name;
        EXPECT_EQ(log_.text(), c.log) << c.name;
    }
}

TEST_F(LinkExchangeTest, ABlockReadTakesOnlyTheBlockAskedFor) {
    const std::string block = "57013008" "0102030405060708";
    const struct {
        const char* name;
        std::vector<std::string> answers;  // to the successive requests
        bool ok;
        size_t sent;
    } cases[] = {
        {"stray byte in front", {"57" + block, block}, true, 1},
        {"late acknowledge and stray byte in front", {"0657" + block, block}, true, 1},
        {"more than a stray byte in front", {"065757" + block, block}, true, 2},
        {"another block", {"57013808" "0102030405060708", "57013808" "0102030405060708", block}, true, 3},
        {"never the block", std::vector<std::string>(3, "57013808" "0102030405060708"), false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t request = 0;
        // Answers are handed out in order, one per request, and an empty answer follows once they
        // run out. The captures are by reference, and request and c live through this iteration.
        control_ = std::make_unique<InProcessControl>(
            [&](const ByteArray&) { return Hex(request < c.answers.size() ? c.answers[request++] : ""); }, clock_);
        control_->SetCommPort(kFakeDevice);
        control_->SetPortOpen(true);
        session_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, boxes_, log_});
        // boxes_ survives the rebuild, so boxes from earlier cases are removed.
        boxes_.shown.clear();
        const TransactResult result = TransactBlockRead(*session_, 0x0130, 100);
        EXPECT_EQ(result.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(result.reply, block);
        }
        // Every request is the same frame, so the number of frames sent is the number of attempts.
        EXPECT_EQ(control_->sentFrames, std::vector<std::string>(c.sent, "52013008"));
        const std::vector<std::string> failed = {"Communication failed."};
        EXPECT_EQ(boxes_.texts(), c.ok ? std::vector<std::string>{} : failed);
        EXPECT_EQ(control_->PortOpen(), c.ok);
    }
}

TEST_F(LinkExchangeTest, AHungUpLineEndsTheExchangeAtOnceWithItsOwnMessage) {
    InProcessControl* control = nullptr;
    // The lambda captures control by reference, so it can be set after construction and still be
    // seen when the first frame arrives.
    control_ = std::make_unique<InProcessControl>(
        [&control](const ByteArray&) {
            control->HangUp();
            return ByteArray{};
        },
        clock_);
    control = control_.get();
    control_->SetCommPort(kFakeDevice);
    control_->SetPortOpen(true);
    session_ = std::make_unique<LinkSession>(LinkSession{*control_, state_, boxes_, log_});
    const auto start = clock_.Now();
    const TransactResult result = Transact(*session_, "06", 1, 300, "06");
    // A hang-up ends the call before its 300 ms limit, with no retries: one frame is sent, hungUp
    // is set, and the box shows the line-lost text.
    EXPECT_LT(clock_.Now() - start, std::chrono::milliseconds(100));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.hungUp);
    EXPECT_EQ(control_->sentFrames.size(), 1u);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, testing::LinkEnglish(kMsgLineLost));
    EXPECT_EQ(boxes_.shown[0].caption, std::optional<std::string>("nvc11"));
    EXPECT_FALSE(control_->PortOpen());
}

TEST(LinkSetupTest, ConfigureSetsTheLineAndOptionallyTheModemLines) {
    ProgramDirFixture dir("configure");
    AppState state;
    state.ProgramDir = dir.path();
    state.PortName = "com2";
    for (ModemLines lines : {ModemLines::Leave, ModemLines::Raise}) {
        // A null responder and no clock are passed; ConfigureLink here exchanges no frames.
        InProcessControl control(nullptr);
        // For both choices the port "com2" resolves to DefaultPortDevice(2) at 9600,n,8,1. RTS and
        // DTR are raised only with Raise.
        ConfigureLink(control, state, lines);
        EXPECT_EQ(control.CommPort(), DefaultPortDevice(2));
        EXPECT_EQ(control.settings(), "9600,n,8,1");
        EXPECT_EQ(control.rts(), lines == ModemLines::Raise);
        EXPECT_EQ(control.dtr(), lines == ModemLines::Raise);
    }
}

TEST(LinkSetupTest, OpenWaitsOnceAndLeavesAnOpenPortAlone) {
    sim::FakeClock clock;
    InProcessControl control(nullptr, clock);
    control.SetCommPort(kFakeDevice);
    auto start = clock.Now();
    // The first open waits kOpenSettleMs. The second call sees the port already open, so it
    // neither waits nor opens again.
    OpenLink(control);
    EXPECT_GE(clock.Now() - start, std::chrono::milliseconds(kOpenSettleMs));
    start = clock.Now();
    OpenLink(control);
    EXPECT_LT(clock.Now() - start, std::chrono::milliseconds(kOpenSettleMs));
    EXPECT_EQ(control.opens, 1);
    CloseLink(control);
    EXPECT_FALSE(control.PortOpen());
}

TEST(LinkSetupTest, OpeningWithoutAPortRaises) {
    InProcessControl control(nullptr);
    control.SetCommPort("");
    // An empty port name raises SerialError and leaves the port closed.
    EXPECT_THROW(OpenLink(control), SerialError);
    EXPECT_FALSE(control.PortOpen());
}

TEST(LinkSetupTest, DelayWaitsLongerThanAskedOnTheMonotonicClock) {
    // On the real steady clock every delay takes strictly longer than asked, even a delay of 0 ms.
    for (int ms : {0, 1, 40}) {
        const auto start = std::chrono::steady_clock::now();
        Delay(SteadyLinkClock(), ms);
        EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(ms)) << ms;
    }
}

// A fake clock lets the protocol's waits and time-outs pass in full, in no real time.
TEST(LinkSetupTest, WaitsPassOnTheControlsClock) {
    // The settling wait and a 5000 ms time-out both pass in full on the fake clock, while real
    // time stays under one second.
    sim::FakeClock clock;
    InProcessControl control(nullptr, clock);
    control.SetCommPort(kFakeDevice);
    const auto start = std::chrono::steady_clock::now();
    OpenLink(control);
    EXPECT_GT(clock.Elapsed(), std::chrono::milliseconds(kOpenSettleMs));
    const auto opened = clock.Elapsed();
    const ExchangeResult silent = Exchange(control, "02", 1, 5000);
    EXPECT_EQ(silent.code, kExchangeTimeout);
    EXPECT_GE(clock.Elapsed() - opened, std::chrono::milliseconds(5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace nvc

// What keeps a transfer from saving or writing wrong data, over the real pty: replies
// that are not the block asked for, input nobody asked for, a pulled cable, a radio
// that forgets a block, the copy of the radio kept before a write, and a session that
// waits while the user answers a question.
#include <time.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/image/image_messages.h"
#include "serial/qt_worker_thread.h"
#include "transfer_fixture.h"

namespace nvc {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TransferSafetyTest : public TransferE2ETest {
protected:
    // The image a write sends: the radio's own with the channel block changed.
    std::string ImageToWrite() const {
        std::string image = radioImage_;
        for (int a = 0x0010; a < 0x0110; ++a) image = ReplaceField(image, 2 * a, 2, "5A");
        return image;
    }

    size_t CountStarting(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&prefix](const std::string& line) {
            return line.rfind(prefix, 0) == 0;
        }));
    }

    // Index of the first log line starting with `prefix`, or the number of lines.
    size_t FirstStarting(const std::string& prefix) const {
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].rfind(prefix, 0) == 0) return i;
        return lines_.size();
    }
};

// At the speed of the wire a stray byte after an acknowledge, or an acknowledge that comes
// after its time-out, shifts the next reply; the shifted reply is no block and is tried again.
// The line runs at 9600 bit/s around the fault (two blocks on either side), at pty speed elsewhere.
TEST_F(TransferSafetyTest, StrayAndLateBytesAtLineSpeedStillReadTheExactImage) {
    const struct {
        const char* name;
        std::vector<std::string> radioOptions;
    } cases[] = {
        {"stray byte after an acknowledge", {"--pace", "0120-0140", "--stray-byte", "0130"}},
        {"late acknowledges", {"--pace", "0000-0018", "--late-ack", "420:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        StartRadio(c.radioOptions);
        state_.CurrentImage.clear();
        const ReadResult read = ReadAndAdopt();
        ASSERT_TRUE(read.result.ok()) << read.result.message;
        EXPECT_EQ(*read.image, radioImage_);
        EXPECT_TRUE(boxes_.shown.empty());
        // The trace shows what was dropped.
        EXPECT_GE(CountStarting("D:"), 1u);
        radio_.Stop();
    }
}

// A transfer refused after the identification leaves the radio's answer to the next
// wake-up waiting; it is dropped before the programming entry instead of being taken for
// its reply. Twenty rounds, five on each of four radios at once: the protocol's own waits
// (the port settling after it opens, the pause after the wake-up) pass side by side.
TEST_F(TransferSafetyTest, EveryReadAfterARefusedWriteCompletes) {
    constexpr int kRadios = 4;
    constexpr int kRounds = 5;
    std::vector<std::unique_ptr<sim::RadioProcess>> radios;
    ASSERT_GE(SaveParameterFile(File("radio.dat"), radioImage_), 0);
    for (int i = 0; i < kRadios; ++i) {
        radios.push_back(std::make_unique<sim::RadioProcess>());
        ASSERT_EQ(radios.back()->Start(kRadioProgram, {"--memory", File("radio.dat"), "--edition", state_.EditionKey}),
                  "");
    }
    const std::string image = ImageToWrite();
    std::atomic<int> completed{0};
    std::vector<std::vector<std::string>> shown(kRadios);
    std::vector<std::unique_ptr<WorkerThread>> workers;
    for (int i = 0; i < kRadios; ++i) {
        // A serial port object lives on the thread that uses it.
        workers.push_back(QtThreads()([&, i] {
            AppState state = state_;
            state.PortName = radios[static_cast<size_t>(i)]->device();
            QtSerialControl control;
            ConfigureLink(control, state, ModemLines::Raise);
            RecordingBoxes boxes;
            FrameLog log;
            LinkSession session{control, state, boxes, log};
            for (int round = 0; round < kRounds; ++round) {
                boxes.answers = {Answer::No};
                const WriteResult refused = WriteRadio(session, image, "400");
                EXPECT_EQ(refused.status, TransferStatus::Declined);
                const ReadResult read = ReadRadio(session);
                if (read.result.ok() && read.image == radioImage_) ++completed;
            }
            shown[static_cast<size_t>(i)] = boxes.texts();
        }));
    }
    for (auto& worker : workers) worker->Join();
    EXPECT_EQ(completed, kRadios * kRounds);
    for (const auto& texts : shown)
        EXPECT_EQ(texts, std::vector<std::string>(kRounds, LoadMessage(state_, kMsgBandDiffers)));
}

// A pulled cable ends the transfer as soon as the line hangs up: one attempt, no busy
// waiting on a dead port, the port closed, nothing kept.
TEST_F(TransferSafetyTest, APulledCableEndsTheTransferAtOnce) {
    const struct {
        const char* name;
        TransferKind kind;
        const char* lastFrame;
    } cases[] = {
        {"mid-read", TransferKind::Read, "52020008"},
        {"mid-write", TransferKind::Write, "57020008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        boxes_.shown.clear();
        StartRadio({"--hang-up", "0200"});
        const std::string imageBefore = state_.CurrentImage;
        std::optional<Clock::time_point> cutAt;
        double cpuAtCut = 0;
        log_.SetLineSink([&](const std::string& line) {
            lines_.push_back(line);
            if (line.rfind(std::string("S:") + c.lastFrame, 0) == 0 && !cutAt) {
                cutAt = Clock::now();
                cpuAtCut = ThreadCpuSeconds();
            }
        });
        TransferResult result;
        if (c.kind == TransferKind::Read) {
            const ReadResult read = ReadAndAdopt();
            EXPECT_FALSE(read.image);
            result = read.result;
        } else {
            result = WriteRadio(Session(), ImageToWrite(), state_.CurrentBandKey);
        }
        const auto ended = Clock::now();
        ASSERT_TRUE(cutAt);
        // Ends at once instead of waiting out (and spinning through) the three reply
        // time-outs; the bounds leave room for a slow, instrumented build.
        EXPECT_LT(ended - *cutAt, 1000ms);
        EXPECT_LT(ThreadCpuSeconds() - cpuAtCut, 0.25);
        EXPECT_EQ(result.status, TransferStatus::Failed);
        EXPECT_EQ(result.text, testing::LinkEnglish(kMsgLineLost));
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{testing::LinkEnglish(kMsgLineLost)});
        EXPECT_EQ(CountSent(c.lastFrame + (c.kind == TransferKind::Write ? ImageToWrite().substr(0x400, 16) : "")),
                  1u);
        EXPECT_FALSE(control_.PortOpen());
        EXPECT_EQ(state_.CurrentImage, imageBefore);
        radio_.Stop();
    }
    // The same control works again once a radio is back on the line.
    lines_.clear();
    boxes_.shown.clear();
    StartRadio();
    EXPECT_TRUE(ReadAndAdopt().result.ok());
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(TransferSafetyTest, VerifiedWriteReadsTheWrittenRangeBackInTheSameSession) {
    StartRadio();
    const std::string image = ImageToWrite();
    const WriteResult result = WriteRadio(Session(), image, state_.CurrentBandKey, {.verify = true});
    ASSERT_TRUE(result.ok()) << result.message << result.text;
    EXPECT_TRUE(result.verified);
    EXPECT_EQ(result.radioBandKey, "450");
    EXPECT_TRUE(boxes_.shown.empty());
    // The read-back follows the last block and ends at 03D0, before the closing frames.
    const size_t lastWrite = FirstStarting("S:5703D008");
    ASSERT_LT(lastWrite, lines_.size());
    EXPECT_EQ(lines_[lastWrite + 2], "S:52000008");
    EXPECT_EQ(CountStarting("S:52"), 123u);
    const std::vector<std::string> end(lines_.end() - 8, lines_.end());
    EXPECT_EQ(end, (std::vector<std::string>{"S:5203D008", "R:5703D008" + image.substr(2 * 0x03D0, 16), "S:06",
                                             "R:06", "S:06", "R:", "S:45", "R:"}));
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), image.substr(0, 2 * 0x03D8));
}

TEST_F(TransferSafetyTest, VerificationCatchesABlockTheRadioAcknowledgedButDidNotStore) {
    StartRadio({"--forget-write", "0030"});
    const std::string image = ImageToWrite();
    const WriteResult result = WriteRadio(Session(), image, state_.CurrentBandKey, {.verify = true});
    EXPECT_EQ(result.status, TransferStatus::Failed);
    EXPECT_FALSE(result.verified);
    ASSERT_EQ(result.differences.size(), 1u);
    EXPECT_EQ(result.differences[0].Describe(EnglishLookup({kImageTexts})), "channel 3 (0030-003F): 0030-0037");
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, testing::LinkEnglish(kMsgVerifyFailed, "channel 3"));
    EXPECT_EQ(CountStarting("V:channel 3 (0030-003F): 0030-0037"), 1u);
    EXPECT_FALSE(control_.PortOpen());
    EXPECT_EQ(RadioMemoryAfterwards().substr(2 * 0x0030, 16), radioImage_.substr(2 * 0x0030, 16));
}

TEST_F(TransferSafetyTest, BackupHoldsTheRadioAsItWasBeforeAnyBlockIsWritten) {
    StartRadio();
    const std::string folder = File("backups");
    const std::string image = ImageToWrite();
    const WriteResult result =
        WriteRadio(Session(), image, state_.CurrentBandKey, {.verify = true, .backupFolder = folder});
    ASSERT_TRUE(result.ok()) << result.message << result.text;
    ASSERT_TRUE(result.backupPath);
    EXPECT_EQ(std::filesystem::path(*result.backupPath).parent_path(), std::filesystem::path(folder));
    EXPECT_EQ(std::filesystem::path(*result.backupPath).filename().string().rfind("UHF-450-470MHz-", 0), 0u);
    const LoadResult backup = LoadParameterFile(state_, *result.backupPath);
    ASSERT_TRUE(backup.ok);
    EXPECT_EQ(backup.image, radioImage_);
    // The whole memory is read before the first block is written.
    EXPECT_EQ(CountStarting("S:52"), 128u + 123u);
    EXPECT_LT(FirstStarting("S:5203F808"), FirstStarting("S:57"));
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), image.substr(0, 2 * 0x03D8));
}

TEST_F(TransferSafetyTest, ABackupThatCannotBeMadeStopsTheWriteBeforeAnyBlock) {
    const struct {
        const char* name;
        std::vector<std::string> radioOptions;
        bool folderTaken;
        int message;
    } cases[] = {
        {"backup read fails", {"--ignore", "0130:3"}, false, kMsgLinkFailed},
        {"backup cannot be saved", {}, true, 0},
    };
    // The failed backup read is waited out three times.
    timeouts_ = testing::kQuickTimeouts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        boxes_.shown.clear();
        StartRadio(c.radioOptions);
        const std::string folder = File("taken");
        if (c.folderTaken) std::ofstream(folder) << "a file where the folder should be";
        const WriteResult result = WriteRadio(Session(), ImageToWrite(), state_.CurrentBandKey,
                                              {.backupFolder = folder + (c.folderTaken ? "/backups" : "")});
        EXPECT_EQ(result.status, TransferStatus::Failed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.backupPath);
        ASSERT_EQ(boxes_.shown.size(), 1u);
        if (c.folderTaken) {
            EXPECT_EQ(boxes_.shown[0].text.rfind("The copy of the radio could not be kept (", 0), 0u);
        }
        EXPECT_EQ(CountStarting("S:57"), 0u);
        EXPECT_FALSE(control_.PortOpen());
        EXPECT_EQ(RadioMemoryAfterwards(), radioImage_);
        std::filesystem::remove_all(folder);
    }
}

// A window's Stop button runs on another thread than the transfer: the request is seen
// between frames, the radio's session is ended and the port closed, and the result says
// how far the write got; the radio holds exactly the acknowledged blocks.
TEST_F(TransferSafetyTest, AStopFromAnotherThreadEndsTheWriteBetweenFrames) {
    StartRadio({"--pace", "--state", File("state")});
    const std::string image = ImageToWrite();
    StopRequest stop;
    LinkSession& session = Session();
    session.stop = &stop;
    std::atomic<int> blocks{0};
    session.onBlock = [&](const BlockReport& report) { blocks = report.position; };
    std::thread stopper([&] {
        while (blocks < 30) std::this_thread::sleep_for(5ms);
        stop.Request();
    });
    const WriteResult result = WriteRadio(session, image, state_.CurrentBandKey);
    stopper.join();
    EXPECT_EQ(result.status, TransferStatus::Stopped);
    EXPECT_EQ(result.radio, RadioContents::PartlyWritten);
    EXPECT_GE(result.blocksWritten, 30);
    EXPECT_LT(result.blocksWritten, kWriteBlocks);
    EXPECT_EQ(CountStarting("S:57"), static_cast<size_t>(result.blocksWritten));
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(control_.PortOpen());
    // The closing frames await no answer: give the radio the moment it takes to handle them.
    const auto giveUp = Clock::now() + 2s;
    while (ReadFile(File("state")).find("mode=idle") == std::string::npos && Clock::now() < giveUp)
        std::this_thread::sleep_for(10ms);
    EXPECT_NE(ReadFile(File("state")).find("mode=idle"), std::string::npos);
    const size_t digits = 16u * static_cast<size_t>(result.blocksWritten);
    const std::string memory = RadioMemoryAfterwards();
    EXPECT_EQ(memory.substr(0, digits), image.substr(0, digits));
    EXPECT_EQ(memory.substr(digits), radioImage_.substr(digits));
}

// Message boxes that take their time: a user reading the band question.
class SlowBoxes : public MessageBoxes {
public:
    Answer Show(const MessageRequest&) override {
        std::this_thread::sleep_for(2500ms);
        return Answer::Yes;
    }
};

TEST_F(TransferSafetyTest, TheRadioWaitsWhileTheBandQuestionIsAnswered) {
    StartRadio();
    SlowBoxes slow;
    LinkSession session{control_, state_, slow, log_};
    const std::string image = ImageToWrite();
    const WriteResult result = WriteRadio(session, image, "400");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), image.substr(0, 2 * 0x03D8));
}

}  // namespace
}  // namespace nvc

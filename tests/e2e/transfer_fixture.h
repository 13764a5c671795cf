#pragma once
// Transfers between the QSerialPort control and nvc11-radio running on a real
// pseudo-terminal: a program directory, the radio started from a known image with
// the options of a test, and the frame log of the transfer as lines.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "../core/link_test_support.h"
#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/app/settings_store.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"
#include "core/link/transfers.h"
#include "serial/qt_serial_control.h"
#include "sim/radio_process.h"

namespace nvc {

using testing::ProgramDirFixture;
using testing::RecordingBoxes;

inline const std::string kRadioProgram = std::string(NVC_BIN_DIR) + "/nvc11-radio";

inline void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "e2e_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class TransferE2ETest : public ::testing::Test {
protected:
    TransferE2ETest() : dir_("e2e-transfer") {
        EnsureApplication();
        state_.ProgramDir = dir_.path();
        UseEdition("q-ax1");
        log_.SetLineSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~TransferE2ETest() override { radio_.Stop(); }

    void UseEdition(const std::string& edition) {
        state_.EditionKey = edition;
        BuildDefaultImage(state_, radioImage_);
        ApplyBand(state_, radioImage_, "450");
        // Recognisable bytes in the part only a read and the test data transfer reach.
        for (int a = 0x03D8; a < 0x0400; ++a)
            radioImage_ = ReplaceField(radioImage_, 2 * a, 2, ToHexField(a & 0xFF, 1));
        state_.CurrentImage = radioImage_;
        DetectBand(state_, state_.CurrentImage);
    }

    std::string File(const std::string& name) const { return dir_.path() + "/" + name; }

    // Starts nvc11-radio from radioImage_, saving its memory on exit, and points the control at it.
    void StartRadio(std::vector<std::string> options = {}) {
        ASSERT_GE(SaveParameterFile(File("radio.dat"), radioImage_), 0);
        std::vector<std::string> args = {"--memory",        File("radio.dat"), "--save",
                                         File("saved.dat"), "--edition",       state_.EditionKey};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(radio_.Start(kRadioProgram, args), "");
        state_.PortName = radio_.device();
        ConfigureLink(control_, state_, ModemLines::Raise);
    }

    // Stops the radio and returns the memory it saved.
    std::string RadioMemoryAfterwards() {
        radio_.Stop();
        const LoadResult saved = LoadParameterFile(state_, File("saved.dat"));
        return saved.ok ? saved.image : std::string();
    }

    LinkSession& Session() {
        session_ = std::make_unique<LinkSession>(LinkSession{control_, state_, boxes_, log_});
        session_->timeouts = timeouts_;
        return *session_;
    }

    // What a read window does with a read: adopt the image only when it is complete.
    ReadResult ReadAndAdopt() {
        ReadResult read = ReadRadio(Session());
        if (read.image) AdoptReadImage(state_, *read.image);
        return read;
    }

    size_t CountSent(const std::string& frame) const {
        return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), "S:" + frame));
    }

    std::vector<std::string> HandshakeLines() const {
        const std::string id = "R:" + lines_.at(5).substr(2);
        return {"S:02", "R:", "S:41207D7026139F", "R:06", "S:02", id, "S:06", "R:06"};
    }

    ProgramDirFixture dir_;
    AppState state_;
    std::string radioImage_;
    sim::RadioProcess radio_;
    QtSerialControl control_;
    RecordingBoxes boxes_;
    FrameLog log_;
    std::vector<std::string> lines_;
    std::unique_ptr<LinkSession> session_;
    // The protocol's, unless a test that waits time-outs out on purpose takes quicker ones.
    LinkTimeouts timeouts_;
};

}  // namespace nvc

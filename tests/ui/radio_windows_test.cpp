// The windows that talk to the radio, driven through their widgets: against nvc11-radio
// on a real pseudo-terminal the read, write and batch write windows, the dry run, the
// port form and the link test; their failures against a virtual radio in this process
// on a fake clock, so that no time-out is waited out.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <sstream>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/alignment/title.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"
#include "core/image/parameter_file.h"
#include "core/image/radio_settings.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/radio_memory_file.h"
#include "core/link/link_messages.h"
#include "core/link/transfer_report.h"
#include "core/link/transfers.h"
#include "core/link/radio_backup.h"
#include "sim/radio_process.h"
#include "ui/app/command_ids.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui/link/batch_write_dialog.h"
#include "ui/link/compare_dialog.h"
#include "ui/link/link_test_dialog.h"
#include "ui/link/port_form.h"
#include "ui/link/read_dialog.h"
#include "ui/link/write_dialog.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// The window's own text of a message: a port failure adds the device and the reason below it.
std::string FirstParagraph(const std::string& text) { return text.substr(0, text.find("\n\n")); }

const std::string kRadioProgram = std::string(NVC_BIN_DIR) + "/nvc11-radio";

std::vector<std::string> LogLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool HasLineStarting(const std::string& log, const std::string& prefix) {
    for (const std::string& line : LogLines(log))
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

class RadioWindowsTest : public UiTest {
protected:
    ~RadioWindowsTest() override { StopRadio(); }

    // The image the virtual radio starts from: the edition's default image with a
    // recognisable function byte and test data, so that a read visibly changes things.
    static std::string RadioImage() {
        AppState defaults;
        std::string image;
        BuildDefaultImage(defaults, image);
        WriteFunctionSettings(image, {.beep = !ReadFunctionSettings(image).beep, .powerSave = true});
        for (int a = 0x03E8; a < 0x0400; ++a) image = ReplaceField(image, 2 * a, 2, ToHexField(a & 0xFF, 1));
        return image;
    }

    // Starts nvc11-radio from `image`, saving its memory on exit.
    void StartRadio(const std::string& image, std::vector<std::string> options = {}) {
        ASSERT_GE(SaveParameterFile(Path("radio.dat").toStdString(), image), 0);
        std::vector<std::string> args = {"--memory", Path("radio.dat").toStdString(), "--save",
                                         Path("saved.dat").toStdString()};
        args.insert(args.end(), options.begin(), options.end());
        radio_ = std::make_unique<sim::RadioProcess>();
        ASSERT_EQ(radio_->Start(kRadioProgram, args), "");
    }

    void StopRadio() {
        if (radio_) radio_->Stop();
    }
    // The device of the running radio, or a path where no device is.
    std::string RadioDevice() const { return radio_ ? radio_->device() : "/nonexistent/tty"; }

    // Starts the program with com1 pointing at the radio (or at nothing when no radio
    // runs) and the given auto-close setting.
    void StartProgram(bool autoClose, const std::string& port = "com1") {
        const std::string ini = "[computer]\ncom=" + port + "\n[option]\nauto_close_rw_window=" +
                                (autoClose ? "yes" : "no") + "\n[ports]\ncom1=" + RadioDevice() + "\n";
        WriteFile("system.ini", QByteArray::fromStdString(ini));
        Start();
    }

    std::string RadioMemoryAfterwards() {
        if (inProcessRadio_) return sim::ImageFromMemory(inProcessRadio_->memory());
        StopRadio();
        const LoadResult saved = LoadParameterFile(state, Path("saved.dat").toStdString());
        return saved.ok ? saved.image : std::string();
    }

    // From now on every window's port leads to a virtual radio in this process, whose
    // waits pass on a fake clock; with no radio started there the port cannot be opened.
    void UseInProcessRadios() {
        serialControls = [this]() -> std::unique_ptr<SerialControl> {
            auto control = std::make_unique<sim::InProcessControl>(
                inProcessRadio_ ? sim::RadioResponder(*inProcessRadio_) : nullptr, clock_);
            control->failOpen = !inProcessRadio_;
            return control;
        };
    }
    void StartInProcessRadio(const std::string& image, sim::RadioOptions options) {
        sim::Memory memory{};
        ASSERT_TRUE(sim::MemoryFromImage(image, memory));
        inProcessRadio_ = std::make_unique<sim::VirtualRadio>(options, memory);
    }

    std::string LastMessage() const {
        return messages.shown.empty() ? std::string() : messages.shown.back().text;
    }

    std::unique_ptr<sim::RadioProcess> radio_;
    std::unique_ptr<sim::VirtualRadio> inProcessRadio_;
    sim::FakeClock clock_;
};

// Read through the menu command, edit a radio-wide setting on the main form, write it
// back through the menu command: the radio's memory holds the change.
TEST_F(RadioWindowsTest, ReadEditWriteThroughTheMenusReachesTheRadio) {
    const std::string radioImage = RadioImage();
    StartRadio(radioImage);
    StartProgram(/*autoClose=*/true);
    state.CurrentFilePath = "old.dat";

    bool readWindowClosedItself = false;
    WhenModal([&](QWidget* modal) {
        auto* window = qobject_cast<CReadRadioDlg*>(modal);
        ASSERT_NE(window, nullptr);
        window->StartButton()->click();
        readWindowClosedItself = !window->isVisible();
        if (window->isVisible()) window->done(0);
    });
    Frame().OnCommand(cmd::kRead);
    ASSERT_TRUE(messages.shown.empty()) << LastMessage();
    EXPECT_TRUE(readWindowClosedItself);

    EXPECT_EQ(state.CurrentImage, radioImage);
    EXPECT_EQ(state.SavedImage, radioImage);
    EXPECT_TRUE(state.ReadFromRadio);
    EXPECT_TRUE(state.CurrentFilePath.empty());
    EXPECT_EQ(TitleAfterFileName(Frame()), TitleText(state));
    auto* beep = Find<QCheckBox>("beep_check");
    ASSERT_NE(beep, nullptr);
    const bool radioBeep = ReadFunctionSettings(radioImage).beep;
    EXPECT_EQ(beep->isChecked(), radioBeep);

    beep->click();
    ASSERT_EQ(ReadFunctionSettings(state.CurrentImage).beep, !radioBeep);
    WhenModal([&](QWidget* modal) {
        auto* window = qobject_cast<CWriteRadioDlg*>(modal);
        ASSERT_NE(window, nullptr);
        window->StartButton()->click();
        if (window->isVisible()) window->done(0);
    });
    Frame().OnCommand(cmd::kWrite);
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();

    const std::string written = RadioMemoryAfterwards();
    ASSERT_EQ(written.size(), 2048u);
    EXPECT_EQ(ReadFunctionSettings(written).beep, !radioBeep);
    EXPECT_EQ(written.substr(0, 2 * 0x03D8), state.CurrentImage.substr(0, 2 * 0x03D8));
    // The test data lie beyond the write's reach.
    EXPECT_EQ(written.substr(2 * 0x03D8), radioImage.substr(2 * 0x03D8));
    EXPECT_EQ(ReadSetting(state, "option", "auto_close_rw_window"), "yes");
}

// The write window offers the compare window first: it reads the radio and lists what the
// write would change, without touching the image or the radio.
TEST_F(RadioWindowsTest, WriteWindowComparesWithTheRadioBeforeWriting) {
    const std::string radioImage = RadioImage();
    StartRadio(radioImage);
    StartProgram(/*autoClose=*/false);
    state.CurrentImage = state.SavedImage = radioImage;
    Frame().MainForm()->DecodeImage();
    Find<QCheckBox>("beep_check")->click();
    const std::string edited = state.CurrentImage;
    ASSERT_NE(edited, radioImage);

    std::vector<std::string> differences;
    bool sawCompare = false;
    WhenModal([&](QWidget* modal) {
        auto* window = qobject_cast<CWriteRadioDlg*>(modal);
        ASSERT_NE(window, nullptr);
        WhenModal([&](QWidget* inner) {
            auto* compare = qobject_cast<CCompareRadioDlg*>(inner);
            ASSERT_NE(compare, nullptr);
            sawCompare = true;
            compare->StartButton()->click();
            differences = compare->Differences();
            if (compare->isVisible()) compare->done(0);
        });
        window->CompareButton()->click();
        window->done(0);
    });
    Frame().OnCommand(cmd::kWrite);
    ASSERT_TRUE(sawCompare);
    EXPECT_FALSE(differences.empty());
    EXPECT_EQ(state.CurrentImage, edited);
    EXPECT_EQ(RadioMemoryAfterwards(), radioImage);
}

using sim::ProtocolStep;

struct ReadFault {
    const char* name;
    sim::RadioOptions radioOptions;
    std::function<void(std::string&)> changeRadioImage;
    bool radioPresent;
    int message;
    bool portLeftOpen;
};

// Every failing read leaves the current image and the file state as they were, shows
// its message, and keeps the window open despite the auto-close setting.
TEST_F(RadioWindowsTest, FailedReadsLeaveTheImageAsItWas) {
    const ReadFault faults[] = {
        {"port missing", {}, nullptr, false, 3012, false},
        {"silent radio", {.silent = true}, nullptr, true, 3009, false},
        {"unknown identification", {.unknownIdentification = true}, nullptr, true, 3006, false},
        {"identification unanswered", {.ignoreStep = ProtocolStep::Identify, .ignoreStepCount = 3}, nullptr, true,
         3009, false},
        {"identification acknowledge unanswered",
         {.ignoreStep = ProtocolStep::IdentifyAck, .ignoreStepCount = 3},
         nullptr,
         true,
         3009,
         false},
        {"block request unanswered", {.ignoreRequestsForAddress = 0x0130, .ignoreCount = 3}, nullptr, true, 3009,
         false},
        {"block acknowledge unanswered", {.ignoreStep = ProtocolStep::BlockAck, .ignoreStepCount = 3}, nullptr,
         true, 3009, false},
        {"frequency outside the PMR446 channels",
         {},
         [](std::string& image) { image = ReplaceField(image, 2 * 0x0010, 8, "00000045"); },
         true,
         3021,
         true},
    };
    UseInProcessRadios();
    for (const ReadFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        if (fault.message == 3021 && std::string(kBuiltEditionKey) != "nvc446") continue;
        std::string radioImage = RadioImage();
        if (fault.changeRadioImage) fault.changeRadioImage(radioImage);
        inProcessRadio_.reset();
        if (fault.radioPresent) StartInProcessRadio(radioImage, fault.radioOptions);
        if (!app_) StartProgram(/*autoClose=*/true);
        state.PortName = "com1";
        state.CurrentFilePath = "kept.dat";
        state.ReadFromRadio = false;
        const std::string before = state.CurrentImage;
        const std::string title = TitleAfterFileName(Frame());
        messages.shown.clear();

        CReadRadioDlg window(Frame(), &Frame());
        window.show();
        window.StartButton()->click();

        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(FirstParagraph(LastMessage()), Msg(fault.message));
        // The result line: not read, why, and that the current data are as they were.
        const std::string outcome = window.Outcome()->text().toStdString();
        const std::string notRead = Msg(8509);
        EXPECT_EQ(outcome.rfind(notRead.substr(0, notRead.find("%1")), 0), 0u) << outcome;
        EXPECT_NE(outcome.find(FirstParagraph(Msg(fault.message))), std::string::npos) << outcome;
        EXPECT_NE(outcome.find(notRead.substr(notRead.find("%1") + 2)), std::string::npos) << outcome;
        EXPECT_EQ(state.CurrentImage, before);
        EXPECT_EQ(state.SavedImage, before);
        EXPECT_FALSE(state.ReadFromRadio);
        EXPECT_EQ(state.CurrentFilePath, "kept.dat");
        EXPECT_EQ(TitleAfterFileName(Frame()), title);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.StartButton()->isEnabled());
        EXPECT_EQ(window.Control().PortOpen(), fault.portLeftOpen);
        if (fault.message == 3021) {
            EXPECT_EQ(window.Progress()->value(), window.Progress()->minimum() - 1);  // reset
        }
        window.done(0);
    }
}

// With no usable port the read says 3012; once a port is chosen the same window reads.
// Without the debug marker the log is hidden but filled; auto-close off keeps it open.
TEST_F(RadioWindowsTest, ReadWithoutPortTellsAndTheWindowStaysUsable) {
    const std::string radioImage = RadioImage();
    StartRadio(radioImage);
    StartProgram(/*autoClose=*/false, /*port=*/"");
    ASSERT_TRUE(state.PortName.empty());

    CReadRadioDlg window(Frame(), &Frame());
    window.show();
    // The bar and the buttons, and below them the result line.
    EXPECT_EQ(window.height(), kCompactHeight + window.Outcome()->sizeHint().height() + window.layout()->spacing());
    EXPECT_FALSE(window.LogBox()->isVisible());
    EXPECT_FALSE(window.AutoClose()->isChecked());
    window.StartButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(LastMessage(), Msg(3012) + "\n\n" + Msg(8053));  // no device for the port
    EXPECT_TRUE(window.StartButton()->isEnabled());

    state.PortName = "com1";
    window.StartButton()->click();
    EXPECT_EQ(messages.shown.size(), 1u) << LastMessage();
    EXPECT_EQ(state.CurrentImage, radioImage);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Progress()->maximum(), 128);
    EXPECT_EQ(window.Progress()->value(), 128);
    EXPECT_TRUE(HasLineStarting(window.LogBox()->toPlainText().toStdString(), "S:45"));

    window.AutoClose()->setChecked(true);
    window.close();
    EXPECT_EQ(ReadSetting(state, "option", "auto_close_rw_window"), "yes");
}

// Read asks the one unsaved-work question first, from the menu, the toolbar and the key R
// alike; the image and its undo history change only after a complete read.
TEST_F(RadioWindowsTest, ReadAsksAboutUnsavedWorkFirstAndChangesNothingUntilARead) {
    enum class Via { Menu, Toolbar, KeyR };
    enum class Work { None, Edited, ReadNotSaved };
    struct Case {
        const char* name;
        Via via;
        Work work;
        const char* file;  // the image's file, "" for none
        std::deque<Answer> answers;
        std::deque<std::optional<std::string>> saveDialog;
        bool silentRadio;
        int question;  // 0: none; 2004 with the file name, or 2002
        bool windowOpens;
        bool imageRead;
        int lastMessage;  // 0: none after the question
    };
    const std::string missingFolder = Path("missing/radio.dat").toStdString();
    const Case cases[] = {
        {"nothing unsaved", Via::Menu, Work::None, "", {}, {}, false, 0, true, true, 0},
        {"Cancel (and Escape) keep the image", Via::Toolbar, Work::Edited, "edited.dat", {Answer::Cancel}, {},
         false, 2004, false, false, 0},
        {"No reads", Via::KeyR, Work::Edited, "edited.dat", {Answer::No}, {}, false, 2004, true, true, 0},
        {"No, then a failed read keeps the image", Via::Menu, Work::Edited, "", {Answer::No}, {}, true, 2004, true,
         false, 3009},
        {"Yes saves, then reads", Via::Menu, Work::Edited, "edited.dat", {Answer::Yes}, {}, false, 2004, true, true,
         0},
        {"Yes with the save dialog cancelled", Via::Menu, Work::Edited, "", {Answer::Yes}, {std::nullopt}, false,
         2004, false, false, 0},
        {"Yes with a save that fails", Via::Menu, Work::Edited, "", {Answer::Yes}, {missingFolder}, false, 2004,
         false, false, 2014},
        {"data read from the radio and not saved", Via::KeyR, Work::ReadNotSaved, "", {Answer::No}, {}, false, 2002,
         true, true, 0},
    };
    const std::string radioImage = RadioImage();
    UseInProcessRadios();
    StartInProcessRadio(radioImage, {});
    StartProgram(/*autoClose=*/false);
    state.PortName = "com1";
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    bool windowOpened = false;
    // The read window as the command opens it, driven without a modal loop.
    Frame().SetCommandHandler(cmd::kRead, [&] {
        windowOpened = true;
        CReadRadioDlg window(Frame(), &Frame());
        window.show();
        window.StartButton()->click();
        window.done(0);
    });
    const std::string base = state.CurrentImage;
    ASSERT_NE(base, radioImage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inProcessRadio_.reset();
        StartInProcessRadio(radioImage, {.silent = c.silentRadio});
        const std::string file = *c.file ? Path(c.file).toStdString() : "";
        state.CurrentImage = state.SavedImage = base;
        state.ReadFromRadio = false;
        state.CurrentFilePath = file;
        Frame().History().Clear();
        Frame().MainForm()->DecodeImage();
        if (c.work == Work::Edited) {
            auto* squelch = Find<QComboBox>("squelch_list");
            squelch->setCurrentIndex((squelch->currentIndex() + 1) % squelch->count());
        }
        state.ReadFromRadio = c.work == Work::ReadNotSaved;
        const std::string before = state.CurrentImage;
        const int steps = Frame().History().Stack().count();
        ASSERT_EQ(steps, c.work == Work::Edited ? 1 : 0);
        messages.shown.clear();
        messages.answers = c.answers;
        files.paths = c.saveDialog;
        windowOpened = false;

        switch (c.via) {
        case Via::Menu: Frame().Action(cmd::kRead)->trigger(); break;
        case Via::Toolbar: Frame().findChild<QAction*>(QString("toolbar_%1").arg(cmd::kRead))->trigger(); break;
        case Via::KeyR:
            Frame().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
            QTest::keyClick(&Frame(), Qt::Key_R);
            break;
        }

        EXPECT_TRUE(messages.answers.empty()) << "the question was not asked";
        if (c.question) {
            ASSERT_FALSE(messages.shown.empty());
            const std::string name = file.empty() ? Msg(90026) : file;
            EXPECT_EQ(messages.shown[0].text, c.question == 2004 ? name + " " + Msg(2004) : Msg(2002));
            EXPECT_EQ(messages.shown[0].caption, Msg(90006));
            EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNoCancel);
        }
        const size_t expectedBoxes = (c.question ? 1 : 0) + (c.lastMessage ? 1 : 0);
        ASSERT_EQ(messages.shown.size(), expectedBoxes) << LastMessage();
        if (c.lastMessage) {
            EXPECT_EQ(FirstParagraph(LastMessage()), Msg(c.lastMessage));
        }
        EXPECT_EQ(windowOpened, c.windowOpens);
        if (c.imageRead) {
            EXPECT_EQ(state.CurrentImage, radioImage);
            EXPECT_EQ(state.SavedImage, radioImage);
            EXPECT_TRUE(state.ReadFromRadio);
            EXPECT_EQ(Frame().History().Stack().count(), 0);
        } else {
            EXPECT_EQ(state.CurrentImage, before);
            EXPECT_EQ(state.CurrentFilePath, file);
            EXPECT_EQ(Frame().History().Stack().count(), steps);
        }
        // Yes saved the edits where the image belongs before anything was read.
        if (c.answers == std::deque<Answer>{Answer::Yes} && c.imageRead) {
            const LoadResult saved = LoadParameterFile(state, file);
            ASSERT_TRUE(saved.ok);
            EXPECT_EQ(saved.image, before);
        }
    }
}

// A further read in the same window replaces the image that window read: it asks again.
TEST_F(RadioWindowsTest, ASecondReadInTheSameWindowAsksAboutTheFirst) {
    const std::string radioImage = RadioImage();
    UseInProcessRadios();
    StartInProcessRadio(radioImage, {});
    StartProgram(/*autoClose=*/false);
    state.PortName = "com1";
    CReadRadioDlg window(Frame(), &Frame());
    window.show();
    window.StartButton()->click();
    ASSERT_TRUE(messages.shown.empty()) << LastMessage();
    ASSERT_TRUE(state.ReadFromRadio);

    const auto sent = [&window] { return dynamic_cast<sim::InProcessControl&>(window.Control()).sentFrames.size(); };
    messages.answers = {Answer::Cancel};
    const size_t framesBefore = sent();
    window.StartButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(2002));
    EXPECT_EQ(sent(), framesBefore) << "nothing was read";
    EXPECT_TRUE(window.StartButton()->isEnabled());

    messages.answers = {Answer::No};
    window.StartButton()->click();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_GT(sent(), framesBefore);
    EXPECT_EQ(state.CurrentImage, radioImage);
    window.done(0);
}

// A radio of another band: the question defaults to No, and No writes nothing.
TEST_F(RadioWindowsTest, BandQuestionAnsweredNoWritesNoBlock) {
    std::string radioImage = RadioImage();
    AppState defaults;
    DetectBand(defaults, radioImage);
    const std::string otherBand = defaults.CurrentBandKey == "136" ? "450" : "136";
    ApplyBand(defaults, radioImage, otherBand);
    StartRadio(radioImage);
    StartProgram(/*autoClose=*/true);
    ASSERT_NE(state.CurrentBandKey, otherBand);
    messages.answers = {Answer::No};

    CWriteRadioDlg window(Frame(), &Frame());
    window.show();
    window.StartButton()->click();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(3019));
    EXPECT_EQ(messages.shown[0].caption, Msg(90006));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.shown[0].defaultAnswer, Answer::No);
    EXPECT_FALSE(HasLineStarting(window.Log().text(), "S:57"));
    EXPECT_FALSE(window.Control().PortOpen());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(RadioMemoryAfterwards(), radioImage);
}

struct WriteFault {
    const char* name;
    sim::RadioOptions radioOptions;
    std::function<void(std::string&)> changeImage;
    int message;
    bool radioWritten;  // blocks before the failing one reached the radio
};

// Every failing write shows its message, closes the port and keeps the window open
// despite the auto-close setting; the program's image is never touched.
TEST_F(RadioWindowsTest, FailedWritesKeepTheWindowOpen) {
    const WriteFault faults[] = {
        {"silent radio", {.silent = true}, nullptr, 3009, false},
        {"identification unanswered", {.ignoreStep = ProtocolStep::Identify, .ignoreStepCount = 3}, nullptr, 3009,
         false},
        {"identification acknowledge unanswered",
         {.ignoreStep = ProtocolStep::IdentifyAck, .ignoreStepCount = 3},
         nullptr,
         3009,
         false},
        {"block unanswered three times", {.ignoreRequestsForAddress = 0x0100, .ignoreCount = 3}, nullptr, 3009, true},
        {"block refused", {.nakWrites = true}, nullptr, 3013, false},
        // Not a radio memory: the window names the data's file (here none) as the cause.
        {"image too short", {}, [](std::string& image) { image.resize(2 * 0x0300); }, 8034, false},
    };
    UseInProcessRadios();
    for (const WriteFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const std::string radioImage = RadioImage();
        StartInProcessRadio(radioImage, fault.radioOptions);
        if (!app_) StartProgram(/*autoClose=*/true);
        state.PortName = "com1";
        std::string image = ReplaceField(radioImage, 0, 16, "0102030405060708");
        if (fault.changeImage) fault.changeImage(image);
        state.CurrentImage = image;
        DetectBand(state, radioImage);
        messages.shown.clear();

        CWriteRadioDlg window(Frame(), &Frame());
        window.show();
        // Without the copy of the radio the write reaches the block the fault is at.
        window.BackupCheck()->setChecked(false);
        window.StartButton()->click();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(LastMessage(),
                  QString::fromStdString(Msg(fault.message)).arg(QString::fromStdString(Msg(90026))).toStdString());
        // A write that ran says in the window how it ended, and whether the radio is now only
        // partly written; data that are no memory stop first.
        const std::string partly = "\n" + Msg(8204, {"32", "123"});
        if (fault.message != 8034) {
            EXPECT_EQ(window.Outcome()->text().toStdString(), LastMessage() + (fault.radioWritten ? partly : ""));
        }
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.StartButton()->isEnabled());
        EXPECT_FALSE(window.Control().PortOpen());
        EXPECT_EQ(state.CurrentImage, image);
        window.done(0);
        const std::string memory = RadioMemoryAfterwards();
        EXPECT_EQ(memory.substr(0, 16) == "0102030405060708", fault.radioWritten);
    }
}

// The write window verifies and keeps a copy of the radio unless told not to, says how
// the write ended, and remembers the two choices.
TEST_F(RadioWindowsTest, WriteVerifiesKeepsACopyAndRemembersTheChoices) {
    const std::string radioImage = RadioImage();
    StartRadio(radioImage);
    StartProgram(/*autoClose=*/false);
    const std::string image = ReplaceField(radioImage, 2 * 0x0010, 16, "0102030405060708");
    state.CurrentImage = image;
    {
        CWriteRadioDlg window(Frame(), &Frame());
        window.show();
        EXPECT_TRUE(window.VerifyCheck()->isChecked());
        EXPECT_TRUE(window.BackupCheck()->isChecked());
        EXPECT_EQ(window.VerifyCheck()->text(), "Verify after writing");
        EXPECT_EQ(window.BackupCheck()->text(), "Keep a copy of the radio first");
        window.StartButton()->click();
        EXPECT_TRUE(messages.shown.empty()) << LastMessage();
        const std::string outcome = window.Outcome()->text().toStdString();
        EXPECT_EQ(outcome.rfind("written and verified: band ", 0), 0u) << outcome;
        const std::string folder = DefaultBackupFolder(state);
        const auto copy = outcome.find(", copy of the radio in " + folder + "/");
        ASSERT_NE(copy, std::string::npos) << outcome;
        const LoadResult backup = LoadParameterFile(state, outcome.substr(outcome.find(folder)));
        ASSERT_TRUE(backup.ok);
        EXPECT_EQ(backup.image, radioImage);
        window.VerifyCheck()->setChecked(false);
        window.done(0);
    }
    EXPECT_EQ(ReadSetting(state, "option", kVerifyKey), "no");
    EXPECT_EQ(ReadSetting(state, "option", kBackupKey), "yes");
    CWriteRadioDlg again(Frame(), &Frame());
    EXPECT_FALSE(again.VerifyCheck()->isChecked());
    EXPECT_TRUE(again.BackupCheck()->isChecked());
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), image.substr(0, 2 * 0x03D8));
}

// A radio that does not keep what it acknowledged, and a cable pulled in the middle: the
// window says what failed, stays open with the image as it was, and writes again once
// the radio is back.
TEST_F(RadioWindowsTest, FailedVerificationAndAPulledCableKeepTheWindowUsable) {
    const std::string radioImage = RadioImage();
    StartProgram(/*autoClose=*/true);
    const std::string image = ReplaceField(radioImage, 2 * 0x0010, 16, "0102030405060708");
    state.CurrentImage = image;
    CWriteRadioDlg window(Frame(), &Frame());
    window.show();
    const struct {
        const char* name;
        std::vector<std::string> radioOptions;
        std::string text;  // start of the failure text
    } faults[] = {
        {"forgotten block", {"--forget-write", "0010"}, "The radio does not hold what was written. It differs in: channel 1."},
        {"pulled cable", {"--hang-up", "0100"}, "The connection to the radio was lost: the cable or adapter was disconnected. "
                                           "The transfer has stopped. Connect it again and start anew."},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        messages.shown.clear();
        StartRadio(radioImage, fault.radioOptions);
        WriteSetting(state, "ports", "com1", RadioDevice());
        window.StartButton()->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(LastMessage().rfind(fault.text, 0), 0u) << LastMessage();
        EXPECT_EQ(window.Outcome()->text().toStdString(), LastMessage());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.StartButton()->isEnabled());
        EXPECT_FALSE(window.Control().PortOpen());
        EXPECT_EQ(state.CurrentImage, image);
        StopRadio();
    }
    messages.shown.clear();
    StartRadio(radioImage);
    WriteSetting(state, "ports", "com1", RadioDevice());
    window.StartButton()->click();
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(RadioMemoryAfterwards().substr(0, 2 * 0x03D8), image.substr(0, 2 * 0x03D8));
}

// The dry run logs every frame answered "06" and sends nothing; Enter starts a real
// write (which, without a port, says 3012).
TEST_F(RadioWindowsTest, DryRunLogsTheFramesAndEnterStartsAWrite) {
    WriteFile("isdebug.txt", "");
    StartProgram(/*autoClose=*/false, /*port=*/"");
    state.CurrentImage = ReplaceField(state.CurrentImage, 0, 16, "0102030405060708");

    CWriteRadioDlg window(Frame(), &Frame());
    window.show();
    EXPECT_TRUE(window.LogBox()->isVisible());
    EXPECT_GT(window.height(), kCompactHeight);
    window.DryRunButton()->click();

    const std::vector<std::string> lines = LogLines(window.LogBox()->toPlainText().toStdString());
    ASSERT_EQ(lines.size(), 2u * 123);
    EXPECT_EQ(lines[0], "S:570000080102030405060708");
    EXPECT_EQ(lines[1], "R:06");
    EXPECT_EQ(lines[244], "S:5703D008" + state.CurrentImage.substr(2 * 0x03D0, 16));
    EXPECT_EQ(window.Progress()->value(), 123);
    EXPECT_FALSE(window.Control().PortOpen());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(window.isVisible());

    QTest::keyClick(window.DryRunButton(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(FirstParagraph(LastMessage()), Msg(3012));

    // With the check box checked the dry run closes the window.
    window.AutoClose()->setChecked(true);
    window.DryRunButton()->click();
    EXPECT_FALSE(window.isVisible());
}

// The menu gate, the values shown, and the three test data blocks reaching the radio
// with nothing after them.
TEST_F(RadioWindowsTest, BatchWriteShowsAndWritesTheTestData) {
    std::string radioImage = RadioImage();
    StartRadio(radioImage);
    StartProgram(/*autoClose=*/false);

    Frame().OnCommand(cmd::kBatchWrite);
    EXPECT_TRUE(messages.shown.empty());
    state.TestUnlocked = true;
    Frame().OnCommand(cmd::kBatchWrite);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(LastMessage(), Msg(6801));
    messages.shown.clear();

    // Test data of a tuned radio, distinct from the next radio's.
    std::string tuned = state.CurrentImage;
    for (int a = 0x03E8; a < 0x0400; ++a)
        tuned = ReplaceField(tuned, 2 * a, 2, ToHexField(0x40 + a - 0x03E8, 1));
    tuned = ReplaceField(tuned, 2 * 0x03F0, 2, "00");
    tuned = ReplaceField(tuned, 2 * 0x03F1, 2, "FF");
    state.CurrentImage = tuned;
    state.ReadFromRadio = true;

    CBatchWriteDlg dialog(Frame(), &Frame());
    dialog.show();
    QTableView* table = dialog.Table();
    const QAbstractItemModel* model = table->model();
    const auto cell = [model](int row, int column) { return model->index(row, column).data().toString().toStdString(); };
    EXPECT_EQ(model->rowCount(), 16);
    EXPECT_EQ(model->columnCount(), 2);
    auto* corner = table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->accessibleName().toStdString(), Msg(7003));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toStdString(), Msg(7001));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString().toStdString(), Msg(7002));
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(cell(0, 0), Msg(6802));
    EXPECT_EQ(cell(0, 1), std::to_string(0x40 + 0x03F7 - 0x03E8));  // byte at 03F7
    EXPECT_EQ(cell(7, 1), "255");                                  // 03F0 = 00, inverted
    EXPECT_EQ(cell(8, 1), "0");                                    // 03F1 = FF, inverted
    EXPECT_EQ(cell(15, 0), Msg(6831));
    EXPECT_EQ(cell(15, 1), std::to_string(0x40 + 0x03EF - 0x03E8));
    // The number, name and value columns as wide as they always were, every name whole.
    EXPECT_EQ(table->verticalHeader()->width(), 40);
    EXPECT_EQ(table->columnWidth(1), 67);
    EXPECT_GE(table->columnWidth(0), 134);
    for (int row = 0; row < 16; ++row)
        EXPECT_LE(table->fontMetrics().horizontalAdvance(QString::fromStdString(cell(row, 0))),
                  table->columnWidth(0)) << row;
    EXPECT_EQ(table->rowHeight(0), 19);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);

    dialog.WriteButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(LastMessage(), Msg(7004));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Control().PortOpen());

    std::vector<std::string> sent;
    for (const std::string& line : LogLines(dialog.Log().text()))
        if (line.rfind("S:", 0) == 0) sent.push_back(line);
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[4], "S:5703E808" + tuned.substr(2 * 0x03E8, 16));
    EXPECT_EQ(sent[5], "S:5703F008" + tuned.substr(2 * 0x03F0, 16));
    EXPECT_EQ(sent[6], "S:5703F808" + tuned.substr(2 * 0x03F8, 16));

    const std::string written = RadioMemoryAfterwards();
    EXPECT_EQ(written.substr(2 * 0x03E8), tuned.substr(2 * 0x03E8));
    EXPECT_EQ(written.substr(0, 2 * 0x03E8), radioImage.substr(0, 2 * 0x03E8));
}

struct BatchFault {
    const char* name;
    sim::RadioOptions radioOptions;
    bool radioPresent;
    int message;  // 0: none
    bool staysOpen;
    bool firstBlockWritten;  // the block at 03E8 reached the radio before the failure
};

TEST_F(RadioWindowsTest, BatchWriteFailuresCloseTheDialogUnlessTheRadioIsUnknown) {
    const BatchFault faults[] = {
        {"port missing", {}, false, 3020, false, false},
        {"silent radio", {.silent = true}, true, 3009, false, false},
        {"identification unanswered", {.ignoreStep = ProtocolStep::Identify, .ignoreStepCount = 3}, true, 3009,
         false, false},
        {"identification acknowledge unanswered",
         {.ignoreStep = ProtocolStep::IdentifyAck, .ignoreStepCount = 3},
         true,
         3009,
         false,
         false},
        {"second block unanswered", {.ignoreRequestsForAddress = 0x03F0, .ignoreCount = 3}, true, 3009, false,
         true},
        {"unknown identification", {.unknownIdentification = true}, true, 0, true, false},
    };
    UseInProcessRadios();
    for (const BatchFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        inProcessRadio_.reset();
        if (fault.radioPresent) StartInProcessRadio(RadioImage(), fault.radioOptions);
        if (!app_) StartProgram(/*autoClose=*/false);
        state.PortName = "com1";
        for (int a = 0x03E8; a < 0x0400; ++a) state.CurrentImage = ReplaceField(state.CurrentImage, 2 * a, 2, "5A");
        messages.shown.clear();

        CBatchWriteDlg dialog(Frame(), &Frame());
        dialog.show();
        dialog.WriteButton()->click();
        if (fault.message) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(FirstParagraph(LastMessage()), Msg(fault.message));
        } else {
            EXPECT_TRUE(messages.shown.empty()) << LastMessage();
        }
        EXPECT_EQ(dialog.isVisible(), fault.staysOpen);
        EXPECT_FALSE(dialog.Control().PortOpen());
        if (fault.staysOpen) {
            dialog.CancelButton()->click();
            EXPECT_FALSE(dialog.isVisible());
        }
        if (fault.radioPresent) {
            const std::string memory = RadioMemoryAfterwards();
            ASSERT_EQ(memory.size(), 2048u);
            EXPECT_EQ(memory.substr(2 * 0x03E8, 16) == state.CurrentImage.substr(2 * 0x03E8, 16),
                      fault.firstBlockWritten);
            EXPECT_EQ(memory.substr(2 * 0x03F0), RadioImage().substr(2 * 0x03F0));
        }
    }
}

// The stored port is checked whatever its case; confirm stores it lower case with the
// device chosen for it and shows it in the status bar; cancel stores nothing.
TEST_F(RadioWindowsTest, PortFormStoresTheCheckedPortAndItsDevice) {
    WriteFile("system.ini", "[Computer]\ncom=COM3\n");
    Start();
    Frame().OnCommand(cmd::kPortForm);
    auto* form = Frame().findChild<CSetComFrm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), Msg(3008));
    EXPECT_TRUE(form->PortButton(3)->isChecked());
    EXPECT_EQ(form->DeviceBox(3)->currentText(), "/dev/ttyS2");
    EXPECT_EQ(form->DeviceBox(16)->currentText(), "/dev/ttyS15");

    // A second command activates the open form instead of opening another.
    Frame().OnCommand(cmd::kPortForm);
    EXPECT_EQ(Frame().findChildren<CSetComFrm*>().size(), 1);

    form->PortButton(12)->setChecked(true);
    form->DeviceBox(12)->setCurrentText("/dev/ttyUSB7");
    form->ConfirmButton()->click();
    EXPECT_EQ(ReadSetting(state, "computer", "com"), "com12");
    EXPECT_EQ(ReadSetting(state, "ports", "com12"), "/dev/ttyUSB7");
    EXPECT_EQ(ReadSetting(state, "ports", "com3"), "");
    EXPECT_EQ(state.PortName, "com12");
    EXPECT_EQ(Frame().StatusPaneText(1), "COM12");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().FormWindow(cmd::kPortForm), nullptr);

    Frame().OnCommand(cmd::kPortForm);
    form = Frame().findChild<CSetComFrm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->PortButton(12)->isChecked());
    EXPECT_EQ(form->DeviceBox(12)->currentText(), "/dev/ttyUSB7");
    form->PortButton(5)->setChecked(true);
    form->DeviceBox(5)->setCurrentText("/dev/ttyACM0");
    form->CancelButton()->click();
    EXPECT_EQ(ReadSetting(state, "computer", "com"), "com12");
    EXPECT_EQ(ReadSetting(state, "ports", "com5"), "");
    EXPECT_EQ(state.PortName, "com12");
}

// The link test opens com1 and sends the wake-up; a port that cannot be opened says 3012.
TEST_F(RadioWindowsTest, LinkTestOpensThePortOrTells) {
    StartProgram(/*autoClose=*/false);
    CLinkTestDlg missing(Frame(), &Frame());
    missing.SendButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(FirstParagraph(LastMessage()), Msg(3012));

    StartRadio(RadioImage());
    WriteSetting(state, "ports", "com1", RadioDevice());
    CLinkTestDlg linked(Frame(), &Frame());
    linked.SendButton()->click();
    EXPECT_EQ(messages.shown.size(), 1u) << LastMessage();
    EXPECT_TRUE(linked.Control().PortOpen());
}

// A click as the window system delivers it: it waits in the event queue until the window
// running a transfer lets events through between blocks.
void PostClick(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                        widget->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                                                        Qt::NoModifier));
}

// Runs `act` once, when the window has the answer to block `block` of a part of `range`
// blocks: the radio has then taken exactly that many frames of the part.
void AtBlock(CRadioTransferDlg& window, int range, int block, std::function<void()> act) {
    auto pending = std::make_shared<bool>(true);
    QObject::connect(window.Progress(), &QProgressBar::valueChanged, &window, [&window, range, block, act, pending](int value) {
        if (*pending && value == block && window.Progress()->maximum() == range) {
            *pending = false;
            act();
        }
    });
}

int CountLines(const std::string& log, const std::string& line) {
    const std::vector<std::string> lines = LogLines(log);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Stop in the middle of a read: the block in flight ends, the radio leaves programming mode,
// and the current data, their file, their undo history and their saved state are as they
// were. Meanwhile a click on Read and the Enter key start nothing, and a click on the main
// form changes nothing. The same window then reads the radio whole and says so.
TEST_F(RadioWindowsTest, StoppedReadKeepsTheCurrentDataAndSaysSo) {
    const std::string radioImage = RadioImage();
    StartRadio(radioImage);
    StartProgram(/*autoClose=*/false);
    state.CurrentFilePath = "kept.dat";
    const std::string before = state.CurrentImage;
    ASSERT_NE(before, radioImage);
    const int steps = Frame().History().Stack().count();

    CReadRadioDlg window(Frame(), &Frame());
    window.show();
    EXPECT_FALSE(window.StopButton()->isEnabled());
    auto* beep = Find<QCheckBox>("beep_check");
    ASSERT_NE(beep, nullptr);
    const bool beepBefore = beep->isChecked();
    AtBlock(window, kReadBlocks, 10, [&] {
        QTest::mouseClick(beep, Qt::LeftButton);
        EXPECT_EQ(beep->isChecked(), beepBefore);
        EXPECT_FALSE(window.StartButton()->isEnabled());
        EXPECT_EQ(window.Progress()->text(), QString::fromStdString(Msg(8501, {"9", "128"})));
        PostClick(window.StartButton());
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    });
    AtBlock(window, kReadBlocks, 20, [&] { PostClick(window.StopButton()); });
    window.StartButton()->click();
    // Whatever was still waiting would start a second read now.
    QCoreApplication::processEvents();

    EXPECT_TRUE(messages.shown.empty()) << LastMessage();
    EXPECT_EQ(window.Outcome()->text().toStdString(), Msg(8508));
    EXPECT_EQ(window.Progress()->value(), 20);
    EXPECT_EQ(window.Progress()->text(), QString::fromStdString(Msg(8501, {"20", "128"})));
    const std::string log = window.Log().text();
    EXPECT_EQ(CountLines(log, "S:52000008"), 1) << log;  // one read, started once
    EXPECT_EQ(CountLines(log, "S:52013808"), 0) << log;  // block 40 was never asked for
    EXPECT_EQ(CountLines(log, "S:45"), 1) << log;        // the radio's session ended
    EXPECT_FALSE(window.Control().PortOpen());
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(state.SavedImage, before);
    EXPECT_EQ(state.CurrentFilePath, "kept.dat");
    EXPECT_FALSE(state.ReadFromRadio);
    EXPECT_EQ(Frame().History().Stack().count(), steps);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.StartButton()->isEnabled());
    EXPECT_FALSE(window.StopButton()->isEnabled());

    window.StartButton()->click();
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();
    EXPECT_EQ(state.CurrentImage, radioImage);
    const std::string outcome = window.Outcome()->text().toStdString();
    const std::string readFrom = Msg(8506, {BandLabel(state, state.CurrentBandKey), "@"});
    EXPECT_EQ(outcome.rfind(readFrom.substr(0, readFrom.find('@')), 0), 0u) << outcome;
    window.done(0);
}

// Stop in the middle of writing: the radio holds the first 40 blocks of the new data. The
// window says so, names the copy taken first and offers it or the current data again; each
// answer leaves the radio as it says, and none changes the current data.
TEST_F(RadioWindowsTest, StoppedWriteSaysPartlyWrittenAndWritesWhatTheUserChooses) {
    const std::string radioImage = RadioImage();
    std::string edited = radioImage;
    for (int a = 0x0010; a < 0x0200; ++a) edited = ReplaceField(edited, 2 * a, 2, ToHexField((a * 7) & 0xFF, 1));
    const size_t stoppedAt = 40 * 16;  // hex digits the radio took before the stop
    const std::string partly = edited.substr(0, stoppedAt) + radioImage.substr(stoppedAt);
    const std::string again = edited.substr(0, 2 * 0x03D8) + radioImage.substr(2 * 0x03D8);
    const struct {
        const char* name;
        Answer answer;
        const std::string& radioAfterwards;
        int outcomeMessage;  // the result line starts with it; 0: with the text of a stopped write
    } cases[] = {
        {"the copy written back", Answer::Yes, radioImage, 8513},
        {"the current data written again", Answer::No, again, 0},
        {"the radio left as it is", Answer::Cancel, partly, 8201},
    };
    StartProgram(/*autoClose=*/false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRadio(radioImage);
        WriteSetting(state, "ports", "com1", RadioDevice());
        state.CurrentImage = edited;
        state.SavedImage = radioImage;
        messages.shown.clear();
        messages.answers = {c.answer};

        CWriteRadioDlg window(Frame(), &Frame());
        window.show();
        ASSERT_TRUE(window.BackupCheck()->isChecked());
        ASSERT_TRUE(window.VerifyCheck()->isChecked());
        AtBlock(window, kWriteBlocks, 40, [&] {
            EXPECT_FALSE(window.DryRunButton()->isEnabled());
            EXPECT_FALSE(window.CompareButton()->isEnabled());
            EXPECT_FALSE(window.VerifyCheck()->isEnabled());
            PostClick(window.StopButton());
        });
        window.StartButton()->click();

        ASSERT_EQ(messages.shown.size(), 1u) << LastMessage();
        const MessageRequest& question = messages.shown.front();
        EXPECT_EQ(question.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(question.defaultAnswer, Answer::Cancel);
        EXPECT_EQ(question.text.rfind(Msg(8201, {"40", "123"}), 0), 0u) << question.text;
        const std::string folder = DefaultBackupFolder(state);
        const size_t copyAt = question.text.find(folder + "/");
        ASSERT_NE(copyAt, std::string::npos) << question.text;
        const std::string copy = question.text.substr(copyAt, question.text.find(".dat", copyAt) + 4 - copyAt);
        EXPECT_EQ(LoadParameterFile(state, copy).image, radioImage);

        const std::string outcome = window.Outcome()->text().toStdString();
        if (c.outcomeMessage == 8201) {
            TransferResult stopped;
            stopped.status = TransferStatus::Stopped;
            stopped.radio = RadioContents::PartlyWritten;
            stopped.blocksWritten = 40;
            stopped.blocksToWrite = kWriteBlocks;
            EXPECT_EQ(outcome, RadioStateText(state, stopped, copy));
        } else if (c.outcomeMessage != 0) {
            EXPECT_EQ(outcome.rfind(Msg(c.outcomeMessage) + "\nwritten and verified", 0), 0u) << outcome;
        } else {
            EXPECT_EQ(outcome.rfind("written and verified", 0), 0u) << outcome;
        }
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(state.CurrentImage, edited);
        EXPECT_EQ(state.SavedImage, radioImage);
        window.done(0);
        EXPECT_EQ(RadioMemoryAfterwards(), c.radioAfterwards);
    }
}

// Closing the window while it reads or writes stops the transfer after the frame in flight
// and closes the window once it has ended; a write left half done still asks what to
// write first. Through the menu commands, as the program opens the windows.
TEST_F(RadioWindowsTest, ClosingTheWindowDuringATransferStopsItAndCloses) {
    const std::string radioImage = RadioImage();
    std::string edited = ReplaceField(radioImage, 2 * 0x0200, 16, "0102030405060708");
    const struct {
        const char* name;
        int command;
        int range;
        std::deque<Answer> answers;  // to the questions asked
        std::string radioAfterwards;
    } cases[] = {
        {"read", cmd::kRead, kReadBlocks, {}, radioImage},
        // Block 0x0200 is block 65: not yet written when the window closed at block 30.
        {"write", cmd::kWrite, kWriteBlocks, {Answer::Cancel}, radioImage},
    };
    StartProgram(/*autoClose=*/false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRadio(radioImage);
        WriteSetting(state, "ports", "com1", RadioDevice());
        state.CurrentImage = state.SavedImage = edited;
        messages.shown.clear();
        messages.answers = c.answers;
        bool closed = false;
        WhenModal([&](QWidget* modal) {
            auto* window = qobject_cast<CRadioTransferDlg*>(modal);
            ASSERT_NE(window, nullptr);
            AtBlock(*window, c.range, 30, [window] {
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
            });
            window->StartButton()->click();
            closed = !window->isVisible();
            if (!closed) window->done(0);
        });
        Frame().OnCommand(c.command);
        EXPECT_TRUE(closed);
        EXPECT_EQ(messages.shown.size(), c.answers.size()) << LastMessage();
        EXPECT_EQ(messages.unexpected, 0);
        EXPECT_EQ(state.CurrentImage, edited);
        EXPECT_EQ(state.SavedImage, edited);
        EXPECT_EQ(RadioMemoryAfterwards(), c.radioAfterwards);
    }
}

}  // namespace
}  // namespace nvc::ui::test

namespace nvc::ui::test {
namespace {

// Escape during a read or a write stops it as Stop does and the window stays to say how it
// ended; Escape then closes it. Close during a transfer stops it too and closes the window
// once it has ended; Enter on Close closes an idle window. Keys go to the focused control.
TEST_F(RadioWindowsTest, EscapeStopsATransferAndClosesTheWindowAsCloseDoes) {
    enum class Via { Escape, CloseButton };
    const std::string radioImage = RadioImage();
    const std::string edited = ReplaceField(radioImage, 2 * 0x0010, 16, "0102030405060708");
    const struct {
        const char* name;
        int command;
        int range;
        Via via;
        std::deque<Answer> answers;  // the partly written write asks what to write now
        int outcome;                 // the result line starts with this message
    } cases[] = {
        {"Escape stops a read", cmd::kRead, kReadBlocks, Via::Escape, {}, 8508},
        {"Escape stops a write", cmd::kWrite, kWriteBlocks, Via::Escape, {Answer::Cancel}, 8201},
        {"Close stops a read and closes", cmd::kRead, kReadBlocks, Via::CloseButton, {}, 8508},
    };
    StartProgram(/*autoClose=*/false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRadio(radioImage);
        WriteSetting(state, "ports", "com1", RadioDevice());
        WriteSetting(state, "option", "backup_before_write", "no");
        state.CurrentImage = state.SavedImage = edited;
        messages.shown.clear();
        messages.answers = c.answers;
        bool openAfterStop = false, closedByKey = false;
        QString outcome;
        WhenModal([&](QWidget* modal) {
            auto* window = qobject_cast<CRadioTransferDlg*>(modal);
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->CloseButton()->isVisible());
            AtBlock(*window, c.range, 20, [&, window] {
                if (c.via == Via::Escape)
                    QCoreApplication::postEvent(QApplication::focusWidget(),
                                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                else
                    PostClick(window->CloseButton());
            });
            QTest::mouseClick(window->StartButton(), Qt::LeftButton);
            openAfterStop = window->isVisible();
            outcome = window->Outcome()->text();
            if (!openAfterStop) return;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            closedByKey = !window->isVisible();
            if (!closedByKey) window->done(0);
        });
        Frame().OnCommand(c.command);
        EXPECT_EQ(openAfterStop, c.via == Via::Escape);
        EXPECT_EQ(closedByKey, c.via == Via::Escape);
        EXPECT_TRUE(outcome.startsWith(QString::fromStdString(
            c.outcome == 8201 ? Msg(8201, {"20", "123"}) : Msg(c.outcome))))
            << outcome.toStdString();
        EXPECT_EQ(messages.shown.size(), c.answers.size()) << LastMessage();
        EXPECT_EQ(state.CurrentImage, edited);
        const std::string radio = RadioMemoryAfterwards();
        // Stopped after block 20: the write reached the radio's first 20 blocks only.
        EXPECT_EQ(radio.substr(0, 2 * 0x10 + 16), (c.command == cmd::kWrite ? edited : radioImage).substr(0, 2 * 0x10 + 16));
        EXPECT_EQ(radio.substr(2 * 8 * 20), radioImage.substr(2 * 8 * 20));
    }
}

// Enter on the focused Close button closes an idle window instead of starting a transfer.
TEST_F(RadioWindowsTest, EnterOnCloseClosesTheWindow) {
    StartProgram(/*autoClose=*/false, /*port=*/"");
    bool closed = false;
    WhenModal([&](QWidget* modal) {
        auto* window = qobject_cast<CRadioTransferDlg*>(modal);
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Tab from the start button reaches Close.
        for (int i = 0; i < 8 && QApplication::focusWidget() != window->CloseButton(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->CloseButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closed = !window->isVisible();
        if (!closed) window->done(0);
    });
    Frame().OnCommand(cmd::kWrite);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();
}

// A device path typed into the port form's field stays there through Enter and is stored.
TEST_F(RadioWindowsTest, PortFormKeepsATypedDevicePathOnEnter) {
    WriteFile("system.ini", "[Computer]\ncom=com2\n");
    Start();
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    Frame().OnCommand(cmd::kPortForm);
    auto* form = Frame().findChild<CSetComFrm*>();
    ASSERT_NE(form, nullptr);
    QComboBox* box = form->DeviceBox(2);
    QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), "/dev/ttyUSB");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "/dev/ttyUSB");
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(box->currentText(), "/dev/ttyUSB7");
    QTest::mouseClick(form->ConfirmButton(), Qt::LeftButton);
    EXPECT_EQ(ReadSetting(state, "ports", "com2"), "/dev/ttyUSB7");
}

}  // namespace
}  // namespace nvc::ui::test

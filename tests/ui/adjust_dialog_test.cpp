// The alignment dialog driven through its widgets and keys against nvc11-radio on a real
// pseudo-terminal. The radio writes every frame it receives and its live state to files,
// so the tests check the bytes on the wire and what the radio does with them.
#include <signal.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <map>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"
#include "core/link/alignment_session.h"
#include "sim/radio_process.h"
#include "ui/alignment/adjust_dialog.h"
#include "ui/app/command_ids.h"
#include "../core/link_test_support.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

using Frames = std::vector<std::string>;

// The simulated radio built with the tests; each test starts it through RadioProcess.
const std::string kRadioProgram = std::string(NVC_BIN_DIR) + "/nvc11-radio";
// The four frames that wrap each adjustment in the expected traffic: they follow an item's start
// on Adjust and come before the channel frame on OK and Cancel.
const Frames kBracket = {"4B1301", "4B1701", "4B1302", "4B1702"};

// Concatenates the parts in order, for frame sequences built around kBracket.
Frames Join(std::initializer_list<Frames> parts) {
    Frames all;
    for (const Frames& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The dialogs of these tests poll the read-back items this often instead of once a second.
constexpr std::chrono::milliseconds kPollInterval{20};

// Each test starts the radio process, then the program as after a read, then the dialog. The
// radio's frames and state files let the checks see what reached it.
class AdjustDialogTest : public UiTest {
protected:
    // The dialog goes first, while its parent still exists; a deleted child leaves its Qt parent,
    // so the frame's teardown does not delete it again.
    void TearDown() override {
        // The dialog is a child of the main frame, which the fixture destroys.
        dialog_.reset();
        UiTest::TearDown();
    }
    ~AdjustDialogTest() override {
        if (radio_) {
            // A radio stopped with SIGSTOP is continued first, so that it can run on to its end
            // when stopped.
            if (radioPaused_) kill(radio_->pid(), SIGCONT);
            radio_->Stop();
        }
    }

    // The radio's memory: the default image with test channels 1 and 12 and distinct
    // alignment bytes (03F0 = 18, so item 7 shows 255 - 0x18 = 231).
    static std::string RadioImage() {
        AppState defaults;
        std::string image;
        BuildDefaultImage(defaults, image);
        // The record of test channel 12, so the channel list holds channels 1 and 12.
        WriteField(image, TestChannelRecordField(12), "0000014600000046" + RepeatText("F", 16));
        // The 24 alignment bytes 03E8..03FF count up from 0x10, for example 03F3 = 0x1B, 03FB =
        // 0x23 and 03FE = 0x26.
        for (int a = 0x03E8; a < 0x0400; ++a) WriteByte(image, Field{a, 1}, 0x10 + (a - 0x03E8));
        return image;
    }

    void StartRadio(const std::string& image) {
        // The radio loads its memory from this parameter file; its memory ends up in saved.dat,
        // which RadioMemoryAfterwards reads after Stop.
        ASSERT_GE(SaveParameterFile(Path("radio.dat").toStdString(), image), 0);
        radio_ = std::make_unique<sim::RadioProcess>();
        // An empty text from Start means the radio started.
        ASSERT_EQ(radio_->Start(kRadioProgram, {"--memory", Path("radio.dat").toStdString(), "--save",
                                                Path("saved.dat").toStdString(), "--frames",
                                                Path("frames.txt").toStdString(), "--state",
                                                Path("state.txt").toStdString()}),
                  "");
    }

    // The program as after a read of the radio: its image is the radio's, except the test
    // data, which the exit must fill in.
    void StartProgramAfterRead(std::string image) {
        // The settings point com1 at the radio's pseudo-terminal, so the radio must be running
        // before the program starts.
        WriteFile("system.ini", QByteArray::fromStdString("[computer]\ncom=com1\n[ports]\ncom1=" +
                                                          radio_->device() + "\n"));
        Start();
        // Test data set to all F, so that any value the exit stores stands out against it.
        WriteField(image, fields::TestDataBlock, RepeatText("F", 48));
        state.CurrentImage = image;
        state.SavedImage = image;
        state.ReadFromRadio = true;
        state.TestUnlocked = true;
        // The band is detected from the image, as a read would leave it.
        DetectBand(state, image);
    }

    void OpenDialog(const std::string& image = RadioImage()) {
        StartRadio(image);
        StartProgramAfterRead(image);
        // The short poll interval keeps the read-back tests quick.
        dialog_ = std::make_unique<CAdjustDlg>(Frame(), &Frame(), kPollInterval);
        ASSERT_TRUE(dialog_->OnInitDialog()) << LastMessage();
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        dialog_->activateWindow();
        // Keys sent later go to the focus widget, so the dialog must be the active window first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        // Drops the frames sent while opening, so each test sees only its own.
        FramesSince();
    }

    template <typename T>
    T* W(const char* name) {
        T* widget = dialog_->findChild<T*>(name);
        // A missing widget is reported by its object name.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Sends a key to the control with the focus and lets the posted commands run.
    void Key(int key) {
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget, the key goes to the dialog itself.
        QTest::keyClick(focus ? focus : dialog_.get(), static_cast<Qt::Key>(key));
        Settle();
    }
    static void Settle() {
        // Several rounds, so that events posted while earlier ones ran are handled too.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // The frames the radio received since the last call.
    Frames FramesSince() {
        std::ifstream in(Path("frames.txt").toStdString());
        Frames all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        // The count already seen is clamped to the file's length, so a shorter file gives no
        // frames rather than an iterator past its end.
        Frames fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seenFrames_, all.size())), all.end());
        seenFrames_ = all.size();
        return fresh;
    }

    std::map<std::string, std::string> RadioState() {
        std::ifstream in(Path("state.txt").toStdString());
        std::map<std::string, std::string> values;
        for (std::string line; std::getline(in, line);) {
            const auto equals = line.find('=');
            // Lines without '=' are skipped, and a repeated key keeps its last value.
            if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return values;
    }

    std::string RadioMemoryAfterwards() {
        // A paused radio is continued so that it can stop and leave saved.dat; a save that does
        // not load gives an empty image.
        if (radioPaused_) kill(radio_->pid(), SIGCONT);
        radioPaused_ = false;
        radio_->Stop();
        const LoadResult saved = LoadParameterFile(state, Path("saved.dat").toStdString());
        return saved.ok ? saved.image : std::string();
    }

    // The radio stops answering, as if switched off.
    void PauseRadio() {
        // SIGSTOP leaves the pseudo-terminal open, so the program sees a radio that does not
        // answer rather than a closed port.
        ASSERT_EQ(kill(radio_->pid(), SIGSTOP), 0);
        radioPaused_ = true;
    }

    std::string LastMessage() const { return messages.shown.empty() ? "" : messages.shown.back().text; }

    void EnterAdjustMode() {
        W<QPushButton>("adjust_mode_button")->click();
        ASSERT_TRUE(dialog_->Session().adjustMode());
    }
    void AdjustItem(int item) {
        W<QListWidget>("item_list")->setCurrentRow(item);
        W<QPushButton>("adjust_button")->click();
        ASSERT_EQ(dialog_->Session().adjustingItem(), item);
    }
    // The test data of the program's image as hex digits, all F until the exit stores values.
    std::string TestData() const { return ReadField(state.CurrentImage, fields::TestDataBlock); }

    std::unique_ptr<sim::RadioProcess> radio_;
    std::unique_ptr<CAdjustDlg> dialog_;
    // How many lines of frames.txt FramesSince has already returned.
    size_t seenFrames_ = 0;
    bool radioPaused_ = false;
};

TEST_F(AdjustDialogTest, TestModeCommandOpensTheDialogOnlyAfterAReadAndExitStoresTheValues) {
    StartRadio(RadioImage());
    StartProgramAfterRead(RadioImage());
    state.ReadFromRadio = false;
    // Without a read, the command only shows message 6801, with no caption.
    Frame().OnCommand(cmd::kTestMode);
    EXPECT_EQ(LastMessage(), Msg(6801));
    EXPECT_EQ(messages.shown.back().caption, std::nullopt);

    state.ReadFromRadio = true;
    messages.shown.clear();
    const std::string before = state.CurrentImage;
    QString title;
    QString status;
    int channels = 0;
    // The dialog runs modal inside OnCommand, so the handler that reads and closes it must be set
    // up before the command.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CAdjustDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        status = dialog->findChild<QLabel*>("status_line")->text();
        channels = dialog->findChild<QComboBox*>("channel_list")->count();
        dialog->findChild<QPushButton*>("exit_button")->click();
    });
    Frame().OnCommand(cmd::kTestMode);
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();
    EXPECT_EQ(title.toStdString(), Msg(6826));
    EXPECT_EQ(status.toStdString(), Msg(6827));
    EXPECT_EQ(channels, 2);
    const Frames frames = FramesSince();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(Frames(frames.end() - 2, frames.end()), (Frames{"5203F808", "06"}));
    // The sixteen values read from the radio are now in the image; 03E8..03ED, 03F6 and
    // 03FF were not the dialog's to write.
    EXPECT_EQ(TestData(), "FFFFFFFFFFFF" "161718191A1B1C1D" "FF" "1F20212223242526" "FF");
    // Putting the test data back to all F makes the image comparable with the one taken before the
    // dialog.
    WriteField(state.CurrentImage, fields::TestDataBlock, RepeatText("F", 48));
    EXPECT_EQ(state.CurrentImage, before) << "nothing else of the image changed";
}

TEST_F(AdjustDialogTest, OpeningShowsTheFirstTestChannelAndHidesTheAdjustControls) {
    OpenDialog();
    EXPECT_EQ(W<QComboBox>("channel_list")->currentText(), "1");
    EXPECT_EQ(W<QLabel>("rx_frequency")->text(), "446.04375");
    EXPECT_EQ(W<QLabel>("tx_frequency")->text(), "446.04375");
    EXPECT_EQ(W<QComboBox>("signalling_list")->count(), 40);
    EXPECT_EQ(W<QComboBox>("signalling_list")->itemText(39), "D023N");
    EXPECT_EQ(W<QLineEdit>("signalling_index")->text(), "0");
    EXPECT_EQ(W<QListWidget>("item_list")->count(), 16);
    EXPECT_EQ(W<QListWidget>("item_list")->item(15)->text().toStdString(), Msg(6831));
    EXPECT_TRUE(W<QRadioButton>("receive_button")->isChecked());
    for (const char* hidden : {"item_list", "adjust_button", "value_slider", "value_spin", "ok_button",
                               "cancel_button", "start_button", "readback_marker", "readback_failed"})
        EXPECT_TRUE(W<QWidget>(hidden)->isHidden()) << hidden;
    EXPECT_TRUE(W<QPlainTextEdit>("frame_log")->isHidden()) << "the log shows only with the debug marker";
    // Opening puts the radio in alignment mode on channel 1 with signalling FFFF.
    EXPECT_EQ(RadioState()["mode"], "alignment");
    EXPECT_EQ(RadioState()["channel"], "01");
    EXPECT_EQ(RadioState()["signalling"], "FFFF");
}

TEST_F(AdjustDialogTest, ChannelTwelveAndEachKindOfSignallingGoOutByteExact) {
    OpenDialog();
    // Index 1 is channel 12, the second of the two test channels.
    W<QComboBox>("channel_list")->setCurrentIndex(1);
    EXPECT_EQ(W<QLabel>("rx_frequency")->text(), "460.10000");
    auto* index = W<QLineEdit>("signalling_index");
    const struct {
        QString index;
        std::string frame;
        std::string signalling;
    } cases[] = {{"0", "53FFFF", "FFFF"}, {"8", "530885", "0885"}, {"39", "538023", "8023"}};
    // Each Input sends three frames: the channel, the signalling, then receive. The radio's
    // signalling equals the frame's last four digits.
    for (const auto& c : cases) {
        index->setText(c.index);
        W<QPushButton>("input_button")->click();
        EXPECT_EQ(FramesSince(), (Frames{"4312", c.frame, "4B1102"})) << c.frame;
        EXPECT_EQ(RadioState()["channel"], "12");
        EXPECT_EQ(RadioState()["signalling"], c.signalling);
    }
    // The list follows the last index typed, 39.
    EXPECT_EQ(W<QComboBox>("signalling_list")->currentText(), "D023N");
}

TEST_F(AdjustDialogTest, AnEmptyChannelListSelectsChannelFF) {
    std::string image = RadioImage();
    // With all 512 digits of the test channel table set to F, no channel is listed.
    WriteField(image, fields::TestChannelTable, RepeatText("F", 512));
    StartRadio(image);
    StartProgramAfterRead(image);
    // The dialog is built without being shown, with the default poll interval; only its opening
    // frames are checked.
    CAdjustDlg dialog(Frame(), &Frame());
    ASSERT_TRUE(dialog.OnInitDialog());
    const Frames frames = FramesSince();
    // With no channel, the dialog still selects channel FF with signalling FFFF.
    EXPECT_EQ(Frames(frames.end() - 2, frames.end()), (Frames{"43FF", "53FFFF"}));
    EXPECT_EQ(dialog.findChild<QComboBox*>("channel_list")->count(), 0);
    EXPECT_TRUE(dialog.findChild<QLabel*>("rx_frequency")->text().isEmpty());
    EXPECT_TRUE(dialog.findChild<QLabel*>("tx_frequency")->text().isEmpty());
}

TEST_F(AdjustDialogTest, KeysOfTheChannelModeMoveTheFocusStepTheIndexAndSwitchTransmit) {
    OpenDialog();
    auto* channelList = W<QComboBox>("channel_list");
    auto* index = W<QLineEdit>("signalling_index");
    channelList->setFocus();
    // Right moves the focus to the index and selects its text; Up and Down then step the index.
    Key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), index);
    EXPECT_EQ(index->selectedText(), "0");
    Key(Qt::Key_Up);
    EXPECT_EQ(index->text(), "0") << "not below the first entry";
    // Forty-five steps from 0 stop at 39, the last of the 40 entries.
    for (int i = 0; i < 45; ++i) Key(Qt::Key_Down);
    EXPECT_EQ(index->text(), "39") << "not beyond the last entry";
    EXPECT_EQ(W<QComboBox>("signalling_list")->currentText(), "D023N");
    Key(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), channelList);

    // The first F2 sends channel, signalling and transmit; the second only switches back to
    // receive.
    Key(Qt::Key_F2);
    EXPECT_EQ(FramesSince(), (Frames{"4301", "538023", "4B1101"}));
    EXPECT_EQ(RadioState()["transmitting"], "yes");
    EXPECT_TRUE(W<QRadioButton>("transmit_button")->isChecked());
    Key(Qt::Key_F2);
    EXPECT_EQ(FramesSince(), (Frames{"4B1102"}));
    EXPECT_EQ(RadioState()["transmitting"], "no");
    EXPECT_TRUE(W<QRadioButton>("receive_button")->isChecked());
    // The toggle button also sends all three frames, which is why six frames are expected after
    // the Return below.
    W<QPushButton>("toggle_button")->click();
    EXPECT_EQ(RadioState()["transmitting"], "yes");
    EXPECT_TRUE(W<QRadioButton>("transmit_button")->isChecked());
    Key(Qt::Key_Return);  // input: channel, signalling, receive
    EXPECT_EQ(FramesSince(), (Frames{"4301", "538023", "4B1101", "4301", "538023", "4B1102"}));
    EXPECT_TRUE(W<QRadioButton>("receive_button")->isChecked());
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(AdjustDialogTest, ItemSevenAtTwoHundredIsSentAsTheByte37AndOkWithExitStoresIt) {
    OpenDialog();
    // F9 enters adjust mode, sends channel and signalling, and disables Exit.
    Key(Qt::Key_F9);
    EXPECT_EQ(FramesSince(), (Frames{"4301", "53FFFF"}));
    EXPECT_FALSE(W<QPushButton>("exit_button")->isEnabled());
    EXPECT_EQ(W<QPushButton>("adjust_mode_button")->text().toStdString(), Msg(6817));
    W<QListWidget>("item_list")->setCurrentRow(7);
    // Return on the item list starts adjusting item 7; the radio's byte 0x18 at 03F0 shows as 255
    // - 24 = 231.
    Key(Qt::Key_Return);  // adjust
    EXPECT_EQ(FramesSince(), Join({{"4301", "53FFFF", "4301"}, kBracket, {"4B1601", "4B1602", "4218"}}));
    auto* edit = W<QLineEdit>("value_edit");
    EXPECT_EQ(edit->text(), "231");
    EXPECT_EQ(W<QSlider>("value_slider")->value(), 231);
    // The status line names the item being adjusted.
    EXPECT_EQ(W<QLabel>("status_line")->text().toStdString(), Msg(6809) + ": " + Msg(6829));
    EXPECT_EQ(QApplication::focusWidget(), W<QSpinBox>("value_spin"));
    EXPECT_EQ(edit->selectedText(), "231");
    Key(Qt::Key_F9);  // its button is disabled while an item is adjusted
    EXPECT_TRUE(FramesSince().empty());

    edit->selectAll();
    QTest::keyClicks(edit, "200");
    Settle();
    // One frame goes out per keystroke, each byte being 255 minus the value typed: 255 - 200 = 55
    // = 0x37.
    EXPECT_EQ(FramesSince(), (Frames{"42FD", "42EB", "4237"}));  // 2, 20, 200 as typed
    EXPECT_EQ(W<QProgressBar>("value_progress")->value(), 200);
    EXPECT_EQ(RadioState()["item"], "7");
    EXPECT_EQ(RadioState()["byte"], "37");
    EXPECT_EQ(TestData(), RepeatText("F", 48)) << "nothing stored before the exit";

    // OK sends the value once more, then the bracket and the channel frame.
    Key(Qt::Key_Return);  // OK
    EXPECT_EQ(FramesSince(), Join({{"4237"}, kBracket, {"4301"}}));
    EXPECT_TRUE(W<QWidget>("value_spin")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), W<QListWidget>("item_list"));
    // Adjust mode is left first, because Exit is disabled while it is on.
    W<QPushButton>("adjust_mode_button")->click();
    EXPECT_TRUE(FramesSince().empty()) << "leaving adjust mode sends nothing";
    W<QPushButton>("exit_button")->click();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    // Exit stored the byte 0x37 both in the image and in the radio's memory.
    EXPECT_EQ(ReadField(state.CurrentImage, Field{0x03F0, 1}), "37");
    EXPECT_EQ(ReadField(RadioMemoryAfterwards(), Field{0x03F0, 1}), "37");
}

TEST_F(AdjustDialogTest, ArrowKeysWrapAtBothEndsOfTheScale) {
    OpenDialog();
    EnterAdjustMode();
    AdjustItem(0);
    auto* edit = W<QLineEdit>("value_edit");
    // Setting the text sends a frame too; the FramesSince call below drops it.
    edit->setText("0");
    FramesSince();
    Key(Qt::Key_Left);
    EXPECT_EQ(edit->text(), "255");
    Key(Qt::Key_Right);
    EXPECT_EQ(edit->text(), "0");
    W<QSlider>("value_slider")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(edit->text(), "1");
    // For item 0 the frame's last byte is the value itself, not 255 minus it: 255, 0 and 1 go out
    // as FF, 00 and 01.
    EXPECT_EQ(FramesSince(), (Frames{"66FF", "6600", "6601"}));
}

TEST_F(AdjustDialogTest, CancelRestoresTheRadioAndEscapeThenExitsKeepingTheOldValue) {
    OpenDialog();
    EnterAdjustMode();
    AdjustItem(1);
    EXPECT_EQ(W<QLabel>("tx_frequency")->text(), "446.05000") << "low end of the band for item 1";
    // For item 1, the value 99 reaches the radio as the byte 0x63 unchanged.
    W<QLineEdit>("value_edit")->setText("99");
    EXPECT_EQ(RadioState()["byte"], "63");
    FramesSince();
    W<QPushButton>("cancel_button")->click();
    // Cancel sends the old byte 0x23 back before the bracket.
    EXPECT_EQ(FramesSince(), Join({{"5023"}, kBracket, {"4301"}}));
    EXPECT_EQ(RadioState()["byte"], "23");
    EXPECT_EQ(W<QLabel>("tx_frequency")->text(), "446.04375") << "the channel's frequency is back";

    AdjustItem(3);
    W<QLineEdit>("value_edit")->setText("7");
    FramesSince();
    // Escape cancels item 3, resending its old byte 0x1B, then exits with the two closing frames.
    Key(Qt::Key_Escape);  // Cancel, then exit
    EXPECT_EQ(FramesSince(), Join({{"531B"}, kBracket, {"4301", "5203F808", "06"}}));
    EXPECT_FALSE(dialog_->isVisible());
    // Both cancelled items keep the values the radio held: 03F3 = 0x1B and 03FB = 0x23.
    EXPECT_EQ(ReadField(state.CurrentImage, Field{0x03F3, 1}), "1B");
    EXPECT_EQ(ReadField(state.CurrentImage, Field{0x03FB, 1}), "23");
}

TEST_F(AdjustDialogTest, ASilentRadioClosesTheDialogWithoutStoring) {
    // The paused radio is waited out three times, with quicker time-outs than the protocol's.
    linkTimeouts = nvc::testing::kQuickTimeouts;
    OpenDialog();
    EnterAdjustMode();
    AdjustItem(0);
    W<QLineEdit>("value_edit")->setText("77");
    W<QPushButton>("ok_button")->click();  // confirmed: the exit would store it
    AdjustItem(2);
    // From here the radio does not answer, so the next value frame fails.
    PauseRadio();
    W<QLineEdit>("value_edit")->setText("5");
    // The failed frame closes the dialog as rejected, shows message 3009 and closes the port.
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_EQ(LastMessage(), Msg(3009));
    EXPECT_FALSE(dialog_->Control().PortOpen());
    // Nothing is stored, not even item 0, which was confirmed at 77.
    EXPECT_EQ(TestData(), RepeatText("F", 48));
}

TEST_F(AdjustDialogTest, ReadBackPollsOnTheTimerAndAFailedReadTurnsStartIntoClose) {
    // The paused radio is waited out three times, with quicker time-outs than the protocol's.
    linkTimeouts = nvc::testing::kQuickTimeouts;
    OpenDialog();
    EnterAdjustMode();
    FramesSince();
    AdjustItem(14);
    // Adjusting item 14 sends a single frame, shows Start instead of Cancel and disables the
    // slider.
    EXPECT_EQ(FramesSince(), (Frames{"740A"}));
    auto* start = W<QPushButton>("start_button");
    auto* ok = W<QPushButton>("ok_button");
    EXPECT_FALSE(start->isHidden());
    EXPECT_TRUE(W<QWidget>("cancel_button")->isHidden());
    EXPECT_FALSE(W<QSlider>("value_slider")->isEnabled());
    EXPECT_EQ(W<QLineEdit>("value_edit")->text(), "22");
    start->click();
    EXPECT_EQ(start->text().toStdString(), Msg(90039));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(W<QWidget>("readback_marker")->isHidden());
    // The dialog given kPollInterval polls every 20 ms; one built without it keeps a 1000 ms
    // interval.
    EXPECT_EQ(dialog_->PollTimer()->interval(), kPollInterval.count());
    EXPECT_EQ(CAdjustDlg(Frame()).PollTimer()->interval(), 1000) << "once a second unless a test says otherwise";
    // The window stays responsive between the readings: they come from the timer.
    Frames polled;
    // Waits up to 3.5 s for at least two polls, and each must be the read-back frame 740B.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const Frames fresh = FramesSince();
            polled.insert(polled.end(), fresh.begin(), fresh.end());
            return polled.size() >= 2;
        },
        3500));
    EXPECT_EQ(std::count(polled.begin(), polled.end(), "740B"), static_cast<std::ptrdiff_t>(polled.size()));
    EXPECT_EQ(RadioState()["item"], "14");
    const int shown = W<QLineEdit>("value_edit")->text().toInt();
    // A reading may differ from the 22 shown at the start by at most 2.
    EXPECT_LE(std::abs(shown - 22), 2);
    EXPECT_EQ(W<QSlider>("value_slider")->value(), shown);

    // A second click stops the polling, puts back the button's text and enables OK.
    start->click();  // stop
    EXPECT_EQ(start->text().toStdString(), Msg(90037));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(W<QWidget>("readback_marker")->isHidden());
    start->click();  // and again
    PauseRadio();
    // With the radio paused, a poll fails after the quick time-outs and shows the failure marker.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !W<QWidget>("readback_failed")->isHidden(); }, 4000));
    // The button then reads message 6, and a click on it closes the dialog without storing
    // anything.
    EXPECT_EQ(start->text().toStdString(), Msg(6));
    EXPECT_FALSE(dialog_->PollTimer()->isActive());
    EXPECT_TRUE(messages.shown.empty()) << "the read-back fails silently";
    EXPECT_TRUE(dialog_->isVisible());
    start->click();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(TestData(), RepeatText("F", 48));
}

TEST_F(AdjustDialogTest, OkOnAReadBackItemConfirmsTheLastReading) {
    OpenDialog();
    EnterAdjustMode();
    AdjustItem(15);
    FramesSince();
    // Each tick flips the read-back marker between blue and red.
    auto markerColour = [&] { return W<QWidget>("readback_marker")->palette().color(QPalette::Window); };
    EXPECT_EQ(markerColour(), QColor(Qt::blue));
    // The ticks are called directly here, without Start, to step the polling one reading at a
    // time.
    dialog_->OnPollTick();
    EXPECT_EQ(markerColour(), QColor(Qt::red));
    dialog_->OnPollTick();
    EXPECT_EQ(markerColour(), QColor(Qt::blue));
    const std::string reading = W<QLineEdit>("value_edit")->text().toStdString();
    W<QPushButton>("ok_button")->click();
    // Two readings, then OK's frame; OK confirms the last reading shown.
    EXPECT_EQ(FramesSince(), (Frames{"750B", "750B", "7506"}));
    W<QPushButton>("adjust_mode_button")->click();
    W<QPushButton>("exit_button")->click();
    // The last reading is stored as one byte at 03EF.
    EXPECT_EQ(ReadField(state.CurrentImage, Field{0x03EF, 1}), ToHexField(std::stoi(reading), 1));
}

TEST_F(AdjustDialogTest, TheCloseBoxLeavesLikeEscapeAndKeepsWhatWasConfirmed) {
    OpenDialog();
    EnterAdjustMode();
    AdjustItem(4);
    W<QLineEdit>("value_edit")->setText("128");
    W<QPushButton>("ok_button")->click();
    // Closing the window leaves like Escape, and the value confirmed with OK stays.
    dialog_->close();
    EXPECT_FALSE(dialog_->isVisible());
    // The value 128 for item 4 is stored unchanged as 0x80 at 03FE.
    EXPECT_EQ(ReadField(state.CurrentImage, Field{0x03FE, 1}), "80");
}

}  // namespace
}  // namespace nvc::ui::test

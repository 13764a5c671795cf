// The channel edit dialog through its widgets: opened from the main form, typed
// frequencies and codes committed when a control is left, Enter moving through the
// controls, the spin, delete-all with its question, the main form's lists following the
// table, the ways out; the code combos with their setting; the option and key forms.
#include "ui/editor/channel_edit_dialog.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/alignment/band_table.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "ui/app/command_ids.h"
#include "ui/editor/code_combo.h"
#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// 446.00625 MHz both ways, wide, high, stored on the 6.25 kHz raster.
const std::string kChannel = "2506604425066044FFFFFFFFFB0101FF";

// Fixture for the edit dialog tests. It starts the program for each test and owns the dialog it
// opens in dialog_, so the dialog outlives the call that opened it.
class ChannelEditDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
    }
    void TearDown() override {
        dialog_.reset();  // before the frame that is its parent
        UiTest::TearDown();
    }
    // Channels 1 and 2 in use and high; power all high with switching allowed.
    void ShowTwoChannels() {
        // Works on a copy and stores it as both the current and the saved image, so each test
        // starts with no unsaved change; the C key test depends on this when it checks that an
        // edit counts as unsaved.
        std::string image = state.CurrentImage;
        WriteChannelRecord(image, 1, kChannel);
        WriteChannelRecord(image, 2, kChannel);
        WriteField(image, fields::PowerBits, "FB");
        state.CurrentImage = state.SavedImage = image;
        // The band is detected from the new image before the form decodes it into its table and
        // lists.
        DetectBand(state, image);
        Form().DecodeImage();
    }
    CMainFrm& Form() { return *Frame().MainForm(); }

    // Opens the dialog on `row` as a person does, a click on the row and C, but shown
    // without running it modally, active.
    CChannelEditDlg& Open(int row) {
        // The hook replaces the form's own way of opening the editor. Instead of a modal run, the
        // dialog is made here, kept in dialog_ and shown, so the test can keep driving its widgets
        // after Open returns.
        Form().SetChannelEditor([this] {
            dialog_ = std::make_unique<CChannelEditDlg>(Form(), messages, &Frame());
            dialog_->show();
        });
        // The frame has to be active, or the click and the C key would not reach the table.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ClickCell(row, col::RxFrequency);
        PressKey(Qt::Key_C);
        EXPECT_NE(dialog_, nullptr);
        // Activating the dialog and waiting for it makes later key clicks and focus checks land in
        // the dialog rather than the frame.
        dialog_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return *dialog_;
    }
    // Looks up a named child of the open dialog. A missing name fails the test with that name, but
    // because the check is non-fatal the null pointer is still returned.
    template <typename T>
    T* In(const char* name) {
        T* widget = dialog_->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Types into a control and leaves it with Tab.
    void TypeAndLeave(QWidget* control, const QString& text) {
        control->setFocus();
        QWidget* typed = control;
        // An editable combo takes its keys in its line edit, so the text is typed there. A line
        // edit is cleared first, so the typed text replaces the old one.
        if (auto* combo = qobject_cast<QComboBox*>(control)) typed = combo->lineEdit();
        if (auto* edit = qobject_cast<QLineEdit*>(typed)) edit->clear();
        QTest::keyClicks(typed, text);
        // Leaving the control with Tab is the moment the dialog commits what was typed.
        QTest::keyClick(typed, Qt::Key_Tab);
    }
    // Reads the record from the current image, which is the one the dialog writes to.
    std::string Record(int channel) const { return ReadChannelRecord(state.CurrentImage, channel); }

    std::unique_ptr<CChannelEditDlg> dialog_;
};

TEST_F(ChannelEditDialogTest, KeyCOpensTheDialogOnTheClickedRowAndExitKeepsItSelected) {
    ShowTwoChannels();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ClickCell(2, col::Decode);
    bool sawDialog = false;
    // The callback runs while the dialog's modal loop is running. The checks after PressKey
    // therefore see the state after Exit has closed it.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CChannelEditDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        sawDialog = true;
        EXPECT_EQ(dialog->windowTitle().toStdString(), Msg(4112));
        EXPECT_EQ(dialog->findChild<QLineEdit*>("channel_edit")->text(), "2");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("rx_edit")->text(), "446.00625");
        EXPECT_EQ(Form().Table().SelectedChannels(), std::vector<int>{2});
        dialog->findChild<QCheckBox*>("beat_shift_check")->click();
        dialog->findChild<QPushButton*>("exit_button")->click();
    });
    // Focus is put on the squelch list, away from the table, yet C still opens the dialog on row
    // 2, the row that was clicked.
    Frame().findChild<QWidget*>("squelch_list")->setFocus();
    PressKey(Qt::Key_C);
    ASSERT_TRUE(sawDialog);
    // Ticking beat shift changes exactly one character of the stored record compared with
    // kChannel.
    EXPECT_EQ(Record(2), "2506604425066044FFFFFFFFF90101FF");
    EXPECT_EQ(Form().Table().SelectedChannels(), std::vector<int>{2});
    EXPECT_EQ(CellText(2, col::BeatShift), Msg(90003));
    EXPECT_NE(state.CurrentImage, state.SavedImage);  // the edit counts as unsaved
}

// Channel 5 starts empty, so the transmit edit stays disabled until a receive frequency is
// committed.
TEST_F(ChannelEditDialogTest, ATypedReceiveFrequencyMakesANewChannelWhenTheEditIsLeft) {
    Open(5);
    EXPECT_FALSE(In<QLineEdit>("tx_edit")->isEnabled());
    EXPECT_FALSE(In<QCheckBox>("in_use_check")->isChecked());
    TypeAndLeave(In<QLineEdit>("rx_edit"), "5");
    // In these tests a single typed digit n comes back as 446.00625 + 0.0125 × (n − 1). Here 5
    // gives 446.05625, 3 gives 446.03125 and 4 gives 446.04375.
    EXPECT_EQ(In<QLineEdit>("rx_edit")->text(), "446.05625");
    EXPECT_EQ(In<QLineEdit>("tx_edit")->text(), "446.05625");
    EXPECT_TRUE(In<QLineEdit>("tx_edit")->isEnabled());
    // Tab out of the receive edit of a new channel goes on to the transmit edit.
    EXPECT_EQ(QApplication::focusWidget(), In<QLineEdit>("tx_edit"));
    EXPECT_TRUE(In<QCheckBox>("in_use_check")->isChecked());
    EXPECT_TRUE(In<QCheckBox>("transmit_check")->isChecked());
    EXPECT_TRUE(In<QCheckBox>("wide_check")->isChecked());
    EXPECT_TRUE(In<QCheckBox>("high_power_check")->isChecked());
    EXPECT_TRUE(In<QPushButton>("save_default_button")->isEnabled());
    EXPECT_EQ(Record(5), "2556604425566044FFFFFFFFFB0101FF");
    EXPECT_EQ(CellText(5, col::RxFrequency), "446.05625");
    // The main form's power list follows the table: only high channels now.
    EXPECT_EQ(Frame().findChild<QComboBox*>("power_list")->currentIndex(), 0);
    // With the power list at index 0 the inhibit check is usable; the power test shows it turning
    // off at index 2.
    EXPECT_TRUE(Frame().findChild<QCheckBox*>("inhibit_check")->isEnabled());
}

TEST_F(ChannelEditDialogTest, AnOutOfBandFrequencyIsShownRed) {
    std::string image = state.CurrentImage;
    WriteChannelRecord(image, 1, "0000004500000045FFFFFFFFFB0000FF");  // 450 MHz in the 446 MHz edition
    state.CurrentImage = state.SavedImage = image;
    Form().DecodeImage();
    Open(1);
    // Opening normalises the receive edit to a legal frequency; transmit keeps its text.
    EXPECT_EQ(In<QLineEdit>("rx_edit")->text(), "446.00625");
    EXPECT_EQ(In<QLineEdit>("rx_edit")->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(In<QLineEdit>("tx_edit")->text(), "450.00000");
    // Only the out-of-band transmit text is drawn red; the normalised receive text stays black.
    EXPECT_EQ(In<QLineEdit>("tx_edit")->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(ChannelEditDialogTest, EnterMovesThroughTheControlsAndNeverCloses) {
    ShowTwoChannels();
    Open(1);
    auto* rx = In<QLineEdit>("rx_edit");
    auto* tx = In<QLineEdit>("tx_edit");
    rx->setFocus();
    QTest::keyClick(rx, Qt::Key_Return);
    EXPECT_TRUE(tx->hasFocus());
    // Moving into the next edit selects its whole text, so typing replaces it.
    EXPECT_EQ(tx->selectedText(), "446.00625");
    tx->setText("3");
    // Enter commits the typed "3" as 446.03125 and writes it to the record before focus moves on
    // to the decode combo.
    QTest::keyClick(tx, Qt::Key_Enter);
    EXPECT_EQ(tx->text(), "446.03125");
    EXPECT_TRUE(In<QComboBox>("decode_combo")->hasFocus());
    EXPECT_EQ(Record(1).substr(8, 8), "25316044");
    QTest::keyClick(In<QComboBox>("decode_combo")->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(In<QComboBox>("encode_combo")->hasFocus());
    QTest::keyClick(In<QComboBox>("encode_combo")->lineEdit(), Qt::Key_Return);
    // Return in the encode combo neither moves past it to a close button nor closes the dialog.
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(ChannelEditDialogTest, CodesChosenOrTypedAreCommittedAndDecodeLeadsEncode) {
    ShowTwoChannels();
    Open(1);
    auto* decode = In<QComboBox>("decode_combo");
    auto* encode = In<QComboBox>("encode_combo");
    // The combo holds 205 entries, and entry 0 is the no-code text checked in the combo test
    // below.
    ASSERT_EQ(decode->count(), 205);
    ASSERT_EQ(encode->currentIndex(), 0);
    decode->setCurrentIndex(12);
    // setCurrentIndex on its own emits no activated signal. Emitting it stands for a pick from the
    // list, and that pick is what commits.
    emit decode->activated(12);  // as the user's choice from the list
    // Encode was still at entry 0, so the decode pick at entry 12 is copied into it as "100.0".
    EXPECT_EQ(encode->currentText(), "100.0");
    EXPECT_EQ(Record(1).substr(16, 8), "00100010");

    // The lowercase "d03" is completed to D031N at entry 42 and written to the encode part of the
    // record.
    TypeAndLeave(encode, "d03");
    EXPECT_EQ(encode->currentText(), "D031N");
    EXPECT_EQ(encode->currentIndex(), 42);
    EXPECT_EQ(Record(1).substr(20, 4), "3180");
    EXPECT_EQ(CellText(1, col::Encode), "D031N");

    // Text matching no code falls back to the no-code entry and clears the decode part of the
    // record, while the code already chosen for encode is kept.
    TypeAndLeave(decode, "xyz");
    EXPECT_EQ(decode->currentText().toStdString(), Msg(90020));
    EXPECT_EQ(encode->currentText(), "D031N");  // a chosen encode code stays
    EXPECT_EQ(Record(1).substr(16, 4), "FFFF");
}

TEST_F(ChannelEditDialogTest, TheSpinWrapsAndATypedChannelNumberIsHeldToTheTable) {
    ShowTwoChannels();
    Open(16);
    // The spin wraps: up from 16 goes to 1, and down from 1 goes back to 16.
    In<QToolButton>("channel_up")->click();
    EXPECT_EQ(In<QLineEdit>("channel_edit")->text(), "1");
    EXPECT_EQ(In<QLineEdit>("rx_edit")->text(), "446.00625");
    // The table highlights the channel the dialog shows.
    EXPECT_EQ(Form().Table().SelectedChannels(), std::vector<int>{1});
    In<QToolButton>("channel_down")->click();
    EXPECT_EQ(In<QLineEdit>("channel_edit")->text(), "16");
    EXPECT_EQ(In<QLineEdit>("rx_edit")->text(), "");

    auto* number = In<QLineEdit>("channel_edit");
    number->setFocus();
    number->selectAll();
    // The text stays 16 after typing "99", so a number past the table's 16 channels is not taken.
    QTest::keyClicks(number, "99");
    EXPECT_EQ(number->text(), "16");
    number->selectAll();
    QTest::keyClicks(number, "2");
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(In<QLineEdit>("rx_edit")->text(), "446.00625");
    // The Up key in the number edit steps the channel just as the spin button does.
    QTest::keyClick(number, Qt::Key_Up);
    EXPECT_EQ(number->text(), "3");
}

TEST_F(ChannelEditDialogTest, DeleteAllAsksAndOnOkEmptiesTheChannelsAndTheMainFormsScanLists) {
    ShowTwoChannels();
    Open(1);
    const std::string before = state.CurrentImage;
    // The queued Cancel answer must leave the image untouched, and the question must offer OK and
    // Cancel.
    messages.answers = {Answer::Cancel};
    In<QPushButton>("delete_all_button")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(4113));
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(state.CurrentImage, before);

    messages.answers = {Answer::Ok};
    In<QPushButton>("delete_all_button")->click();
    // After OK, every channel record is all F and the scan area is all 0. The main form's priority
    // list shrinks to one entry and is disabled together with the scan function list.
    EXPECT_EQ(ReadField(state.CurrentImage, fields::ChannelBlock), std::string(512, 'F'));
    EXPECT_EQ(ReadField(state.CurrentImage, fields::ScanArea), std::string(512, '0'));
    EXPECT_EQ(CellText(1, col::RxFrequency), "");
    auto* priority = Frame().findChild<QComboBox*>("priority_list");
    EXPECT_EQ(priority->count(), 1);
    EXPECT_FALSE(priority->isEnabled());
    EXPECT_FALSE(Frame().findChild<QComboBox*>("scan_function_list")->isEnabled());
    EXPECT_FALSE(In<QCheckBox>("in_use_check")->isChecked());
    EXPECT_FALSE(In<QLineEdit>("tx_edit")->isEnabled());
    // The dialog stays open and now shows the emptied channel.
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(ChannelEditDialogTest, EscapeLeavesAsExitDoesAndKeepsWhatWasTyped) {
    ShowTwoChannels();
    Open(2);
    auto* rx = In<QLineEdit>("rx_edit");
    rx->setFocus();
    rx->selectAll();
    QTest::keyClicks(rx, "4");
    // Escape closes the dialog as Exit does and commits the typed "4" instead of dropping it.
    QTest::keyClick(rx, Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Record(2).substr(0, 8), "75436044");  // channel 4: 446.04375
}

TEST_F(ChannelEditDialogTest, PowerOfOneChannelMakesTheMainFormsPowerListSelectable) {
    ShowTwoChannels();
    Open(2);
    // Making channel 2 low while channel 1 stays high gives a mix: the power list moves to index
    // 2, inhibit is disabled and the power bits become FF.
    In<QCheckBox>("high_power_check")->click();
    EXPECT_EQ(Frame().findChild<QComboBox*>("power_list")->currentIndex(), 2);
    EXPECT_FALSE(Frame().findChild<QCheckBox*>("inhibit_check")->isEnabled());
    EXPECT_EQ(ReadField(state.CurrentImage, fields::PowerBits), "FF");
    // Taking channel 2 out of use sets its record to all F and disables beat shift. The power list
    // returns to index 0 because only channel 1, which is high, is left.
    In<QCheckBox>("in_use_check")->click();
    EXPECT_EQ(Record(2), std::string(32, 'F'));
    EXPECT_FALSE(In<QCheckBox>("beat_shift_check")->isEnabled());
    EXPECT_EQ(Frame().findChild<QComboBox*>("power_list")->currentIndex(), 0);
}

TEST_F(UiTest, CodeCombosFollowTheSettingForTypedCodes) {
    Start();
    QComboBox combo;
    combo.setEditable(true);
    FillSignallingCombo(&combo, state);
    EXPECT_EQ(combo.count(), 40);
    EXPECT_EQ(combo.itemText(39), "D023N");
    // FillCodeCombo replaces the 40 signalling entries rather than adding to them, which leaves
    // 205.
    FillCodeCombo(&combo, state);
    ASSERT_EQ(combo.count(), 205);
    EXPECT_EQ(combo.itemText(0).toStdString(), Msg(90020));

    combo.setEditText("88");
    // "88" is completed to "88.5", and the selection moves to entry 8.
    NormalizeCodeText(&combo, state);
    EXPECT_EQ(combo.currentText(), "88.5");
    EXPECT_EQ(combo.currentIndex(), 8);

    // The option is written to system.ini between the two calls, and the next call already follows
    // it.
    WriteFile("system.ini", "[option]\nallow_illegal_qtdqt=yes\n");
    combo.setEditText("d9");
    NormalizeCodeText(&combo, state);
    EXPECT_EQ(combo.currentText(), "D007N");
    EXPECT_EQ(combo.currentIndex(), 8);  // the selection is left alone
}

TEST_F(UiTest, OptionAndKeyFormsOpenOnceWithTheirFixedTextsAndOnlyClose) {
    Start();
    const std::string image = state.CurrentImage;
    // Each form opens as an MDI subwindow, and FormWindow returns it while it is open.
    Frame().OnCommand(cmd::kOptionForm);
    QMdiSubWindow* options = Frame().FormWindow(cmd::kOptionForm);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), "可选功能");
    auto* timer = options->findChild<QComboBox*>("tot_timer_list");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->count(), 11);
    EXPECT_EQ(timer->currentText(), "关");
    EXPECT_EQ(timer->itemText(10), "300");
    EXPECT_EQ(options->findChild<QComboBox*>("reset_time_list")->count(), 61);
    // The options form's squelch list starts with nothing selected (index -1).
    EXPECT_EQ(options->findChild<QComboBox*>("squelch_list")->currentIndex(), -1);
    EXPECT_EQ(options->findChild<QComboBox*>("power_list")->itemText(2), "可任选");

    Frame().OnCommand(cmd::kKeyForm);
    QMdiSubWindow* keys = Frame().FormWindow(cmd::kKeyForm);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->windowTitle(), "键设定");
    const auto radios = keys->findChildren<QRadioButton*>();
    EXPECT_EQ(radios.size(), 4);
    // None of the key form's four radio buttons is checked when it opens.
    for (QRadioButton* radio : radios) EXPECT_FALSE(radio->isChecked());

    // The command again brings the open form to the front.
    Frame().OnCommand(cmd::kOptionForm);
    EXPECT_EQ(Frame().FormWindow(cmd::kOptionForm), options);
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), options);
    // Three subwindows exist: the two forms and one more. The repeated command did not open a
    // second options form.
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 3);

    timer->setCurrentIndex(3);
    // OK is pressed after the timer has changed, yet the image stays the same, because these forms
    // only close.
    options->findChild<QPushButton*>("ok_button")->click();
    keys->findChild<QPushButton*>("cancel_button")->click();
    // The closed subwindows are removed by posted deletes, so those are flushed before FormWindow
    // is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().FormWindow(cmd::kOptionForm), nullptr);
    EXPECT_EQ(Frame().FormWindow(cmd::kKeyForm), nullptr);
    EXPECT_EQ(state.CurrentImage, image);
    // After closing, the same command opens the form again.
    Frame().OnCommand(cmd::kKeyForm);
    EXPECT_NE(Frame().FormWindow(cmd::kKeyForm), nullptr);
}

}  // namespace
}  // namespace nvc::ui::test

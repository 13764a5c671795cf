// The channel table in the hand: every feature driven by what a person sends (keys to the
// focused widget, clicks and drags where the cells are drawn, menus opened from the
// keyboard, dialogs answered with keys and clicks) and read where the person reads it (the
// cells on the screen, the status bar, the clipboard, the image the file is saved from).
// Also the keyboard of the test-frequency and port forms.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QUndoStack>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/plan_channel.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/alignment/test_frequency_view.h"
#include "ui/app/command_ids.h"
#include "ui/app/qt_text.h"
#include "ui/editor/channel_table_view.h"
#include "ui/editor/editor_window_messages.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui/link/compare_dialog.h"
#include "ui/link/write_dialog.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// A channel record of the 450 MHz band: receive and transmit on `mhz` (6.25 kHz raster),
// no codes, wide, high power, lockout as given.
std::string Channel(double mhz, bool lockout = false, bool beatShift = false) {
    ChannelRecord record;
    record.inUse = true;
    record.rx = record.tx = Frequency::FromMHz(mhz);
    record.rxRaster = record.txRaster = 1;
    record.wide = record.highPower = true;
    record.busyLockout = lockout;
    record.beatShift = beatShift;
    return BuildChannelRecord(record);
}

class ChannelTableTest : public UiTest {
protected:
    // Edition q-ax1 on its 450 MHz band: channel 1 460.000 with 88.5 Hz both ways, channel 2
    // 460.010 with D023N, receive only; channels 3 to 8 in use, 3 and 5 with busy lockout.
    void SetUp() override {
        UiTest::SetUp();
        StartOnQax1({{1, "000000460000004685088508DB0000FF"}, {2, "00100046FFFFFFFF2380FFFFFB0000FF"},
                     {3, Channel(461.0, true)}, {4, Channel(461.0125)}, {5, Channel(461.025, true, true)},
                     {6, Channel(461.0375)}, {7, Channel(461.05)}, {8, Channel(461.0625)}});
        Click(1, col::RxFrequency);
    }

    ChannelTableView& View() { return Frame().MainForm()->Table(); }
    QUndoStack& Stack() { return Frame().History().Stack(); }
    QModelIndex At(int channel, int column) { return View().model()->index(channel - 1, column - 1); }
    // What the cell shows.
    std::string Cell(int channel, int column) { return At(channel, column).data().toString().toStdString(); }
    std::string Status() { return Frame().statusBar()->currentMessage().toStdString(); }
    ChannelRecord Record(int channel) { return ParseChannelRecord(ReadChannelRecord(state.CurrentImage, channel)); }

    void Click(int channel, int column, Qt::KeyboardModifiers keys = {}) { ClickCell(channel, column, keys); }
    void Key(int key, Qt::KeyboardModifiers keys = {}) {
        BackFromDialog();
        PressKey(key, keys);
    }
    // After a dialog closes the window manager gives the main window the focus back, and
    // with it to the widget that had it; the offscreen platform leaves that to the test.
    void BackFromDialog() {
        if (QApplication::focusWidget()) return;
        QApplication::setActiveWindow(&Frame());
        // The widget that had the focus in the window takes it again, as on activation.
        if (!QApplication::focusWidget()) View().setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
    }
    // Each character to the widget that has the focus when it is typed: the first one
    // opens the cell's editor, the rest go into it.
    void Type(const QString& text) {
        for (const QChar character : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(character));
            QApplication::processEvents();
        }
    }
    // Rows first..last selected as a person does: a click on the first, then Shift+Down.
    void SelectWithKeys(int first, int last) {
        Click(first, col::RxFrequency);
        for (int row = first; row < last; ++row) Key(Qt::Key_Down, Qt::ShiftModifier);
    }
    std::vector<int> Selected() { return View().SelectedChannels(); }

    // Highlights the entry `message` of the open popup menu with Down and chooses it with Return.
    void ChooseInPopup(int message) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QString text = Q(Msg(message));
        for (int i = 0; i < 40 && (!menu->activeAction() || menu->activeAction()->text() != text); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_NE(menu->activeAction(), nullptr);
        ASSERT_EQ(menu->activeAction()->text(), text);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Edit menu by its Alt key, then the entry by the arrow keys.
    void FromEditMenu(int message) {
        BackFromDialog();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        ChooseInPopup(message);
    }
    // The table's context menu by Shift+F10, then the entry by the arrow keys.
    void FromContextMenu(int message) {
        Key(Qt::Key_F10, Qt::ShiftModifier);
        ChooseInPopup(message);
    }
    QLineEdit* FrequencyEditor() { return View().findChild<QLineEdit*>("cell_frequency_editor"); }
    // Counts the channel dialog's openings instead of showing it.
    int dialogs = 0;
    void CountDialogs() { Frame().MainForm()->SetChannelEditor([this] { ++dialogs; }); }
};

TEST_F(ChannelTableTest, EditMenuAndContextMenuCommandsActOnEveryRowSelectedWithShiftDown) {
    // Set for selected channels from the Edit menu: the menu takes the focus and hands it
    // back, the eight rows stay selected and all of them change.
    SelectWithKeys(1, 8);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    WhenModal([](QWidget* dialog) {
        // As a window manager does with a new dialog: it becomes the active window.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // A click on the tick box, where the style draws it.
        auto* tick = dialog->findChild<QCheckBox*>("power_tick");
        QStyleOptionButton box;
        box.initFrom(tick);
        QTest::mouseClick(tick, Qt::LeftButton, {}, tick->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, tick).center());
        QTest::keyClick(dialog->findChild<QComboBox*>("power_value"), Qt::Key_Down);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    FromEditMenu(kMsgSetForSelected);
    for (int channel = 1; channel <= 8; ++channel) EXPECT_EQ(Cell(channel, col::Power), Msg(kMsgLow)) << channel;
    EXPECT_EQ(Selected().size(), 8u);
    EXPECT_EQ(Stack().count(), 1);

    // Copy from the Edit menu and from the context menu: all eight rows.
    FromEditMenu(kMsgCopy);
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 9);  // header + 8 rows
    QApplication::clipboard()->clear();
    FromContextMenu(kMsgCopy);
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 9);

    // Delete from the context menu asks once and empties every selected channel.
    SelectWithKeys(6, 8);
    messages.answers = {Answer::Yes};
    FromContextMenu(kMsgDelete);
    for (int channel = 6; channel <= 8; ++channel) EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, channel).empty);
    EXPECT_FALSE(ReadPlanChannel(state.CurrentImage, 5).empty);

    // Cut from the Edit menu: copied, then emptied.
    SelectWithKeys(4, 5);
    FromEditMenu(kMsgCut);
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 4).empty);
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 5).empty);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("461.025000"));
}

TEST_F(ChannelTableTest, FillFromItsKeyFillsTheSelectedRows) {
    SelectWithKeys(10, 12);
    WhenModal([](QWidget* dialog) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* first = dialog->findChild<QLineEdit*>("first_frequency");
        first->selectAll();
        QTest::keyClicks(first, "451");
        auto* step = dialog->findChild<QComboBox*>("step");
        step->lineEdit() ? step->lineEdit()->selectAll() : void();
        QTest::keyClicks(step, "25");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Cell(10, col::RxFrequency), "451.00000");
    EXPECT_EQ(Cell(12, col::RxFrequency), "451.05000");
    EXPECT_EQ(Cell(12, col::TxFrequency), "451.05000");
    EXPECT_EQ(Stack().count(), 1);
}

// Dragging rows with the mouse needs a real display (the offscreen platform drops every
// drag at once): tests/x11/channel_table_walk.sh drags two rows there and reads the file.

TEST_F(ChannelTableTest, CopyAndPasteInsideTheProgramKeepEverySwitch) {
    Click(3, col::RxFrequency);
    Click(5, col::RxFrequency, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    Click(11, col::RxFrequency);
    Click(13, col::RxFrequency, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(11, col::BusyLockout), Msg(kMsgOn));
    EXPECT_EQ(Cell(13, col::BusyLockout), Msg(kMsgOn));
    EXPECT_EQ(Cell(13, col::BeatShift), Msg(kMsgOn));
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 13), ReadChannelRecord(state.CurrentImage, 5));
    EXPECT_TRUE(messages.shown.empty());

    // Text from another program has no column for them: the report says the channels keep their own.
    QApplication::clipboard()->setText("Location\tName\tFrequency\n1\t\t455.000000\n");
    Click(3, col::RxFrequency);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(3, col::RxFrequency), "455.00000");
    EXPECT_EQ(Cell(3, col::BusyLockout), Msg(kMsgOn));
    ASSERT_EQ(messages.shown.size(), 1u);
}

TEST_F(ChannelTableTest, ARefusedValueKeepsTheEditorOpenWithItsReasonAndEscapeGivesUp) {
    const std::string before = state.CurrentImage;
    Click(1, col::RxFrequency);
    Type("520");
    QLineEdit* editor = FrequencyEditor();
    ASSERT_NE(editor, nullptr);
    Key(Qt::Key_Return);
    ASSERT_EQ(FrequencyEditor(), editor);  // still open
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_NE(Status().find("520"), std::string::npos) << Status();
    EXPECT_EQ(state.CurrentImage, before);
    // Mended: taken, the editor closes.
    editor->selectAll();
    Type("461.1");
    Key(Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrequencyEditor(), nullptr);
    EXPECT_EQ(Cell(1, col::RxFrequency), "461.10000");
    // A code the radio does not offer: refused; Escape gives up and keeps the cell.
    Click(1, col::Decode);
    Key(Qt::Key_F2);
    auto* combo = View().findChild<QComboBox*>("cell_code_editor");
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->selectAll();
    Type("999.9");
    Key(Qt::Key_Return);
    EXPECT_NE(View().findChild<QComboBox*>("cell_code_editor"), nullptr);
    EXPECT_NE(Status().find("999.9"), std::string::npos) << Status();
    Key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(View().findChild<QComboBox*>("cell_code_editor"), nullptr);
    EXPECT_EQ(Cell(1, col::Decode), "88.5");
    EXPECT_EQ(Stack().count(), 1);
}

TEST_F(ChannelTableTest, AFrequencyOffTheRasterIsStoredWithANoteAndUndoneInOneStep) {
    Click(1, col::RxFrequency);
    Type("461.2234");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, col::RxFrequency), "461.22000");
    EXPECT_NE(Status().find("461.22000"), std::string::npos) << Status();
    EXPECT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText().toStdString(), Msg(4019) + " 1");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, col::RxFrequency), "460.00000");
}

TEST_F(ChannelTableTest, ALetterOnATextCellStartsEditingItAndRunsNoCommand) {
    const std::string before = state.CurrentImage;
    for (const auto& [column, letter] : {std::pair{col::Decode, Qt::Key_N}, std::pair{col::Encode, Qt::Key_S},
                                         std::pair{col::RxFrequency, Qt::Key_O}, std::pair{col::TxFrequency, Qt::Key_R}}) {
        Click(1, column);
        Key(letter);
        EXPECT_TRUE(View().Editing()) << column;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_TRUE(files.requests.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Cell(2, col::Decode), "D023N");
}

TEST_F(ChannelTableTest, NavigationKeysStayOnChannelCellsAndKeepTheRowSelected) {
    Click(5, col::Decode);
    for (const auto& [key, keys] : {std::pair{Qt::Key_PageUp, Qt::KeyboardModifiers{}}, std::pair{Qt::Key_Home, Qt::KeyboardModifiers{}},
                                    std::pair{Qt::Key_Home, Qt::KeyboardModifiers{Qt::ControlModifier}},
                                    std::pair{Qt::Key_End, Qt::KeyboardModifiers{Qt::ControlModifier}}}) {
        Key(key, keys);
        ASSERT_TRUE(View().currentIndex().isValid());
        EXPECT_EQ(Selected(), std::vector<int>{View().CurrentChannel()}) << key;
    }
    Click(3, col::RxFrequency);
    Key(Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ChannelTableTest, SpaceAndTheBoxTurnASwitchOverAndEnterAndCOpenTheDialog) {
    CountDialogs();
    Click(1, col::Power);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(1, col::Power), Msg(kMsgHigh));
    EXPECT_TRUE(Record(1).highPower);
    EXPECT_EQ(Stack().count(), 1);

    Key(Qt::Key_Return);
    Key(Qt::Key_C);
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(View().Editing());  // C started no edit
    // Switch cells of an empty channel are no boxes and take no key.
    Click(12, col::Bandwidth);
    Key(Qt::Key_Space);
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 12).empty);
    EXPECT_EQ(Stack().count(), 1);
}

TEST_F(ChannelTableTest, ATranslatedCatalogueChangesNoSwitchOfAnEditedChannel) {
    // The words of the switches are only shown: changed words change no switch.
    QFile file(Path("language.sys"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString catalogue = QString::fromUtf8(file.readAll());
    file.close();
    catalogue.replace(QRegularExpression("\\n204049=[^\\n]*"), "\n204049=Strong");
    catalogue.replace(QRegularExpression("\\n290003=[^\\n]*"), "\n290003=Yes");
    WriteFile("language.sys", catalogue.toUtf8());
    Click(3, col::RxFrequency);
    Type("462");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(3, col::RxFrequency), "462.00000");
    EXPECT_TRUE(Record(3).busyLockout);
    EXPECT_TRUE(Record(3).highPower);
    EXPECT_EQ(Cell(3, col::BusyLockout), "Yes");
}

TEST_F(ChannelTableTest, TheContextMenuIsNamedAndTheEditEntriesPromptInTheStatusBar) {
    QMenu* menu = Frame().MainForm()->Table().findChild<QMenu*>("channel_table_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->accessibleName().isEmpty());
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QStringList entries;
    for (QAction* action : Frame().findChild<QMenu*>("menu_edit")->actions()) {
        if (action->isSeparator()) continue;
        entries << action->text();
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->text().toStdString();
    }
    for (int message : {8403, 8404, 8405, 8406, 8407, 8401, 8402})
        EXPECT_TRUE(entries.contains(Q(Msg(message)))) << message;
}

TEST_F(ChannelTableTest, ChannelsWithTheSameReceiveFrequencyAndCodeAreMarked) {
    EXPECT_FALSE(At(1, col::RxFrequency).data(Qt::ToolTipRole).isValid());
    Click(2, col::RxFrequency);
    Type("460");
    Key(Qt::Key_Return);
    Click(2, col::Decode);
    Type("88.5");
    Key(Qt::Key_Return);
    EXPECT_EQ(At(1, col::RxFrequency).data(Qt::ToolTipRole).toString().toStdString(), Msg(8425, {"2"}));
    EXPECT_TRUE(View().model()->headerData(1, Qt::Vertical, Qt::BackgroundRole).isValid());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(At(1, col::RxFrequency).data(Qt::ToolTipRole).isValid());
}

TEST_F(ChannelTableTest, TheTestFrequencyFormLetsTheKeyboardOutAndEscapeCancels) {
    Frame().OnCommand(cmd::kTestFrequency);
    auto* form = Frame().findChild<CTestFreqFrm*>();
    ASSERT_NE(form, nullptr);
    form->View()->setFocus();
    QTest::keyClick(form->View(), Qt::Key_Tab);
    auto* ok = form->findChild<QPushButton*>("ok_button");
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->View());
    // Escape is Cancel (Enter on OK is in the form's own tests).
    QTest::keyClick(form->View(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().findChild<CTestFreqFrm*>(), nullptr);

    Frame().OnCommand(cmd::kPortForm);
    QWidget* port = Frame().findChild<QWidget*>("port_form");
    ASSERT_NE(port, nullptr);
    QTest::keyClick(port->findChild<QPushButton*>("confirm_button"), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().findChild<QWidget*>("port_form"), nullptr);
}

TEST_F(ChannelTableTest, TransferWindowsButtonsSayWhatTheyDo) {
    CWriteRadioDlg write(Frame(), &Frame());
    EXPECT_EQ(write.findChild<QPushButton*>("test_button")->text().toStdString(), Msg(8440));
    CCompareRadioDlg compare(Frame(), &Frame());
    EXPECT_EQ(compare.StartButton()->text().toStdString(), Msg(8441));
}

TEST_F(ChannelTableTest, TableMessagesExistInBothRanges) {
    AppState chinese = state;
    chinese.LanguageOffset = kChineseOffset;
    std::vector<int> numbers = {8440, 8441};
    for (int n = 8400; n <= 8439; ++n)
        if ((n < 8410 || n > 8416) && n != 8426 && n != 8429) numbers.push_back(n);
    for (int n : numbers) {
        EXPECT_FALSE(Msg(n).empty()) << n;
        EXPECT_NE(LoadMessage(chinese, n), Msg(n)) << n;
        EXPECT_FALSE(LoadMessage(chinese, n).empty()) << n;
    }
}

}  // namespace
}  // namespace nvc::ui::test

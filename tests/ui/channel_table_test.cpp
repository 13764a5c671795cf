// The channel table worked like a spreadsheet, through its keys and the mouse: in-place
// edits and their refusals, switches, the dialog keys, the clipboard both ways, dragging
// rows, the many-channel dialogs, the twin marks and the menus; and the keyboard of the
// test-frequency and port forms.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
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
#include "ui/controls/flex_grid.h"
#include "ui/editor/channel_table_actions.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui/link/compare_dialog.h"
#include "ui/link/write_dialog.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

class ChannelTableTest : public UiTest {
protected:
    // Edition q-ax1 on its 450 MHz band: channel 1 460.000 with 88.5 Hz both ways, channel 2
    // 460.010 with D023N, receive only.
    void SetUp() override {
        UiTest::SetUp();
        StartOnQax1({{1, "000000460000004685088508DB0000FF"}, {2, "00100046FFFFFFFF2380FFFFFB0000FF"}});
        Grid().setFocus();
    }

    CMSHFlexGrid& Grid() { return Frame().MainForm()->Grid(); }
    ChannelTableActions& Actions() { return *Frame().findChild<ChannelTableActions*>("channel_table_actions"); }
    QUndoStack& Stack() { return Frame().History().Stack(); }
    std::string Cell(int row, int column) { return Grid().TextMatrix(row, column); }
    void GoTo(int row, int column) {
        Grid().setCurrentCell(row, column);
        Grid().SetRow(row);
    }
    void SelectRows(int first, int last) {
        Grid().clearSelection();
        GoTo(first, 1);
        for (int r = first; r <= last; ++r)
            Grid().selectionModel()->select(Grid().model()->index(r, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QLineEdit* FrequencyEditor() { return Grid().findChild<QLineEdit*>("cell_frequency_editor"); }
    // Enter in a cell editor commits once the event loop runs again.
    void PressEnter(QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Counts the channel dialog's openings instead of showing it.
    int dialogs = 0;
    void CountDialogs() { Frame().MainForm()->SetChannelEditor([this] { ++dialogs; }); }
};

TEST_F(ChannelTableTest, TypingIntoAFrequencyCellEditsItInPlaceAsOneUndoStep) {
    GoTo(1, col::RxFrequency);
    QTest::keyClick(&Grid(), Qt::Key_4);
    QLineEdit* editor = FrequencyEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "4");  // the first key replaced the old value
    QTest::keyClicks(editor, "61.2234");
    PressEnter(editor);
    EXPECT_EQ(Cell(1, col::RxFrequency), "461.22000");  // snapped, shown at once
    EXPECT_EQ(ShowMHz(ReadPlanChannel(state.CurrentImage, 1).rx), FormatMHz(461.22));
    EXPECT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText().toStdString(), Msg(4019) + " 1");

    // F2 keeps the value for editing; Escape drops what was typed.
    GoTo(1, col::TxFrequency);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    editor = FrequencyEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "460.00000");
    QTest::keyClicks(editor, "455");
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Cell(1, col::TxFrequency), "460.00000");
    EXPECT_EQ(Stack().count(), 1);

    Stack().undo();
    EXPECT_EQ(Cell(1, col::RxFrequency), "460.00000");
}

TEST_F(ChannelTableTest, AValueTheRadioCannotHoldIsRefusedWithATooltipAndTheCellKept) {
    const std::string before = state.CurrentImage;
    GoTo(1, col::RxFrequency);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    QLineEdit* editor = FrequencyEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("480");
    PressEnter(editor);
    EXPECT_EQ(Cell(1, col::RxFrequency), "460.00000");
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_EQ(Actions().LastRefusal(), FillMessage(state, kMsgOutsideBand, {"480.00000", "450-470 MHz"}));
}

TEST_F(ChannelTableTest, CodeCellsOfferTheCodeListAndTakeTyping) {
    GoTo(2, col::Decode);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    auto* combo = Grid().findChild<QComboBox*>("cell_code_editor");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 205);
    EXPECT_EQ(combo->currentText(), "D023N");
    combo->setEditText("67");
    PressEnter(combo);
    EXPECT_EQ(Cell(2, col::Decode), "67.0");
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 2).substr(16, 4), "7006");
    // Channel 2 does not transmit: its transmit code is refused.
    EXPECT_EQ(Cell(2, col::Encode), "");
    Actions().EditCell(2, col::Encode, "67.0");
    EXPECT_EQ(Actions().LastRefusal(), FillMessage(state, kMsgChannelNoTransmit, {"2"}));
}

TEST_F(ChannelTableTest, SpaceAndASecondClickTurnASwitchOverAndEnterAndCOpenTheDialog) {
    CountDialogs();
    GoTo(1, col::Power);
    QTest::keyClick(&Grid(), Qt::Key_Space);
    EXPECT_EQ(Cell(1, col::Power), Msg(kMsgHigh));
    EXPECT_EQ(Stack().count(), 1);

    // The first click selects the cell, a click on the current cell turns it over.
    const QPoint scan = Grid().visualItemRect(Grid().item(2, col::Scan)).center();
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, scan);
    EXPECT_EQ(Cell(2, col::Scan), Msg(kMsgOff));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, scan);
    EXPECT_EQ(Cell(2, col::Scan), Msg(kMsgOn));
    EXPECT_TRUE(ReadScanMember(state.CurrentImage, 2));

    QTest::keyClick(&Grid(), Qt::Key_Return);
    QTest::keyClick(&Grid(), Qt::Key_C);
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(Grid().Editing());  // C started no edit
    // Switch cells of an empty channel refuse.
    GoTo(5, col::Bandwidth);
    QTest::keyClick(&Grid(), Qt::Key_Space);
    EXPECT_EQ(Actions().LastRefusal(), FillMessage(state, kMsgChannelEmpty, {"5"}));
}

TEST_F(ChannelTableTest, CopyPutsTabTextAndCsvOnTheClipboardAndPasteTakesEither) {
    SelectRows(1, 2);
    QTest::keySequence(&Grid(), QKeySequence::Copy);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("text/csv"));
    EXPECT_TRUE(data->text().startsWith("Location\tName\tFrequency\t"));
    EXPECT_EQ(data->text().count('\n'), 3);
    EXPECT_TRUE(QString::fromUtf8(data->data("text/csv")).startsWith("Location,Name,Frequency,"));

    SelectRows(5, 5);
    QTest::keySequence(&Grid(), QKeySequence::Paste);
    auto rowTexts = [this](int row) {
        std::vector<std::string> texts;
        for (int c = 1; c < kTableCols; ++c) texts.push_back(Cell(row, c));
        return texts;
    };
    EXPECT_EQ(rowTexts(5), rowTexts(1));
    EXPECT_EQ(rowTexts(6), rowTexts(2));

    // Cells copied in a spreadsheet, without the header line.
    const QString sheet = "1\t\t455.000000\t\t0.000000\t\t88.5\t88.5\t023\tNN\t023\tTone->Tone\tNFM\t5.00\t\tLow\t\r\n";
    QApplication::clipboard()->setText(sheet);
    SelectRows(9, 9);
    QTest::keySequence(&Grid(), QKeySequence::Paste);
    const PlanChannel pasted = ReadPlanChannel(state.CurrentImage, 9);
    EXPECT_EQ(ShowMHz(pasted.rx), FormatMHz(455.0));
    EXPECT_FALSE(pasted.wide);
    EXPECT_FALSE(pasted.highPower);
    EXPECT_EQ(Stack().count(), 2);

    SelectRows(5, 6);
    QTest::keySequence(&Grid(), QKeySequence::Cut);
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 5).empty);
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 6).empty);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("460.000000"));
    EXPECT_EQ(Stack().count(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChannelTableTest, ADroppedBlockOfRowsMovesThereAsOneStep) {
    const std::string one = ReadChannelRecord(state.CurrentImage, 1), two = ReadChannelRecord(state.CurrentImage, 2);
    SelectRows(1, 2);
    QMimeData* data = Grid().model()->mimeData(Grid().selectionModel()->selectedIndexes());
    const QPoint target = Grid().visualItemRect(Grid().item(7, 1)).center();
    QDragEnterEvent enter(target, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QDropEvent drop(target, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(Grid().viewport(), &enter);
    QApplication::sendEvent(Grid().viewport(), &drop);
    delete data;
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 6), one);
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 7), two);
    EXPECT_TRUE(ReadPlanChannel(state.CurrentImage, 1).empty);
    EXPECT_EQ(Cell(6, col::RxFrequency), "460.00000");
    EXPECT_EQ(Stack().count(), 1);
    EXPECT_EQ(Actions().SelectedRows(), (std::vector<int>{6, 7}));
}

TEST_F(ChannelTableTest, SetForSelectedAndFillWorkThroughTheirDialogs) {
    SelectRows(1, 3);
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>("bandwidth_tick")->setChecked(true);
        dialog->findChild<QComboBox*>("bandwidth_value")->setCurrentIndex(1);
        dialog->findChild<QCheckBox*>("decode_tick")->setChecked(true);
        dialog->findChild<QComboBox*>("decode_value")->setCurrentText("D754I");
        static_cast<QDialog*>(dialog)->accept();
    });
    messages.answers = {Answer::Ok};
    Actions().SetForSelected();
    for (int row : {1, 2}) {
        EXPECT_EQ(Cell(row, col::Bandwidth), Msg(kMsgNarrow));
        EXPECT_EQ(Cell(row, col::Decode), "D754I");
    }
    EXPECT_EQ(Cell(1, col::Encode), "88.5");
    ASSERT_EQ(messages.shown.size(), 1u);  // channel 3 is empty
    EXPECT_NE(messages.shown[0].text.find(FillMessage(state, kMsgChannelEmpty, {"3"})), std::string::npos);
    EXPECT_EQ(Stack().count(), 1);

    SelectRows(4, 6);
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("first_frequency")->setText("451");
        dialog->findChild<QComboBox*>("step")->setCurrentText("25");
        dialog->findChild<QRadioButton*>("offset_choice")->setChecked(true);
        dialog->findChild<QLineEdit*>("offset")->setText("5");
        static_cast<QDialog*>(dialog)->accept();
    });
    Actions().FillFrequencies();
    EXPECT_EQ(Cell(4, col::RxFrequency), "451.00000");
    EXPECT_EQ(Cell(6, col::RxFrequency), "451.05000");
    EXPECT_EQ(Cell(6, col::TxFrequency), "456.05000");
    EXPECT_EQ(Stack().count(), 2);
}

TEST_F(ChannelTableTest, ChannelsWithTheSameReceiveFrequencyAndCodeAreMarked) {
    EXPECT_TRUE(Grid().item(1, col::RxFrequency)->toolTip().isEmpty());
    Actions().EditCell(2, col::RxFrequency, "460");
    Actions().EditCell(2, col::Decode, "88.5");
    EXPECT_EQ(Grid().item(1, col::RxFrequency)->toolTip(), QString::fromStdString(FillMessage(state, 8425, {"2"})));
    EXPECT_EQ(Grid().item(2, col::Power)->toolTip(), QString::fromStdString(FillMessage(state, 8425, {"1"})));
    EXPECT_NE(Grid().item(2, 0)->background().color(), Grid().item(3, 0)->background().color());
    Stack().undo();
    EXPECT_TRUE(Grid().item(1, col::RxFrequency)->toolTip().isEmpty());
    EXPECT_EQ(Grid().item(2, 0)->background().color(), Grid().item(3, 0)->background().color());
}

TEST_F(ChannelTableTest, MenusListTheTableCommandsAndShiftF10OpensTheContextMenu) {
    QStringList edit;
    for (QAction* action : Frame().findChild<QMenu*>("menu_edit")->actions()) edit << action->text();
    for (int message : {8403, 8404, 8405, 8406, 8407, 8401, 8402})
        EXPECT_TRUE(edit.contains(QString::fromStdString(Msg(message)))) << message;
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) shown << action->text();
            menu->close();
        }
    });
    QTest::keyClick(&Grid(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(shown.contains(QString::fromStdString(Msg(8400))));
    // The mnemonics of the File and Edit menus are unique.
    for (const char* name : {"menu_file", "menu_edit"}) {
        QStringList keys;
        for (QAction* action : Frame().findChild<QMenu*>(name)->actions()) {
            const qsizetype mark = action->text().indexOf('&');
            if (mark < 0 || action->isSeparator() || !action->isVisible()) continue;
            const QString key = action->text().mid(mark + 1, 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << name << " " << action->text().toStdString();
            keys << key;
        }
    }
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
    for (int n = 8400; n <= 8428; ++n) numbers.push_back(n);
    for (int n : numbers) {
        EXPECT_FALSE(Msg(n).empty()) << n;
        EXPECT_NE(LoadMessage(chinese, n), Msg(n)) << n;
        EXPECT_FALSE(LoadMessage(chinese, n).empty()) << n;
    }
}

}  // namespace
}  // namespace nvc::ui::test

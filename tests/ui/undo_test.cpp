// Undo and redo in the desktop program. Every path by which the user changes the image is
// one step of the history or the start of a fresh one (New, Open, Read): after each, Undo
// then Redo returns the exact images, and undoing an earlier step never takes back bytes
// that a later step wrote. A path that changed the image behind the history's back is
// noticed, kept as a step of its own, and counted, so the table below finds it.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/editor/channel_edit_model.h"
#include "core/image/channel_record.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"
#include "sim/fake_clock.h"
#include "sim/in_process_control.h"
#include "sim/radio_memory_file.h"
#include "ui/alignment/adjust_dialog.h"
#include "ui/alignment/custom_band_dialog.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/alignment/test_frequency_view.h"
#include "ui/app/command_ids.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui/link/read_dialog.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// One way in which the user changes the image.
struct ImagePath {
    enum class Kind {
        Step,          // one step of the history, named `stepName`
        FreshHistory,  // the image is replaced as a whole and the history starts afresh
        NoChange,      // a window that edits nothing of the image
    };
    std::string name;
    Kind kind;
    std::string stepName;
    std::function<void()> run;
    // Checked after the step was undone: the windows show the image that is back.
    std::function<void()> showsImageBefore = nullptr;
};

class UndoTest : public UiTest {
protected:
    // Edition q-ax1 on its 450 MHz band, with two used channels; its port leads to a radio
    // in this process whose waits pass on a fake clock.
    void SetUp() override {
        UiTest::SetUp();
        WriteFile("system.ini", "[computer]\ncom=com1\n[ports]\ncom1=in-process\n");
        serialControls = [this]() -> std::unique_ptr<SerialControl> {
            return std::make_unique<sim::InProcessControl>(sim::RadioResponder(*radio_), clock_);
        };
        Start();
        state.EditionKey = "q-ax1";
        BuildDefaultImage(state, state.CurrentImage);
        WriteChannelRecord(state.CurrentImage, 1, "000000460000004685088508DB0000FF");
        WriteChannelRecord(state.CurrentImage, 2, "00100046001000462380FFFFFB0000FF");
        DetectBand(state, state.CurrentImage);
        state.SavedImage = state.CurrentImage;
        // As opening a file would: the image and a fresh history.
        History().Clear();
        Frame().MainForm()->DecodeImage();
        StartRadio(state.CurrentImage);
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }

    // The radio holds the image with alignment and test data of its own.
    void StartRadio(std::string image) {
        for (int a = 0x03E8; a < 0x0400; ++a) WriteByte(image, Field{a, 1}, 0x30 + (a - 0x03E8));
        sim::Memory memory{};
        ASSERT_TRUE(sim::MemoryFromImage(image, memory));
        radio_ = std::make_unique<sim::VirtualRadio>(sim::RadioOptions{}, memory);
        radioImage_ = image;
    }

    ImageHistory& History() { return Frame().History(); }
    QComboBox* List(const char* name) { return Find<QComboBox>(name); }
    QAction* Undo() { return Frame().findChild<QAction*>("action_undo"); }
    QAction* Redo() { return Frame().findChild<QAction*>("action_redo"); }
    QUndoStack& Stack() { return History().Stack(); }
    std::string UndoText(const std::string& step) {
        return QString::fromStdString(Msg(kMsgUndoStep)).arg(QString::fromStdString(step)).trimmed().toStdString();
    }

    void NextItem(const char* list) {
        QComboBox* combo = List(list);
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    }
    // Runs one session of the channel editor on `row`, opened by a click on the row and C.
    void EditChannel(int row, const std::function<void(ChannelEditModel&)>& edit) {
        Frame().MainForm()->SetChannelEditor([this, edit] {
            ChannelEditModel editor(Frame().MainForm()->Model());
            editor.Initialise();
            edit(editor);
        });
        ClickCell(row, col::RxFrequency);
        PressKey(Qt::Key_C);
    }
    void EditTestChannel(const QString& typed) {
        Frame().OnCommand(cmd::kTestFrequency);
        auto* form = Frame().findChild<CTestFreqFrm*>();
        ASSERT_NE(form, nullptr);
        QTableView* table = form->View();
        table->setFocus();
        table->setCurrentIndex(table->model()->index(1, 0));
        for (const QChar c : typed) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        form->OkButton()->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens a form of the Edit menu and leaves it with its OK button.
    void ConfirmForm(int command) {
        Frame().OnCommand(command);
        QMdiSubWindow* window = Frame().FormWindow(command);
        ASSERT_NE(window, nullptr);
        window->widget()->findChild<QPushButton*>("ok_button")->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void LeaveAlignmentMode() {
        CAdjustDlg dialog(Frame(), &Frame());
        ASSERT_TRUE(dialog.OnInitDialog());
        dialog.findChild<QPushButton*>("exit_button")->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    void ChooseCustomBand() {
        WhenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<CCustomBandDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>("lowest_edit")->setText("400.00000");
            dialog->findChild<QLineEdit*>("highest_edit")->setText("420.00000");
            dialog->findChild<QPushButton*>("ok_button")->click();
        });
        messages.answers = {Answer::Yes, Answer::No};  // change the band; do not save first
        List("band_list")->setCurrentIndex(4);
    }
    void ReadTheRadio() {
        WhenModal([](QWidget* modal) {
            auto* window = qobject_cast<CReadRadioDlg*>(modal);
            ASSERT_NE(window, nullptr);
            window->StartButton()->click();
            if (window->isVisible()) window->done(0);
        });
        messages.answers = {Answer::No};  // do not save the edits first
        Frame().OnCommand(cmd::kRead);
    }

    // Every path that writes the image, in an order in which each finds something to change.
    std::vector<ImagePath> Paths() {
        using Kind = ImagePath::Kind;
        return {
            {"main form list", Kind::Step, Msg(4010), [&] { NextItem("squelch_list"); },
             [&] {
                 EXPECT_EQ(List("squelch_list")->currentIndex(), ReadByte(state.CurrentImage, fields::SquelchLevel));
             }},
            {"main form check box", Kind::Step, Msg(4030), [&] { Find<QCheckBox>("beep_check")->click(); }},
            {"bandwidth of all channels", Kind::Step, Msg(4011), [&] { List("bandwidth_list")->setCurrentIndex(1); },
             [&] { EXPECT_EQ(CellText(1, 8), Msg(4047)); }},
            {"power of all channels", Kind::Step, Msg(4012), [&] { List("power_list")->setCurrentIndex(1); }},
            {"channel dialog", Kind::Step, Msg(4019) + " 6",
             [&] {
                 EditChannel(6, [](ChannelEditModel& editor) {
                     editor.rx.text = "465.5";
                     editor.OnRxLostFocus();
                     editor.scan.checked = true;
                     editor.OnSwitchClicked();
                 });
             },
             [&] { EXPECT_EQ(CellText(6, 1), ""); }},
            {"test frequency form", Kind::Step, Msg(5001), [&] { EditTestChannel("455.5"); }},
            {"paste", Kind::Step, Msg(8104),
             [&] {
                 SelectChannelsWithKeys(1, 2);
                 PressKey(Qt::Key_C, Qt::ControlModifier);
                 SelectChannelsWithKeys(10, 10);
                 PressKey(Qt::Key_V, Qt::ControlModifier);
             }},
            {"move", Kind::Step, QString::fromStdString(Msg(8106)).arg(10).toStdString(), [&] {
                 SelectChannelsWithKeys(10, 10);
                 PressKey(Qt::Key_Down, Qt::AltModifier);
             }},
            {"clear", Kind::Step, Msg(8105),
             [&] {
                 SelectChannelsWithKeys(11, 11);
                 messages.answers = {Answer::Yes};
                 PressKey(Qt::Key_Delete);
             }},
            {"in-place edit", Kind::Step, Msg(4019) + " 1",
             [&] {
                 ClickCell(1, col::RxFrequency);
                 PressKey(Qt::Key_4);
                 auto* editor = Table().findChild<QLineEdit*>("cell_frequency_editor");
                 ASSERT_NE(editor, nullptr);
                 ASSERT_EQ(QApplication::focusWidget(), editor);
                 QTest::keyClicks(editor, "61.5");
                 QTest::keyClick(editor, Qt::Key_Return);
                 QApplication::processEvents();
                 QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             },
             [&] { EXPECT_EQ(CellText(1, 1), "460.00000"); }},
            {"switch cell", Kind::Step, Msg(4019) + " 1",
             [&] {
                 ClickCell(1, col::Power);
                 PressKey(Qt::Key_Space);
             }},
            {"set for selected channels", Kind::Step, Msg(8419),
             [&] {
                 SelectChannelsWithKeys(1, 1);
                 WhenModal([](QWidget* dialog) {
                     dialog->findChild<QCheckBox*>("scan_tick")->setChecked(true);
                     dialog->findChild<QComboBox*>("scan_value")->setCurrentIndex(0);
                     static_cast<QDialog*>(dialog)->accept();
                 });
                 PressKey(Qt::Key_E, Qt::ControlModifier);
             }},
            {"fill frequencies", Kind::Step, Msg(8420),
             [&] {
                 SelectChannelsWithKeys(4, 5);
                 WhenModal([](QWidget* dialog) {
                     dialog->findChild<QLineEdit*>("first_frequency")->setText("451");
                     static_cast<QDialog*>(dialog)->accept();
                 });
                 PressKey(Qt::Key_D, Qt::ControlModifier);
             }},
            {"drag", Kind::Step, QString::fromStdString(Msg(8106)).arg(1).toStdString(),
             [&] {
                 // What the drop of row 1 on row 7 hands the table. The drag itself runs in the
                 // platform's drag loop, which the offscreen platform has not: the X11 walk
                 // drags rows with the mouse.
                 SelectChannelsWithKeys(1, 1);
                 QAbstractItemModel& model = *Table().model();
                 std::unique_ptr<QMimeData> data(model.mimeData(Table().selectionModel()->selectedIndexes()));
                 ASSERT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, TableCell(7, col::Decode)));
             }},
            {"cut", Kind::Step, "Cut",
             [&] {
                 int used = 1;
                 while (used < 16 && CellText(used, 1).empty()) ++used;
                 SelectChannelsWithKeys(used, used);
                 PressKey(Qt::Key_X, Qt::ControlModifier);
             }},
            {"delete all channels in the channel dialog", Kind::Step, Msg(4019) + " 3",
             [&] {
                 messages.answers = {Answer::Ok};
                 EditChannel(3, [this](ChannelEditModel& editor) { editor.DeleteAllChannels(messages); });
             }},
            {"import", Kind::Step, "Import channels",
             [&] {
                 WriteFile("plan.csv", "Location,Frequency,Mode\n3,452.5,NFM\n");
                 files.paths = {Path("plan.csv").toStdString()};
                 WhenModal([](QWidget* preview) {
                     QTest::mouseClick(preview->findChild<QWidget*>("import"), Qt::LeftButton);
                 });
                 Frame().OnCommand(cmd::kImportChannels);
             }},
            {"alignment values", Kind::Step, Msg(8100), [&] { LeaveAlignmentMode(); }},
            {"band change", Kind::Step, Msg(4001),
             [&] {
                 messages.answers = {Answer::Yes, Answer::No};
                 List("band_list")->setCurrentIndex(2);
             },
             [&] { EXPECT_EQ(List("band_list")->currentIndex(), 3); }},
            {"custom band", Kind::Step, Msg(4001), [&] { ChooseCustomBand(); },
             [&] {
                 EXPECT_EQ(state.CurrentBandKey, "400");
                 EXPECT_EQ(List("band_list")->currentIndex(), 2);
             }},
            {"optional functions form", Kind::NoChange, "", [&] { ConfirmForm(cmd::kOptionForm); }},
            {"key settings form", Kind::NoChange, "", [&] { ConfirmForm(cmd::kKeyForm); }},
            {"new", Kind::FreshHistory, "", [&] {
                 messages.answers = {Answer::No};
                 Frame().OnCommand(cmd::kNew);
             }},
            {"open", Kind::FreshHistory, "",
             [&] {
                 ASSERT_GE(SaveParameterFile(Path("kept.dat").toStdString(), radioImage_), 0);
                 files.paths = {Path("kept.dat").toStdString()};
                 messages.answers = {Answer::No};
                 Frame().OnCommand(cmd::kOpen);
                 ASSERT_EQ(state.CurrentImage, radioImage_);
             }},
            {"read", Kind::FreshHistory, "", [&] {
                 ReadTheRadio();
                 ASSERT_EQ(state.CurrentImage, radioImage_);
             }},
        };
    }

    // The earlier step before each path: the power save check box.
    void EarlierStep() { Find<QCheckBox>("power_save_check")->click(); }

    std::unique_ptr<sim::VirtualRadio> radio_;
    std::string radioImage_;
    sim::FakeClock clock_;
};

TEST_F(UndoTest, EveryPathThatChangesTheImageIsOneStepOrStartsAFreshHistory) {
    using Kind = ImagePath::Kind;
    for (const ImagePath& path : Paths()) {
        SCOPED_TRACE(path.name);
        messages.shown.clear();
        const std::string beforeEarlier = state.CurrentImage;
        EarlierStep();
        const std::string beforePath = state.CurrentImage;
        ASSERT_NE(beforePath, beforeEarlier);
        const int steps = Stack().count();
        path.run();
        const std::string afterPath = state.CurrentImage;
        EXPECT_TRUE(messages.answers.empty()) << "a question the path was expected to ask was not asked";
        messages.answers.clear();

        switch (path.kind) {
        case Kind::NoChange:
            EXPECT_EQ(afterPath, beforePath);
            EXPECT_EQ(Stack().count(), steps);
            break;
        case Kind::FreshHistory:
            EXPECT_EQ(Stack().count(), 0);
            EXPECT_FALSE(Undo()->isEnabled());
            EXPECT_FALSE(Redo()->isEnabled());
            break;
        case Kind::Step:
            ASSERT_NE(afterPath, beforePath);
            ASSERT_EQ(Stack().count(), steps + 1) << "the change is not one step of its own";
            EXPECT_EQ(Undo()->text().toStdString(), UndoText(path.stepName));
            // Undo takes back what the path wrote and nothing of the earlier step...
            Undo()->trigger();
            EXPECT_EQ(state.CurrentImage, beforePath);
            if (path.showsImageBefore) path.showsImageBefore();
            // ...and undoing the earlier step after it gives exactly the image before that.
            Undo()->trigger();
            EXPECT_EQ(state.CurrentImage, beforeEarlier);
            Redo()->trigger();
            EXPECT_EQ(state.CurrentImage, beforePath);
            Redo()->trigger();
            EXPECT_EQ(state.CurrentImage, afterPath);
            EXPECT_FALSE(Redo()->isEnabled());
            break;
        }
        EXPECT_EQ(History().UnrecordedChanges(), 0) << "the image was changed behind the history's back";
    }
}

TEST_F(UndoTest, AChangeBehindTheHistorysBackIsNoticedAndKeptAsAStep) {
    NextItem("squelch_list");
    const std::string afterSquelch = state.CurrentImage;
    // A writer that bypasses the history.
    WriteByte(state.CurrentImage, fields::TotTimer, 4);
    const std::string bypassed = state.CurrentImage;
    ASSERT_NE(bypassed, afterSquelch);
    Find<QCheckBox>("beep_check")->click();
    const std::string afterBeep = state.CurrentImage;

    EXPECT_EQ(History().UnrecordedChanges(), 1);
    ASSERT_EQ(Stack().count(), 3);
    Undo()->trigger();
    EXPECT_EQ(state.CurrentImage, bypassed) << "undoing the later step keeps the bypassing change";
    EXPECT_EQ(Undo()->text().toStdString(), UndoText(Msg(kMsgOtherChange)));
    Undo()->trigger();
    EXPECT_EQ(state.CurrentImage, afterSquelch);
    Redo()->trigger();
    Redo()->trigger();
    EXPECT_EQ(state.CurrentImage, afterBeep);

    // Found by an undo too: the unseen change is the one undone first.
    WriteByte(state.CurrentImage, fields::TotTimer, 6);
    Undo()->trigger();
    EXPECT_EQ(History().UnrecordedChanges(), 2);
    EXPECT_EQ(state.CurrentImage, afterBeep);
    Undo()->trigger();
    EXPECT_EQ(state.CurrentImage, bypassed);
}

TEST_F(UndoTest, ShortcutsAndAFreshHistoryAfterNew) {
    List("squelch_list")->setCurrentIndex(4);
    const std::string changed = state.CurrentImage;
    QTest::keySequence(&Frame(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_NE(state.CurrentImage, changed);
    QTest::keySequence(&Frame(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(state.CurrentImage, changed);

    // A change that leaves the image as it was is no step.
    List("squelch_list")->setCurrentIndex(4);
    EXPECT_EQ(Stack().count(), 1);

    messages.answers = {Answer::No};
    Frame().OnCommand(cmd::kNew);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_EQ(Undo()->text().toStdString(), UndoText(""));
}

TEST_F(UndoTest, StepNamesAndMenuTextsComeFromTheCatalogue) {
    for (int n : {8100, 8101, 8102, 8103, 8104, 8105, 8106}) {
        AppState chinese = state;
        chinese.LanguageOffset = kChineseOffset;
        EXPECT_FALSE(LoadMessage(chinese, n).empty()) << n;
        EXPECT_FALSE(Msg(n).empty()) << n;
        EXPECT_NE(LoadMessage(chinese, n), Msg(n)) << n;
    }
    EXPECT_EQ(UndoText(""), "Undo");
    EXPECT_EQ(Redo()->text().toStdString(), "Redo");
    EXPECT_EQ(UndoText("Paste channels"), "Undo Paste channels");
}

}  // namespace
}  // namespace nvc::ui::test

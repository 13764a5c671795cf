// Undo and redo in the desktop program: every kind of image change is one step on the
// Edit menu's entries, undo and redo return the exact images and every open form shows
// them, and New starts a fresh history.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <QUndoStack>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/editor/channel_edit_model.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/app/command_ids.h"
#include "ui/controls/flex_grid.h"
#include "ui/controls/mask_edit.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

class UndoTest : public UiTest {
protected:
    // Edition q-ax1 on its 450 MHz band, with two used channels.
    void SetUp() override {
        UiTest::SetUp();
        Start();
        state.EditionKey = "q-ax1";
        BuildDefaultImage(state, state.CurrentImage);
        WriteChannelRecord(state.CurrentImage, 1, "000000460000004685088508DB0000FF");
        WriteChannelRecord(state.CurrentImage, 2, "00100046001000462380FFFFFB0000FF");
        DetectBand(state, state.CurrentImage);
        state.SavedImage = state.CurrentImage;
        Frame().MainForm()->DecodeImage();
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }

    QComboBox* List(const char* name) { return Find<QComboBox>(name); }
    QAction* Undo() { return Frame().findChild<QAction*>("action_undo"); }
    QAction* Redo() { return Frame().findChild<QAction*>("action_redo"); }
    QUndoStack& Stack() { return Frame().History().Stack(); }

    void EditTestChannel(const QString& typed) {
        Frame().OnCommand(cmd::kTestFrequency);
        auto* form = Frame().findChild<CTestFreqFrm*>();
        ASSERT_NE(form, nullptr);
        CMSHFlexGrid* grid = form->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 1)).center());
        QTest::keyClick(form->Editor(), Qt::Key_Delete);
        QTest::keyClicks(form->Editor(), typed);
        QTest::keyClick(form->Editor(), Qt::Key_Return);
        form->OnOK();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(UndoTest, EveryKindOfStepUndoesAndRedoesToTheExactImages) {
    std::vector<std::string> images = {state.CurrentImage};
    std::vector<std::string> names;
    auto step = [&](const std::string& name, const std::function<void()>& change) {
        change();
        images.push_back(state.CurrentImage);
        names.push_back(name);
        ASSERT_EQ(Stack().count(), static_cast<int>(names.size())) << name;
        EXPECT_EQ(Undo()->text().toStdString(), "Undo " + name);
    };
    step(Msg(4010), [&] { List("squelch_list")->setCurrentIndex(3); });
    step(Msg(4011), [&] { List("bandwidth_list")->setCurrentIndex(1); });
    step(Msg(4030), [&] { Find<QCheckBox>("beep_check")->click(); });
    step(Msg(5001), [&] { EditTestChannel("455.5"); });
    // The table's editing keys, each one step.
    CMSHFlexGrid& grid = Frame().MainForm()->Grid();
    grid.setFocus();
    auto selectRows = [&](int first, int last) {
        grid.clearSelection();
        grid.SetRow(first);
        for (int r = first; r <= last; ++r) grid.selectionModel()->select(grid.model()->index(r, 1),
                                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    selectRows(1, 2);
    QTest::keySequence(&grid, QKeySequence::Copy);
    ASSERT_TRUE(QApplication::clipboard()->text().startsWith("Location,"));
    selectRows(10, 10);
    step("Paste channels", [&] { QTest::keySequence(&grid, QKeySequence::Paste); });
    auto rowTexts = [&grid](int row) {
        std::vector<std::string> texts;
        for (int c = 1; c < kTableCols; ++c) texts.push_back(grid.TextMatrix(row, c));
        return texts;
    };
    EXPECT_EQ(rowTexts(10), rowTexts(1));
    EXPECT_EQ(rowTexts(11), rowTexts(2));
    const std::vector<std::string> pasted = rowTexts(10);
    step("Move channel 10", [&] { QTest::keyClick(&grid, Qt::Key_Down, Qt::AltModifier); });
    EXPECT_EQ(rowTexts(11), pasted);
    selectRows(11, 11);
    messages.answers = {Answer::Yes};
    step("Clear channels", [&] { QTest::keyClick(&grid, Qt::Key_Delete); });
    EXPECT_EQ(ReadChannelRecord(state.CurrentImage, 11), std::string(32, 'F'));
    // The channel editor's whole session is one step.
    Frame().MainForm()->SetChannelEditor([this] {
        ChannelEditModel editor(Frame().MainForm()->Model());
        editor.Initialise();
        editor.rx.text = "465.5";
        editor.OnRxLostFocus();
        editor.scan.checked = true;
        editor.OnSwitchClicked();
        editor.Exit();
    });
    grid.SetRow(6);
    step(Msg(4019) + " 6", [&] { Frame().MainForm()->OpenChannelEditor(); });
    WriteFile("plan.csv", "Location,Frequency,Mode\n3,452.5,NFM\n");
    files.paths = {Path("plan.csv").toStdString()};
    messages.answers = {Answer::Ok};
    step("Import channels", [&] { Frame().OnCommand(cmd::kImportChannels); });
    EXPECT_EQ(messages.shown.back().text, "line 2: channel 3 taken\n1 taken, 0 skipped");
    messages.answers = {Answer::Yes, Answer::No};
    step(Msg(4001), [&] { List("band_list")->setCurrentIndex(2); });
    ASSERT_EQ(state.CurrentBandKey, "400");
    for (size_t i = 1; i < images.size(); ++i) EXPECT_NE(images[i], images[i - 1]) << names[i - 1];

    for (size_t i = images.size() - 1; i > 0; --i) {
        Undo()->trigger();
        EXPECT_EQ(state.CurrentImage, images[i - 1]) << "undo " << names[i - 1];
    }
    // The forms show the image that is back: band, squelch, narrow channels, beep.
    EXPECT_EQ(state.CurrentBandKey, "450");
    EXPECT_EQ(List("band_list")->currentIndex(), 3);
    EXPECT_EQ(List("squelch_list")->currentIndex(), ReadByte(images[0], fields::SquelchLevel));
    EXPECT_EQ(Frame().MainForm()->Grid().TextMatrix(1, 8), Msg(4047));
    EXPECT_FALSE(Undo()->isEnabled());

    for (size_t i = 1; i < images.size(); ++i) {
        Redo()->trigger();
        EXPECT_EQ(state.CurrentImage, images[i]) << "redo " << names[i - 1];
    }
    EXPECT_EQ(List("band_list")->currentIndex(), 2);
    EXPECT_FALSE(Redo()->isEnabled());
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
}

}  // namespace
}  // namespace nvc::ui::test

// The test-frequency form in the desktop program: opened by command 206, edited with the
// mouse and the keyboard, written back by OK and discarded by Cancel and the close box.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/alignment/title.h"
#include "core/image/memory_map.h"
#include "core/image/test_channels.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/app/command_ids.h"
#include "ui/controls/flex_grid.h"
#include "ui/controls/mask_edit.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

class TestFreqFormTest : public UiTest {
protected:
    // The program on the 146..174 MHz band of an edition that takes any frequency from
    // 100 to 999 MHz, so that typed VHF frequencies keep their value.
    void StartOnVhfBand() {
        Start();
        state.EditionKey = "nvc18";
        ApplyBand(state, state.CurrentImage, "146");
        DetectBand(state, state.CurrentImage);
        state.SavedImage = state.CurrentImage;
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }

    CTestFreqFrm* OpenForm() {
        Frame().OnCommand(cmd::kTestFrequency);
        auto* form = Frame().findChild<CTestFreqFrm*>();
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        }
        return form;
    }

    void ClickCell(CTestFreqFrm* form, int row, int col) {
        CMSHFlexGrid* grid = form->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, col)).center());
    }

    // Clicks the cell, deletes its selected text, types and presses Enter.
    void TypeInto(CTestFreqFrm* form, int row, int col, const QString& text) {
        ClickCell(form, row, col);
        QTest::keyClick(form->Editor(), Qt::Key_Delete);
        QTest::keyClicks(form->Editor(), text);
        QTest::keyClick(form->Editor(), Qt::Key_Return);
    }

    std::string Record(int record) const { return ReadField(state.CurrentImage, TestChannelRecordField(record)); }
    void Settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(TestFreqFormTest, CommandOpensTheFormOnceWithItsTitlesAndLayout) {
    StartOnVhfBand();
    Frame().setWindowTitle("changed");
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Frame().windowTitle().toStdString(), TitleText(state));
    QMdiSubWindow* window = Frame().FormWindow(cmd::kTestFrequency);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), Msg(5001));
    EXPECT_EQ(form->OkButton()->text().toStdString(), Msg(90000));
    EXPECT_EQ(form->CancelButton()->text().toStdString(), Msg(90001));
    EXPECT_FALSE(form->Editor()->isVisible());

    CMSHFlexGrid* grid = form->Grid();
    EXPECT_EQ(grid->TextMatrix(0, 1), Msg(5002));
    EXPECT_EQ(grid->TextMatrix(1, 1), "162.10000");
    EXPECT_EQ(grid->TextMatrix(1, 2), "162.00000");
    EXPECT_EQ(grid->TextMatrix(9, 1), "");
    // Every row and column shows whole inside the grid.
    int width = 0, height = 0;
    for (int c = 0; c < grid->columnCount(); ++c) width += grid->columnWidth(c);
    for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
    EXPECT_LE(width, grid->viewport()->width());
    EXPECT_LE(height, grid->viewport()->height());
    // Placed down and to the right of the corner, whole inside the main window.
    QTest::qWait(20);
    EXPECT_EQ(window->pos(), QPoint(200, 50));
    EXPECT_TRUE(Frame().MdiArea()->viewport()->rect().contains(window->geometry()))
        << window->geometry().bottom() << " below " << Frame().MdiArea()->viewport()->rect().bottom();

    // A second command activates the open window.
    Frame().MdiArea()->setActiveSubWindow(Frame().MdiArea()->subWindowList().first());
    Frame().OnCommand(cmd::kTestFrequency);
    EXPECT_EQ(Frame().findChildren<CTestFreqFrm*>().size(), 1);
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), window);
}

TEST_F(TestFreqFormTest, ClickPutsTheEditorOverTheCellWithItsTextSelected) {
    StartOnVhfBand();
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ClickCell(form, 3, 2);
    CMSMask* editor = form->Editor();
    ASSERT_TRUE(editor->isVisible());
    const QRect cell = form->Grid()->visualItemRect(form->Grid()->item(3, 2));
    EXPECT_TRUE(cell.adjusted(0, 0, 2, 2).contains(editor->geometry()))
        << editor->geometry().x() << "," << editor->geometry().y() << " in " << cell.x() << "," << cell.y();
    EXPECT_EQ(editor->text(), "173.97500");
    EXPECT_EQ(editor->selectedText(), "173.97500");
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(TestFreqFormTest, TypedFrequenciesAreSnappedAndFillThePartner) {
    StartOnVhfBand();
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    CMSHFlexGrid* grid = form->Grid();
    const struct {
        int row;
        const char* typed;
        const char* stored;
    } cases[] = {{9, "145.0031", "145.00000"}, {10, "145.007", "145.00625"}, {11, "145.0099", "145.00625"}};
    for (const auto& c : cases) {
        TypeInto(form, c.row, 1, c.typed);
        EXPECT_EQ(grid->TextMatrix(c.row, 1), c.stored) << c.typed;
        // The empty transmit cell took the same frequency, and the editor moved onto it.
        EXPECT_EQ(grid->TextMatrix(c.row, 2), c.stored) << c.typed;
        EXPECT_EQ(form->Editor()->text().toStdString(), c.stored);
        // Below the band: drawn red.
        EXPECT_EQ(grid->CellForeColor(c.row, 1), kOutOfBandColour);
        EXPECT_EQ(grid->CellForeColor(c.row, 2), kOutOfBandColour);
    }
    // A transmit cell that holds a value keeps it.
    TypeInto(form, 1, 1, "150.0125");
    EXPECT_EQ(grid->TextMatrix(1, 1), "150.01250");
    EXPECT_EQ(grid->TextMatrix(1, 2), "162.00000");
    EXPECT_EQ(grid->CellForeColor(1, 2), kColourBlack);
}

TEST_F(TestFreqFormTest, EnterInTheLastCellWrapsToTheFirstRow) {
    StartOnVhfBand();
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ClickCell(form, 16, 2);
    QTest::keyClick(form->Editor(), Qt::Key_Enter);
    EXPECT_EQ(form->Model().EditedRow(), 1);
    EXPECT_EQ(form->Model().EditedCol(), 1);
    EXPECT_EQ(form->Editor()->text(), "162.10000");
    const QRect cell = form->Grid()->visualItemRect(form->Grid()->item(1, 1));
    EXPECT_TRUE(cell.adjusted(0, 0, 2, 2).contains(form->Editor()->geometry()));
    // Enter on the OK button confirms: the form stores the table and closes.
    form->OkButton()->setFocus();
    QTest::keyClick(form->OkButton(), Qt::Key_Return);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr);
}

TEST_F(TestFreqFormTest, OkOnAnUntouchedGridKeepsTheImage) {
    StartOnVhfBand();
    const std::string before = state.CurrentImage;
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ClickCell(form, 2, 1);  // looking is not changing
    Frame().setWindowTitle("changed");
    form->OkButton()->click();
    Settle();
    EXPECT_EQ(state.CurrentImage, before);
    EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr);
    EXPECT_EQ(Frame().windowTitle().toStdString(), TitleText(state));
}

TEST_F(TestFreqFormTest, OkWritesTheEditsIncludingTheOpenCell) {
    StartOnVhfBand();
    CTestFreqFrm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    TypeInto(form, 4, 1, "163");
    QTest::keyClicks(form->Editor(), "164.5");  // still open when OK is pressed
    form->OkButton()->click();
    Settle();
    EXPECT_EQ(Record(4), "0000301600004516FFFFFFFFFFFFFFFF");
    EXPECT_EQ(state.CurrentImage.size(), size_t(kImageChars));
    EXPECT_NE(state.CurrentImage, state.SavedImage);
}

TEST_F(TestFreqFormTest, CancelAndTheCloseBoxDiscardTheEdits) {
    StartOnVhfBand();
    const std::string before = state.CurrentImage;
    for (const bool closeBox : {false, true}) {
        CTestFreqFrm* form = OpenForm();
        ASSERT_NE(form, nullptr);
        TypeInto(form, 1, 1, "");
        TypeInto(form, 5, 2, "170");
        EXPECT_EQ(form->Grid()->TextMatrix(1, 1), "");
        Frame().setWindowTitle("changed");
        if (closeBox)
            Frame().FormWindow(cmd::kTestFrequency)->close();
        else
            form->CancelButton()->click();
        Settle();
        EXPECT_EQ(state.CurrentImage, before) << closeBox;
        EXPECT_EQ(Frame().FormWindow(cmd::kTestFrequency), nullptr) << closeBox;
        EXPECT_EQ(Frame().windowTitle().toStdString(), TitleText(state)) << closeBox;
    }
}

}  // namespace
}  // namespace nvc::ui::test

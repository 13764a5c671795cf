// The custom band dialog's focus rules, OK, Cancel and the Enter/Escape rule; the grid
// adapter's sizes, colours, alignment, current cell, redraw and headings shrunk to fit.
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/alignment/default_image.h"
#include "core/image/hex_codec.h"
#include "ui/alignment/custom_band_dialog.h"
#include "ui/controls/fitting_cell_delegate.h"
#include "ui/controls/flex_grid.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

class CustomBandDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        state.ProgramDir = ProgramDir();
        state.EditionKey = "q-ax1";
        BuildDefaultImage(state, state.CurrentImage);
        state.CurrentImage = ReplaceField(state.CurrentImage, 2 * 0x250, 8, "FFFFFFFF");
    }
    QLineEdit* Edit(CCustomBandDlg& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }
    void LoseFocus(QWidget* widget) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &out);
    }
    int confirmed = 17;
};

TEST_F(CustomBandDialogTest, OpensEmptyWithoutACustomBandAndWithItsValuesOtherwise) {
    CCustomBandDlg empty(state, confirmed);
    EXPECT_EQ(empty.windowTitle().toStdString(), Msg(4027));
    for (const char* name : {"lowest_edit", "highest_edit", "first_if_edit"})
        EXPECT_TRUE(Edit(empty, name)->text().isEmpty());
    state.CurrentImage = ReplaceField(state.CurrentImage, 2 * 0x250, 26, "00000040000000422545FFFF01");
    CCustomBandDlg filled(state, confirmed);
    EXPECT_EQ(Edit(filled, "lowest_edit")->text(), "400.00000");
    EXPECT_EQ(Edit(filled, "highest_edit")->text(), "420.00000");
    EXPECT_EQ(Edit(filled, "first_if_edit")->text(), "45.25");
    EXPECT_TRUE(filled.findChild<QCheckBox*>("high_side_check")->isChecked());
}

TEST_F(CustomBandDialogTest, LeavingAnEditAppliesItsRule) {
    struct Case {
        const char* lowest;
        const char* highest;
        const char* leaves;
        const char* lowestAfter;
        const char* highestAfter;
    };
    const Case cases[] = {
        {"400", "480", "lowest_edit", "400.00000", "470.00000"},
        {"150", "120", "highest_edit", "120.00000", "120.00000"},
        {"50", "", "lowest_edit", "100.00000", "100.00000"},
        {"145.0099", "146", "lowest_edit", "145.00625", "146.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lowest) + " " + c.highest);
        CCustomBandDlg dialog(state, confirmed);
        Edit(dialog, "lowest_edit")->setText(c.lowest);
        Edit(dialog, "highest_edit")->setText(c.highest);
        LoseFocus(Edit(dialog, c.leaves));
        EXPECT_EQ(Edit(dialog, "lowest_edit")->text(), c.lowestAfter);
        EXPECT_EQ(Edit(dialog, "highest_edit")->text(), c.highestAfter);
    }
    CCustomBandDlg dialog(state, confirmed);
    Edit(dialog, "first_if_edit")->setText("123");
    LoseFocus(Edit(dialog, "first_if_edit"));
    EXPECT_EQ(Edit(dialog, "first_if_edit")->text(), "99.99");
}

TEST_F(CustomBandDialogTest, OkAtOnceOnAnEmptyDialogStoresTheClampedDefaults) {
    CCustomBandDlg dialog(state, confirmed);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Edit(dialog, "lowest_edit")->setFocus();
    ASSERT_TRUE(Edit(dialog, "lowest_edit")->hasFocus());
    // The click takes the focus from the lowest edit before the button acts.
    auto* ok = dialog.findChild<QPushButton*>("ok_button");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(state.CurrentImage.substr(2 * 0x250, 26), "00000010000000100050FFFF00");
}

TEST_F(CustomBandDialogTest, EnterAndEscapeNeverCloseCancelAndCloseReportZero) {
    const std::string before = state.CurrentImage;
    CCustomBandDlg dialog(state, confirmed);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Edit(dialog, "lowest_edit")->setText("400");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(Edit(dialog, "lowest_edit"), key);
        QTest::keyClick(dialog.findChild<QPushButton*>("ok_button"), key);
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(confirmed, 17);
    dialog.findChild<QPushButton*>("cancel_button")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(state.CurrentImage, before);

    confirmed = 17;
    CCustomBandDlg closed(state, confirmed);
    closed.show();
    closed.close();
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(state.CurrentImage, before);
}

TEST(FlexGridTest, SizesAreKeptInTwipsAndShownInPixels) {
    CMSHFlexGrid grid(17, 10);
    EXPECT_EQ(grid.Rows(), 17);
    EXPECT_EQ(grid.Cols(), 10);
    grid.SetColWidth(1, 1200);
    EXPECT_EQ(grid.ColWidth(1), 1200);
    EXPECT_EQ(grid.columnWidth(1), 80);
    grid.SetRowHeight(2, 238);
    EXPECT_EQ(grid.RowHeight(2), 238);
    EXPECT_EQ(grid.rowHeight(2), 16);
    EXPECT_EQ(CMSHFlexGrid::TwipsToPixels(1060), 71);
}

TEST(FlexGridTest, AHeadingWiderThanItsColumnIsDrawnInASmallerFontAndValuesNever) {
    QFont font;
    font.setPointSizeF(9);
    const QString heading = QString::fromUtf8("接收频率(MHz)");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(heading);
    const struct {
        const char* name;
        int width;
        bool shrinks;
    } cases[] = {{"room to spare", static_cast<int>(natural) + 10, false},
                 {"a little too narrow", static_cast<int>(natural * 0.8), true},
                 {"far too narrow", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont fitted = FittingCellDelegate::FontToFit(font, heading, c.width);
        EXPECT_EQ(fitted.pointSizeF() < font.pointSizeF(), c.shrinks);
        EXPECT_GE(fitted.pointSizeF(), FittingCellDelegate::kSmallestPoints);
        if (fitted.pointSizeF() > FittingCellDelegate::kSmallestPoints) {
            EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(heading), c.width);
        }
    }

    // In a grid: the heading cell's drawing font shrinks, the same text in a value cell not.
    struct Probe : FittingCellDelegate {
        using FittingCellDelegate::FittingCellDelegate;
        using FittingCellDelegate::initStyleOption;
    };
    CMSHFlexGrid grid(3, 2);
    grid.resize(400, 200);
    grid.SetColWidth(1, 600);  // 40 pixels
    grid.SetTextMatrix(0, 1, heading.toStdString());
    grid.SetTextMatrix(1, 1, heading.toStdString());
    Probe probe(&grid);
    auto drawnFont = [&](int row) {
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        option.widget = &grid;
        option.rect = grid.visualRect(grid.model()->index(row, 1));
        probe.initStyleOption(&option, grid.model()->index(row, 1));
        return option.font;
    };
    EXPECT_LT(drawnFont(0).pointSizeF(), grid.font().pointSizeF());
    EXPECT_EQ(drawnFont(1).pointSizeF(), grid.font().pointSizeF());
    EXPECT_EQ(grid.item(0, 1)->font().pointSizeF(), grid.font().pointSizeF()) << "the cell keeps its font";
}

TEST(FlexGridTest, CurrentCellColoursAndAlignment) {
    CMSHFlexGrid grid(17, 10);
    grid.SetTextMatrix(4, 2, " 446.00625 ");
    EXPECT_EQ(grid.TextMatrix(4, 2), " 446.00625 ");  // exactly as put
    grid.SetRow(4);
    grid.SetCol(2);
    EXPECT_EQ(grid.Text(), " 446.00625 ");
    grid.SetCellForeColor(kOutOfBandColour);
    grid.SetCellBackColor(0x00FF00);
    EXPECT_EQ(grid.CellForeColor(4, 2), kOutOfBandColour);
    EXPECT_EQ(grid.item(4, 2)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.item(4, 2)->background().color(), QColor(0, 255, 0));
    // Cells without a colour of their own follow the control's text colour.
    grid.SetForeColor(0xFF0000);
    EXPECT_EQ(grid.CellForeColor(4, 3), 0xFF0000u);
    EXPECT_EQ(grid.item(4, 3)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(grid.CellForeColor(4, 2), kOutOfBandColour);

    grid.SetColAlignment(3, kAlignCentre);
    grid.SetFixedAlignment(3, kAlignCentre);
    EXPECT_EQ(grid.item(5, 3)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.item(0, 3)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    grid.SetCellAlignment(0);
    EXPECT_EQ(grid.item(4, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignTop));

    grid.SetRedraw(false);
    EXPECT_FALSE(grid.updatesEnabled());
    grid.SetRedraw(true);
    EXPECT_TRUE(grid.updatesEnabled());
}

TEST(FlexGridTest, ClicksMakeTheClickedDataCellCurrent) {
    CMSHFlexGrid grid(17, 10);
    grid.resize(760, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    int clicks = 0;
    QObject::connect(&grid, &CMSHFlexGrid::Clicked, [&] { ++clicks; });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(6, 3)).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Col(), 3);
    // A header cell is not a data cell: the current cell stays.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 0)).center());
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Col(), 3);
}

}  // namespace
}  // namespace nvc::ui::test

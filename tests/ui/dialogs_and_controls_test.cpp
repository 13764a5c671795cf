// The custom band dialog's focus rules, OK, Cancel and the Enter/Escape rule; the grid
// adapter's sizes, colours, alignment, current cell, redraw and headings shrunk to fit.
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/alignment/default_image.h"
#include "core/image/hex_codec.h"
#include "ui/alignment/custom_band_dialog.h"
#include "ui/controls/fitting_header_view.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

// Runs the custom band dialog on a default q-ax1 image held as hex text, two characters per byte,
// so byte offset 0x250 sits at character 2 * 0x250.
class CustomBandDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        state.ProgramDir = ProgramDir();
        state.EditionKey = "q-ax1";
        BuildDefaultImage(state, state.CurrentImage);
        // Writes eight F characters at byte 0x250; the first test treats the dialog that opens on
        // this image as having no custom band, with every edit empty.
        state.CurrentImage = ReplaceField(state.CurrentImage, 2 * 0x250, 8, "FFFFFFFF");
    }
    QLineEdit* Edit(CCustomBandDlg& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }
    void LoseFocus(QWidget* widget) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &out);
    }
    // Starts at 17, a value no dialog here reports, so an unchanged 17 shows that no result was
    // written yet; OK sets 1, while Cancel or closing sets 0.
    int confirmed = 17;
};

TEST_F(CustomBandDialogTest, OpensEmptyWithoutACustomBandAndWithItsValuesOtherwise) {
    CCustomBandDlg empty(state, confirmed);
    EXPECT_EQ(empty.windowTitle().toStdString(), Msg(4027));
    for (const char* name : {"lowest_edit", "highest_edit", "first_if_edit"})
        EXPECT_TRUE(Edit(empty, name)->text().isEmpty());
    // Replaces 26 hex characters at the same offset; from them the dialog is expected to fill all
    // three edits and tick the high side box.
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
    // Each row types both edges and leaves one edit: leaving the lowest with 400 and 480 pulls the
    // highest down to 470; leaving the highest with 150 above 120 sets both to 120; 50 with an
    // empty highest gives 100 for both; 145.0099 lands on 145.00625, below what was typed.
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
        // Only a focus-out event is sent to the edit, with the dialog never shown, so the rule
        // must run from the event itself.
        LoseFocus(Edit(dialog, c.leaves));
        EXPECT_EQ(Edit(dialog, "lowest_edit")->text(), c.lowestAfter);
        EXPECT_EQ(Edit(dialog, "highest_edit")->text(), c.highestAfter);
    }
    CCustomBandDlg dialog(state, confirmed);
    Edit(dialog, "first_if_edit")->setText("123");
    LoseFocus(Edit(dialog, "first_if_edit"));
    // A first IF of 123 is brought down to 99.99 when its edit is left.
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
    // Although the edits were never filled, the focus-out rule runs before OK acts, so OK reports
    // 1 and stores the clamped defaults at the custom band's offset.
    EXPECT_EQ(state.CurrentImage.substr(2 * 0x250, 26), "00000010000000100050FFFF00");
}

TEST_F(CustomBandDialogTest, EnterAndEscapeNeverCloseCancelAndCloseReportZero) {
    const std::string before = state.CurrentImage;
    CCustomBandDlg dialog(state, confirmed);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Edit(dialog, "lowest_edit")->setText("400");
    // Each key goes both to the lowest edit and to the OK button; none of the six presses may
    // close the dialog or change confirmed.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(Edit(dialog, "lowest_edit"), key);
        QTest::keyClick(dialog.findChild<QPushButton*>("ok_button"), key);
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(confirmed, 17);
    dialog.findChild<QPushButton*>("cancel_button")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(confirmed, 0);
    // Cancel leaves the image exactly as it was before the dialog opened, even though the lowest
    // edit held 400.
    EXPECT_EQ(state.CurrentImage, before);

    // Reset so that the close below is seen to write 0 itself rather than leaving the value Cancel
    // wrote.
    confirmed = 17;
    CCustomBandDlg closed(state, confirmed);
    closed.show();
    closed.close();
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(state.CurrentImage, before);
}

TEST(FittingHeaderTest, ATitleWiderThanItsSectionIsDrawnInASmallerFont) {
    QFont font;
    font.setPointSizeF(9);
    const QString heading = QString::fromUtf8("接收频率(MHz)");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(heading);
    // The cases sit 10 pixels wider than the heading's natural width at 9 points, at 80% of that
    // width, and at 5 pixels.
    const struct {
        const char* name;
        int width;
        bool shrinks;
    } cases[] = {{"room to spare", static_cast<int>(natural) + 10, false},
                 {"a little too narrow", static_cast<int>(natural * 0.8), true},
                 {"far too narrow", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont fitted = FontToFit(font, heading, c.width);
        EXPECT_EQ(fitted.pointSizeF() < font.pointSizeF(), c.shrinks);
        EXPECT_GE(fitted.pointSizeF(), kSmallestPoints);
        // At the smallest size the heading may still overflow a 5 pixel section, so the fit is
        // checked only while the font stayed above that floor.
        if (fitted.pointSizeF() > kSmallestPoints) {
            EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(heading), c.width);
        }
    }
}

}  // namespace
}  // namespace nvc::ui::test

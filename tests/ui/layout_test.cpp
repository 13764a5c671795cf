// The main window at its default size shows every control of the main form whole:
// no label, list or check box narrower than its text, the channel table and the child
// window inside the frame. With NVC_SCREENSHOT set, the window is also saved there.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleOptionComboBox>
#include <QTest>

#include "ui/editor/main_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

TEST_F(UiTest, DefaultSizeShowsTheWholeMainFormUnclipped) {
    Start();
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    QTest::qWait(20);
    CMainFrm* form = Frame().MainForm();
    QMdiSubWindow* child = Frame().MdiArea()->subWindowList().first();
    const QRect area = Frame().MdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(child->geometry()))
        << "child " << child->geometry().width() << "x" << child->geometry().height() << " in "
        << area.width() << "x" << area.height();
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QLabel*>(widget) ||
            qobject_cast<QCheckBox*>(widget)) {
            QSize needed = widget->minimumSizeHint();
            // A drop list must show its selected item whole; the open list shows the rest.
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                const QSize text(combo->fontMetrics().horizontalAdvance(combo->currentText()),
                                 combo->height());
                needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo);
            }
            EXPECT_GE(widget->width(), needed.width()) << widget->objectName().toStdString();
            EXPECT_GE(widget->height(), widget->minimumSizeHint().height())
                << widget->objectName().toStdString();
        }
        EXPECT_TRUE(form->rect().contains(QRect(widget->mapTo(form, QPoint(0, 0)), widget->size())))
            << widget->objectName().toStdString();
    }
    // Every column of the table is visible in full.
    ChannelTableView& table = form->Table();
    int columns = 0;
    for (int c = 0; c < table.model()->columnCount(); ++c) columns += table.columnWidth(c);
    EXPECT_LE(columns, table.viewport()->width());
    int rows = 0;
    for (int r = 0; r < table.model()->rowCount(); ++r) rows += table.rowHeight(r);
    EXPECT_LE(rows, table.viewport()->height());
    if (!qEnvironmentVariableIsEmpty("NVC_SCREENSHOT"))
        Frame().grab().save(qEnvironmentVariable("NVC_SCREENSHOT"));
}

}  // namespace
}  // namespace nvc::ui::test

/*
 * Paints a text heading onto a QTableView's corner button by installing an event filter on it.
 * SetCornerHeading finds the view's first direct QAbstractButton child and sets its accessible
 * name. It then updates the existing painter, found by object name, or creates one parented to the
 * view, and asks the button to repaint.
 */
#include "ui/controls/corner_heading.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>

namespace nvc::ui {
namespace {

// Paints the corner button as a header section with the text, in the header's font.
class CornerPainter : public QObject {
public:
    static constexpr const char* kName = "corner_heading_painter";
    CornerPainter(QTableView& view, const QString& text) : QObject(&view), view_(view), text_(text) {
        setObjectName(kName);
    }
    void SetText(const QString& text) { text_ = text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only paint events are taken over; clicks and all other events reach the button
        // unchanged.
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QWidget*>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.state |= QStyle::State_Raised;
        // The enabled state follows the view, so the heading greys out together with the table.
        if (view_.isEnabled()) option.state |= QStyle::State_Enabled;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        option.text = text_;
        option.textAlignment = Qt::AlignCenter;
        QStylePainter painter(corner);
        painter.setFont(view_.horizontalHeader()->font());
        option.fontMetrics = painter.fontMetrics();
        painter.drawControl(QStyle::CE_Header, option);
        // Returning true stops the button's own painting.
        return true;
    }

private:
    QTableView& view_;
    QString text_;
};

}  // namespace

void SetCornerHeading(QTableView& view, const QString& text) {
    auto* corner = view.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (!corner) return;
    corner->setAccessibleName(text);
    // The painter is looked up by name, so a repeated call reuses it instead of stacking a second
    // filter.
    if (QObject* painter = view.findChild<QObject*>(CornerPainter::kName, Qt::FindDirectChildrenOnly)) {
        static_cast<CornerPainter*>(painter)->SetText(text);
    } else {
        corner->installEventFilter(new CornerPainter(view, text));
    }
    corner->update();
}

}  // namespace nvc::ui

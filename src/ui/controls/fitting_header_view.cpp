#include "ui/controls/fitting_header_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace nvc::ui {

namespace {

// Room the style keeps beside a title.
constexpr int kTitleMargins = 6;

}  // namespace

QFont FontToFit(const QFont& font, const QString& text, int width) {
    const qreal needed = QFontMetricsF(font).horizontalAdvance(text);
    if (text.isEmpty() || width <= 0 || needed <= width || font.pointSizeF() <= 0) return font;
    QFont fitted = font;
    qreal points = std::max(kSmallestPoints, font.pointSizeF() * width / needed);
    fitted.setPointSizeF(points);
    // Text width does not scale exactly with the size (hinting): step down until it fits.
    while (points > kSmallestPoints && QFontMetricsF(fitted).horizontalAdvance(text) > width) {
        points = std::max(kSmallestPoints, points - 0.25);
        fitted.setPointSizeF(points);
    }
    return fitted;
}

void FittingHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    painter->save();
    painter->setFont(FontToFit(font(), text, rect.width() - kTitleMargins));
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
}

}  // namespace nvc::ui

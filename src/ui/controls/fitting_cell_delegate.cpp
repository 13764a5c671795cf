#include "ui/controls/fitting_cell_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>

namespace nvc::ui {

QFont FittingCellDelegate::FontToFit(const QFont& font, const QString& text, int width) {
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

void FittingCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Only headings (the fixed, unselectable cells) shrink; values are never drawn smaller.
    if (index.flags() & Qt::ItemIsSelectable) return;
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1);
    option->font = FontToFit(option->font, option->text, option->rect.width() - margins);
}

}  // namespace nvc::ui

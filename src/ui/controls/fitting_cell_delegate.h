#pragma once
// Draws the grid's fixed heading cells with their font shrunk until the text fits the
// column. Column widths are part of each form's layout, and a heading that fits in one
// language or font (English, or a hinted font at one scale) can be wider in another: the
// Chinese headings were cut off. Only the drawing changes; the cell keeps its font.
#include <QStyledItemDelegate>

namespace nvc::ui {

class FittingCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // `font` as it is when `text` fits into `width` pixels; otherwise smaller, down to
    // kSmallestPoints, the smallest size still legible.
    static QFont FontToFit(const QFont& font, const QString& text, int width);
    static constexpr double kSmallestPoints = 6.0;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace nvc::ui

#pragma once
// A table header whose titles are drawn with their font shrunk until they fit their
// section. Column widths are part of each form's layout, and a title that fits in one
// language or font (English, or a hinted font at one scale) can be wider in another: the
// Chinese titles were cut off. Only the drawing changes; the header keeps its font.
#include <QHeaderView>

namespace nvc::ui {

// `font` as it is when `text` fits into `width` pixels; otherwise smaller, down to
// kSmallestPoints, the smallest size still legible.
inline constexpr double kSmallestPoints = 6.0;
QFont FontToFit(const QFont& font, const QString& text, int width);

class FittingHeaderView : public QHeaderView {
    Q_OBJECT
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace nvc::ui

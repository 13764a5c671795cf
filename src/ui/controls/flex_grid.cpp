/*
 * Implements a grid over QTableWidget that keeps its own sizes in twips and its own per-cell
 * colours, and addresses cells through a current row and column. Each setter first stores the
 * value in colTwips_, rowTwips_, the per-cell styles or foreColour_, then pushes it to the Qt
 * items. PaintCell recomputes one cell's brushes, and ApplySizes converts all twips to pixels,
 * stretched to the viewport when asked. Cell setters act on row_ and col_, which SetRow, SetCol,
 * clicks, double clicks and keyboard moves update.
 */
#include "ui/controls/flex_grid.h"

#include <QHeaderView>
#include <cmath>

#include "ui/controls/fitting_cell_delegate.h"

namespace nvc::ui {
namespace {

// Background of the fixed header cells.
const QColor kFixedBack(224, 224, 224);
// Twips of a cell before a size was put (one row of text, one narrow column).
constexpr int kDefaultRowTwips = 240;
constexpr int kDefaultColTwips = 960;

}  // namespace

CMSHFlexGrid::CMSHFlexGrid(int rows, int cols, QWidget* parent)
    : QTableWidget(rows, cols, parent),
      styles_(static_cast<size_t>(rows * cols)),
      colTwips_(static_cast<size_t>(cols), kDefaultColTwips),
      rowTwips_(static_cast<size_t>(rows), kDefaultRowTwips) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A one-pixel minimum lets small twips sizes shrink sections below the style's usual minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's selection is off; the current cell is tracked in row_ and col_ instead.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new FittingCellDelegate(this));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem;
            // Fixed cells lack ItemIsSelectable, which FittingCellDelegate checks to pick the
            // cells whose font it shrinks.
            item->setFlags(Fixed(r, c) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, item);
            PaintCell(r, c);
        }
    }
    // Sizes are applied once here; when stretching, resizeEvent applies them again as the viewport
    // changes.
    ApplySizes();
    // The cell the arrow keys move to becomes current, as a click makes it.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c) { MakeCurrent(r, c); });
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        MakeCurrent(r, c);
        emit Clicked();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        MakeCurrent(r, c);
        emit DoubleClicked();
    });
}

namespace {

// Pixel sizes of sections of these twips; with `stretch`, scaled in proportion so that
// together they fill `room` pixels exactly.
std::vector<int> SectionPixels(const std::vector<int>& twips, int room, bool stretch) {
    std::vector<int> pixels;
    int natural = 0;
    for (int t : twips) {
        pixels.push_back(CMSHFlexGrid::TwipsToPixels(t));
        natural += pixels.back();
    }
    // Without stretching, or with nothing to share, the natural pixel sizes are returned as they
    // are.
    if (!stretch || natural <= 0 || room <= 0) return pixels;
    int given = 0;
    for (int& p : pixels) {
        // The 64-bit product keeps p * room from overflowing. Truncation leaves a few pixels
        // unused, and the last section takes them: natural sizes of 10, 10 and 10 in a room of 100
        // become 33, 33 and 34.
        p = static_cast<int>(static_cast<long long>(p) * room / natural);
        given += p;
    }
    // An empty list never reaches this line, because its natural total is 0.
    pixels.back() += room - given;
    return pixels;
}

}  // namespace

void CMSHFlexGrid::SetStretchToFit(bool stretch) {
    stretch_ = stretch;
    ApplySizes();
}

void CMSHFlexGrid::ApplySizes() {
    const std::vector<int> widths = SectionPixels(colTwips_, viewport()->width(), stretch_);
    // widths has one entry per column, because colTwips_ was sized from the column count.
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, widths[c]);
    const std::vector<int> heights = SectionPixels(rowTwips_, viewport()->height(), stretch_);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, heights[r]);
}

void CMSHFlexGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    if (stretch_) ApplySizes();
}

// The result is rounded to the nearest pixel.
int CMSHFlexGrid::TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// Colour keeps red in the low byte, green in the next and blue in the third; higher bits are
// ignored.
QColor CMSHFlexGrid::ToQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Qt::Alignment CMSHFlexGrid::ToQtAlignment(int alignment) {
    // Codes 0..8: left, centre, right columns of top, centre, bottom rows; 9 general.
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (alignment < 0 || alignment > 8) return Qt::AlignLeft | Qt::AlignVCenter;
    // The code divided by 3 picks the horizontal alignment and the remainder picks the vertical
    // one: 7 gives right and vertical centre, and 4 gives centre on both; 9 and any other code
    // outside 0..8 give left and vertical centre.
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

bool CMSHFlexGrid::Valid(int row, int col) const {
    return row >= 0 && row < rowCount() && col >= 0 && col < columnCount();
}

QTableWidgetItem* CMSHFlexGrid::Item(int row, int col) const {
    return Valid(row, col) ? item(row, col) : nullptr;
}

void CMSHFlexGrid::PaintCell(int row, int col) {
    QTableWidgetItem* cell = Item(row, col);
    if (!cell) return;
    const CellStyle& style = Style(row, col);
    cell->setForeground(ToQColor(style.fore.value_or(foreColour_)));
    if (style.back)
        cell->setBackground(ToQColor(*style.back));
    else
        cell->setBackground(Fixed(row, col) ? QBrush(kFixedBack) : QBrush(Qt::white));
}

void CMSHFlexGrid::MakeCurrent(int row, int col) {
    // Row and column 0 are never taken from clicks or keys; a click there keeps the previous
    // current row or column.
    if (row >= 1) row_ = row;
    if (col >= 1) col_ = col;
}

void CMSHFlexGrid::SetRow(int row) {
    // Unlike MakeCurrent, this accepts row 0; values out of range are ignored.
    if (row >= 0 && row < rowCount()) row_ = row;
}

void CMSHFlexGrid::SetCol(int col) {
    if (col >= 0 && col < columnCount()) col_ = col;
}

std::string CMSHFlexGrid::TextMatrix(int row, int col) const {
    QTableWidgetItem* cell = Item(row, col);
    return cell ? cell->text().toStdString() : std::string();
}

void CMSHFlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
    if (QTableWidgetItem* cell = Item(row, col)) cell->setText(QString::fromStdString(text));
}

void CMSHFlexGrid::SetForeColor(Colour colour) {
    foreColour_ = colour;
    // Cells with their own foreground keep it, and the rest repaint in the new default.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (!Style(r, c).fore) PaintCell(r, c);
}

void CMSHFlexGrid::SetCellForeColor(Colour colour) {
    if (!Valid(row_, col_)) return;
    // Storing the colour in the style means later SetForeColor calls leave this cell alone.
    Style(row_, col_).fore = colour;
    PaintCell(row_, col_);
}

void CMSHFlexGrid::SetCellBackColor(Colour colour) {
    if (!Valid(row_, col_)) return;
    Style(row_, col_).back = colour;
    PaintCell(row_, col_);
}

Colour CMSHFlexGrid::CellForeColor(int row, int col) const {
    return Valid(row, col) ? Style(row, col).fore.value_or(foreColour_) : foreColour_;
}

Colour CMSHFlexGrid::CellBackColor(int row, int col) const {
    if (!Valid(row, col)) return kColourWhite;
    const CellStyle& style = Style(row, col);
    if (style.back) return *style.back;
    // The fixed grey is reassembled in the same byte layout that ToQColor reads, so the returned
    // value maps back to that grey.
    return Fixed(row, col)
               ? static_cast<Colour>(kFixedBack.red() | kFixedBack.green() << 8 | kFixedBack.blue() << 16)
               : kColourWhite;
}

void CMSHFlexGrid::SetCellAlignment(int alignment) {
    if (QTableWidgetItem* cell = Item(row_, col_)) cell->setTextAlignment(ToQtAlignment(alignment));
}

void CMSHFlexGrid::SetColAlignment(int col, int alignment) {
    // Row 0 and column 0 are never touched here; SetFixedAlignment covers the cells that Fixed
    // reports.
    for (int r = 1; r < rowCount(); ++r)
        if (QTableWidgetItem* cell = Item(r, col); cell && col != 0)
            cell->setTextAlignment(ToQtAlignment(alignment));
}

void CMSHFlexGrid::SetFixedAlignment(int col, int alignment) {
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* cell = Item(r, col); cell && Fixed(r, col))
            cell->setTextAlignment(ToQtAlignment(alignment));
}

void CMSHFlexGrid::SetCellFontName(const std::string& name) {
    QTableWidgetItem* cell = Item(row_, col_);
    if (!cell) return;
    // Starting from the cell's own font keeps its size and other attributes, so only the family
    // changes.
    QFont font = cell->font();
    font.setFamily(QString::fromStdString(name));
    cell->setFont(font);
}

void CMSHFlexGrid::SetCellFontSize(float points) {
    QTableWidgetItem* cell = Item(row_, col_);
    // Zero and negative sizes are ignored.
    if (!cell || points <= 0) return;
    QFont font = cell->font();
    font.setPointSizeF(points);
    cell->setFont(font);
}

void CMSHFlexGrid::SetRedraw(bool redraw) {
    setUpdatesEnabled(redraw);
    // Turning updates back on repaints the viewport once for everything changed in the meantime.
    if (redraw) viewport()->update();
}

// Returns the stored twips, not the stretched pixel width, and 0 for a column out of range.
int CMSHFlexGrid::ColWidth(int col) const { return col >= 0 && col < columnCount() ? colTwips_[col] : 0; }

void CMSHFlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= columnCount() || twips < 0) return;
    colTwips_[col] = twips;
    // When stretching, every column's share changes, so all sizes are recomputed.
    if (stretch_)
        ApplySizes();
    else
        setColumnWidth(col, TwipsToPixels(twips));
}

int CMSHFlexGrid::RowHeight(int row) const { return row >= 0 && row < rowCount() ? rowTwips_[row] : 0; }

void CMSHFlexGrid::SetRowHeight(int row, int twips) {
    if (row < 0 || row >= rowCount() || twips < 0) return;
    rowTwips_[row] = twips;
    if (stretch_)
        ApplySizes();
    else
        setRowHeight(row, TwipsToPixels(twips));
}

// The client height, known as soon as the grid has its size, before any layout ran.
int CMSHFlexGrid::WindowHeightPixels() const { return height() - 2 * frameWidth(); }

}  // namespace nvc::ui

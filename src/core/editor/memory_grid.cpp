/*
 * Keeps every cell in one row-major vector indexed by row * cols_ + col. Column widths, column
 * alignments, fixed alignments and row heights sit in their own vectors, all sized at
 * construction. The single-cell setters act on the current cell that SetRow and SetCol choose, so
 * a caller positions first and then styles; when the current cell is not valid they do nothing.
 * Reads outside the grid give zero or an empty cell, and writes outside it are ignored.
 */
#include "core/editor/memory_grid.h"

namespace nvc {

// Negative sizes become 0. Each axis starts at 1 only when it has at least two entries, so a 5x1
// grid starts at (1,0) and an empty grid at (0,0), which Valid rejects.
MemoryGrid::MemoryGrid(int rows, int cols, int windowHeightPixels)
    : rows_(rows > 0 ? rows : 0),
      cols_(cols > 0 ? cols : 0),
      windowHeight_(windowHeightPixels),
      row_(rows_ > 1 ? 1 : 0),
      col_(cols_ > 1 ? 1 : 0),
      cells_(static_cast<size_t>(rows_ * cols_)),
      colWidths_(static_cast<size_t>(cols_), 0),
      rowHeights_(static_cast<size_t>(rows_), 0),
      colAlignments_(static_cast<size_t>(cols_), 0),
      fixedAlignments_(static_cast<size_t>(cols_), 0) {}

bool MemoryGrid::Valid(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }

MemoryGrid::Cell* MemoryGrid::Current() {
    // Example: in a 17x3 grid, row 2, column 1 is element 2 * 3 + 1 = 7.
    return Valid(row_, col_) ? &cells_[static_cast<size_t>(row_ * cols_ + col_)] : nullptr;
}

void MemoryGrid::SetRow(int row) {
    // A row out of range leaves the current row as it was; it is not clamped into range.
    if (row >= 0 && row < rows_) row_ = row;
}

void MemoryGrid::SetCol(int col) {
    if (col >= 0 && col < cols_) col_ = col;
}

std::string MemoryGrid::Text() const { return TextMatrix(row_, col_); }

std::string MemoryGrid::TextMatrix(int row, int col) const { return CellAt(row, col).text; }

void MemoryGrid::SetTextMatrix(int row, int col, const std::string& text) {
    if (Valid(row, col)) cells_[static_cast<size_t>(row * cols_ + col)].text = text;
}

void MemoryGrid::SetCellForeColor(Colour colour) {
    if (Cell* cell = Current()) cell->fore = colour;
}

void MemoryGrid::SetCellBackColor(Colour colour) {
    if (Cell* cell = Current()) cell->back = colour;
}

Colour MemoryGrid::CellForeColor(int row, int col) const { return CellAt(row, col).fore; }

Colour MemoryGrid::CellBackColor(int row, int col) const { return CellAt(row, col).back; }

void MemoryGrid::SetCellAlignment(int alignment) {
    if (Cell* cell = Current()) cell->alignment = alignment;
}

void MemoryGrid::SetColAlignment(int col, int alignment) {
    if (col >= 0 && col < cols_) colAlignments_[static_cast<size_t>(col)] = alignment;
}

void MemoryGrid::SetFixedAlignment(int col, int alignment) {
    if (col >= 0 && col < cols_) fixedAlignments_[static_cast<size_t>(col)] = alignment;
}

void MemoryGrid::SetCellFontName(const std::string& name) {
    if (Cell* cell = Current()) cell->fontName = name;
}

void MemoryGrid::SetCellFontSize(float points) {
    if (Cell* cell = Current()) cell->fontSize = points;
}

int MemoryGrid::ColWidth(int col) const {
    return col >= 0 && col < cols_ ? colWidths_[static_cast<size_t>(col)] : 0;
}

void MemoryGrid::SetColWidth(int col, int twips) {
    if (col >= 0 && col < cols_) colWidths_[static_cast<size_t>(col)] = twips;
}

int MemoryGrid::RowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowHeights_[static_cast<size_t>(row)] : 0;
}

void MemoryGrid::SetRowHeight(int row, int twips) {
    if (row >= 0 && row < rows_) rowHeights_[static_cast<size_t>(row)] = twips;
}

MemoryGrid::Cell MemoryGrid::CellAt(int row, int col) const {
    // Returns a copy, so a caller cannot change the grid through it. An invalid position gives a
    // default Cell: empty text, black on white.
    return Valid(row, col) ? cells_[static_cast<size_t>(row * cols_ + col)] : Cell{};
}

int MemoryGrid::ColAlignment(int col) const {
    return col >= 0 && col < cols_ ? colAlignments_[static_cast<size_t>(col)] : 0;
}

int MemoryGrid::FixedAlignment(int col) const {
    return col >= 0 && col < cols_ ? fixedAlignments_[static_cast<size_t>(col)] : 0;
}

}  // namespace nvc

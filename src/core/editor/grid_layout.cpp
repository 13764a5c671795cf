/*
 * Sets row heights, cell fonts and one cell's text colour on a GridControl. Font and colour
 * setters act only on the current cell, so the last two helpers move it, and callers who need it
 * back wrap the calls in CurrentCellKeeper.
 */
#include "core/editor/grid_layout.h"

namespace nvc {

void SpreadRowHeights(GridControl& grid) {
    const int rows = grid.Rows();
    // With no rows there is nothing to share, and the division below would be by zero.
    if (rows < 1) return;
    const double windowHeight = grid.WindowHeightPixels();
    const double dataRowPixels = windowHeight / rows;
    // e.g. a 300-pixel window with 7 rows gives about 42.86 pixels per row, and 42.86 × 14.919355
    // truncates to 639 twips.
    for (int r = 1; r < rows; ++r) grid.SetRowHeight(r, static_cast<int>(dataRowPixels * kTwipsPerPixel));
    grid.SetRowHeight(0, static_cast<int>((windowHeight - (rows - 1) * dataRowPixels) * kTwipsPerPixel));
}

void SetAllCellFonts(GridControl& grid, const std::string& name, float points) {
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            grid.SetRow(r);
            grid.SetCol(c);
            grid.SetCellFontName(name);
            grid.SetCellFontSize(points);
        }
}

void SetCellTextColour(GridControl& grid, int row, int col, Colour colour) {
    grid.SetRow(row);
    grid.SetCol(col);
    grid.SetCellForeColor(colour);
}

}  // namespace nvc

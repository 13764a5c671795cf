#pragma once
// Layout helpers shared by the tables drawn into a GridControl: keeping the current cell,
// sharing the grid's height among its rows and giving cells a font or a text colour.
#include <string>

#include "core/editor/grid_control.h"

namespace nvc {

// The face and size of table cells that use the dialog font of the Chinese range.
inline constexpr const char* kTableFontName = "宋体";
inline constexpr float kTableFontPoints = 9.0f;

// Keeps the grid's current cell where it was while cells are changed one by one.
class CurrentCellKeeper {
public:
    explicit CurrentCellKeeper(GridControl& grid) : grid_(grid), row_(grid.Row()), col_(grid.Col()) {}
    ~CurrentCellKeeper() {
        grid_.SetRow(row_);
        grid_.SetCol(col_);
    }
    CurrentCellKeeper(const CurrentCellKeeper&) = delete;
    CurrentCellKeeper& operator=(const CurrentCellKeeper&) = delete;

private:
    GridControl& grid_;
    int row_;
    int col_;
};

// Every data row gets an equal share of the grid window's height (whole pixels worth of
// twips, truncated) and the header row what remains.
void SpreadRowHeights(GridControl& grid);
// Gives every cell, header cells included, this font. Moves the current cell.
void SetAllCellFonts(GridControl& grid, const std::string& name, float points);
// Text colour of one cell. Moves the current cell there.
void SetCellTextColour(GridControl& grid, int row, int col, Colour colour);

}  // namespace nvc

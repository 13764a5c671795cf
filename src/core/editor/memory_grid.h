#pragma once
// A GridControl kept in memory: what the command line prints from and what the tests
// inspect. Cells start empty, black on white, left-aligned; the current cell starts on the
// first cell below and right of the fixed header cells.
#include <string>
#include <vector>

#include "core/editor/grid_control.h"

namespace nvc {

class MemoryGrid : public GridControl {
public:
    struct Cell {
        std::string text;
        Colour fore = kColourBlack;
        Colour back = kColourWhite;
        int alignment = 0;
        std::string fontName;
        float fontSize = 0.0f;
    };

    MemoryGrid(int rows, int cols, int windowHeightPixels = 340);

    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    int Row() const override { return row_; }
    void SetRow(int row) override;
    int Col() const override { return col_; }
    void SetCol(int col) override;

    std::string Text() const override;
    std::string TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const std::string& text) override;

    Colour ForeColor() const override { return foreColour_; }
    void SetForeColor(Colour colour) override { foreColour_ = colour; }
    void SetCellForeColor(Colour colour) override;
    void SetCellBackColor(Colour colour) override;
    Colour CellForeColor(int row, int col) const override;
    Colour CellBackColor(int row, int col) const override;

    void SetCellAlignment(int alignment) override;
    void SetColAlignment(int col, int alignment) override;
    void SetFixedAlignment(int col, int alignment) override;
    void SetCellFontName(const std::string& name) override;
    void SetCellFontSize(float points) override;

    void SetRedraw(bool redraw) override { redraw_ = redraw; }
    bool Redraw() const { return redraw_; }

    int ColWidth(int col) const override;
    void SetColWidth(int col, int twips) override;
    int RowHeight(int row) const override;
    void SetRowHeight(int row, int twips) override;
    int WindowHeightPixels() const override { return windowHeight_; }

    // Everything about one cell; out-of-range positions give an empty cell.
    Cell CellAt(int row, int col) const;
    int ColAlignment(int col) const;
    int FixedAlignment(int col) const;

private:
    bool Valid(int row, int col) const;
    Cell* Current();

    int rows_;
    int cols_;
    int windowHeight_;
    int row_;
    int col_;
    Colour foreColour_ = kColourBlack;
    bool redraw_ = true;
    std::vector<Cell> cells_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<int> colAlignments_;
    std::vector<int> fixedAlignments_;
};

}  // namespace nvc

#pragma once
// The grid the channel table (and the other tables) draw into: rows and columns count
// from 0, row 0 and column 0 are fixed header cells, sizes are in twips and colours are
// 00BBGGRR values. Cell operations without a position act on the current cell.
// The desktop program implements it over a Qt table widget; MemoryGrid keeps it in memory.
#include <cstdint>
#include <string>

namespace nvc {

using Colour = uint32_t;

inline constexpr Colour kColourBlack = 0x000000;
inline constexpr Colour kColourWhite = 0xFFFFFF;
inline constexpr Colour kColourBlue = 0xFF0000;
// Text of a frequency cell outside the band limits.
inline constexpr Colour kOutOfBandColour = 0x0000FF;

inline constexpr int kAlignCentre = 4;
// Pixels to twips at the screen resolution the layout was made for.
inline constexpr double kTwipsPerPixel = 14.919355;

class GridControl {
public:
    virtual ~GridControl() = default;

    virtual int Rows() const = 0;
    virtual int Cols() const = 0;

    virtual int Row() const = 0;
    virtual void SetRow(int row) = 0;
    virtual int Col() const = 0;
    virtual void SetCol(int col) = 0;

    // Text of the current cell.
    virtual std::string Text() const = 0;
    // Returns the text exactly as it was put.
    virtual std::string TextMatrix(int row, int col) const = 0;
    virtual void SetTextMatrix(int row, int col, const std::string& text) = 0;

    // Text colour of the whole control.
    virtual Colour ForeColor() const = 0;
    virtual void SetForeColor(Colour colour) = 0;
    // Colours of the current cell.
    virtual void SetCellForeColor(Colour colour) = 0;
    virtual void SetCellBackColor(Colour colour) = 0;
    // Colours of any cell (what the cell is drawn with).
    virtual Colour CellForeColor(int row, int col) const = 0;
    virtual Colour CellBackColor(int row, int col) const = 0;

    // Alignment codes; 4 = centred.
    virtual void SetCellAlignment(int alignment) = 0;
    virtual void SetColAlignment(int col, int alignment) = 0;
    virtual void SetFixedAlignment(int col, int alignment) = 0;

    // Font of the current cell.
    virtual void SetCellFontName(const std::string& name) = 0;
    virtual void SetCellFontSize(float points) = 0;

    // Drawing off while many cells change.
    virtual void SetRedraw(bool redraw) = 0;

    virtual int ColWidth(int col) const = 0;
    virtual void SetColWidth(int col, int twips) = 0;
    virtual int RowHeight(int row) const = 0;
    virtual void SetRowHeight(int row, int twips) = 0;

    // Height of the grid's window in pixels.
    virtual int WindowHeightPixels() const = 0;
};

}  // namespace nvc

#pragma once
// The edit box that is laid over a grid cell while the cell is edited in place: its text,
// its selection by start and length, and the window operations that show it over the cell.
// The desktop program implements it over a Qt line edit.
#include <string>

namespace nvc {

// A selection length that reaches past any text: selects everything from the start.
inline constexpr int kSelectAllLength = 999;

class MaskControl {
public:
    virtual ~MaskControl() = default;

    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetSelStart(int start) = 0;
    virtual void SetSelLength(int length) = 0;

    virtual void ShowWindow(bool visible) = 0;
    // Position and size in pixels, relative to the top left corner of the grid's cells.
    virtual void MoveWindow(int x, int y, int width, int height) = 0;
    virtual void SetFocus() = 0;
};

}  // namespace nvc

#pragma once
// The test-frequency form as a model over its grid and the edit box laid over a cell:
// the 16 test channels of the image with a receive and a transmit frequency each, edited
// in place. A typed frequency is held to the edition's legal range and snapped to the
// raster, an empty partner cell takes the same frequency, cells outside the band are drawn
// red, and OK writes the whole table back at 0110. The desktop form is a thin view that
// routes the grid's click, the Enter key and its two buttons here.
#include <string>

#include "core/app/app_state.h"
#include "core/editor/grid_control.h"
#include "core/editor/mask_control.h"

namespace nvc {

inline constexpr int kTestFreqRows = 17;  // header row + 16 test channels
inline constexpr int kTestFreqCols = 3;   // channel number, receive, transmit

class TestFrequencyForm {
public:
    TestFrequencyForm(AppState& state, GridControl& grid, MaskControl& editor);
    TestFrequencyForm(const TestFrequencyForm&) = delete;
    TestFrequencyForm& operator=(const TestFrequencyForm&) = delete;

    // Opening: column widths, row heights, channel numbers, alignment, fonts, column
    // titles, the table from CurrentImage with its out-of-band cells red; editor hidden.
    void InitialUpdate();

    // Grid click (and Enter): stores the cell being edited, then shows the editor over the
    // grid's current cell holding its text, all of it selected and focused.
    void StartCellEdit();
    // Enter: the next cell to the right, then the first of the next row, after the last
    // row the first row again; and StartCellEdit there.
    void MoveToNextCell();
    // The text to store in the edited cell for the editor's text: empty clears the row;
    // otherwise legal range, raster and "%9.5f", also put into an empty partner cell.
    std::string CommitCell(const std::string& editorText);

    // OK: stores the cell being edited, then writes the 16 records (256 bytes) at 0110 of
    // CurrentImage. The caller closes the window.
    void StoreTable();

    // The cell the editor belongs to; both 0 while nothing is edited.
    int EditedRow() const { return editedRow_; }
    int EditedCol() const { return editedCol_; }

private:
    bool Editing() const { return editedRow_ != 0 && editedCol_ != 0; }
    void LoadTable();
    // Puts the text into a frequency cell, drawn red when outside the band, else black.
    void ShowFrequency(int row, int col, const std::string& text);
    void StoreEditedCell();
    void PlaceEditor(int row, int col);

    AppState& state_;
    GridControl& grid_;
    MaskControl& editor_;
    int editedRow_ = 0;
    int editedCol_ = 0;
};

}  // namespace nvc

/*
 * Uses a grid and an edit box laid over one cell as an in-place editor for the image's test
 * channels. InitialUpdate lays out the grid and fills it from CurrentImage. StartCellEdit commits
 * the editor's text to the cell it was opened on, then moves the editor over the grid's current
 * cell. MoveToNextCell advances and calls StartCellEdit, and StoreTable commits the open edit and
 * writes every row back. editedRow_ and editedCol_ hold the edited cell between calls; while both
 * are 0, CommitCell and StoreEditedCell do nothing.
 */
#include "core/editor/test_frequency_form.h"

#include <algorithm>
#include <array>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/grid_layout.h"
#include "core/image/memory_map.h"
#include "core/image/test_channels.h"

namespace nvc {

namespace {

constexpr int kRxCol = 1;
constexpr int kTxCol = 2;
constexpr std::array<int, kTestFreqCols> kColumnTwips = {1100, 1200, 1200};
constexpr std::array<int, kTestFreqCols> kTitleMessages = {4019, 5002, 5003};
// A cell's width converts at a slightly different ratio than positions and heights.
constexpr double kTwipsPerPixelOfWidth = 14.936575;
// The editor sits this many pixels inside the cell's top left corner.
constexpr int kEditorInset = 4;

// The result is truncated; for example, 1100 twips at kTwipsPerPixelOfWidth gives 73 pixels.
int Pixels(int twips, double twipsPerPixel) { return static_cast<int>(twips / twipsPerPixel); }

}  // namespace

TestFrequencyForm::TestFrequencyForm(AppState& state, GridControl& grid, MaskControl& editor)
    : state_(state), grid_(grid), editor_(editor) {}

void TestFrequencyForm::InitialUpdate() {
    // Clearing both fields means no edit is open after opening, so the first StartCellEdit has
    // nothing to commit.
    editedRow_ = editedCol_ = 0;
    CurrentCellKeeper keeper(grid_);
    const int cols = std::min(grid_.Cols(), kTestFreqCols);
    // Only the first kTestFreqCols columns get widths; any further column keeps the grid's own.
    for (int c = 0; c < cols; ++c) grid_.SetColWidth(c, kColumnTwips[static_cast<size_t>(c)]);
    SpreadRowHeights(grid_);
    // Row 0 is the header, so each row from 1 on is labelled with its own number, which is also
    // its test channel.
    for (int r = 1; r < grid_.Rows(); ++r) grid_.SetTextMatrix(r, 0, std::to_string(r));
    for (int c = 0; c < grid_.Cols(); ++c) {
        grid_.SetColAlignment(c, kAlignCentre);
        grid_.SetFixedAlignment(c, kAlignCentre);
    }
    SetAllCellFonts(grid_, kTableFontName, kTableFontPoints);
    for (int c = 0; c < cols; ++c) grid_.SetTextMatrix(0, c, LoadMessage(state_, kTitleMessages[static_cast<size_t>(c)]));
    LoadTable();
    editor_.ShowWindow(false);
}

void TestFrequencyForm::LoadTable() {
    // Grid row n is test channel n; a grid with fewer rows loads fewer channels.
    const int rows = std::min(grid_.Rows() - 1, kTestChannelCount);
    for (int n = 1; n <= rows; ++n) {
        const TestChannel channel = ReadTestChannel(state_.CurrentImage, n);
        if (channel.empty) continue;
        // A frequency of FFFFFFFF in a used record stays an empty cell, so that it is
        // written back as FFFFFFFF.
        ShowFrequency(n, kRxCol, channel.rx ? ShowMHz(*channel.rx) : "");
        ShowFrequency(n, kTxCol, channel.tx ? ShowMHz(*channel.tx) : "");
    }
}

void TestFrequencyForm::ShowFrequency(int row, int col, const std::string& text) {
    grid_.SetTextMatrix(row, col, text);
    const Frequency frequency = ReadShownFrequency(text).value_or(Frequency());
    // Blank text, unreadable text and a zero frequency are never marked, so only a real frequency
    // outside the band turns red.
    const bool outside = !TrimText(text).empty() && frequency != Frequency() && OutOfBand(state_, frequency);
    SetCellTextColour(grid_, row, col, outside ? kOutOfBandColour : kColourBlack);
}

std::string TestFrequencyForm::CommitCell(const std::string& editorText) {
    if (!Editing()) return {};
    CurrentCellKeeper keeper(grid_);
    const std::string typed = TrimText(editorText);
    // A blank entry clears both cells of the row and returns empty. StoreEditedCell then writes
    // that empty text into the edited cell.
    if (typed.empty()) {
        ShowFrequency(editedRow_, kRxCol, "");
        ShowFrequency(editedRow_, kTxCol, "");
        return {};
    }
    const std::string frequency = ShowMHz(NormaliseFrequencyText(state_, typed).frequency);
    // The partner cell is filled only when it is blank. For example, typing into the receive cell
    // of a row with no transmit frequency puts the same normalised text in both.
    const int partner = editedCol_ == kRxCol ? kTxCol : kRxCol;
    if (TrimText(grid_.TextMatrix(editedRow_, partner)).empty()) ShowFrequency(editedRow_, partner, frequency);
    // The edited cell itself is not written here; StoreEditedCell puts the returned text into it.
    return frequency;
}

void TestFrequencyForm::StoreEditedCell() {
    if (!Editing()) return;
    CurrentCellKeeper keeper(grid_);
    ShowFrequency(editedRow_, editedCol_, CommitCell(editor_.Text()));
}

void TestFrequencyForm::StartCellEdit() {
    const int row = grid_.Row();
    const int col = grid_.Col();
    // The grid's current cell is read before the store and set again after it, so the cell that
    // was clicked is the one edited.
    StoreEditedCell();
    grid_.SetRow(row);
    grid_.SetCol(col);
    if (row < 1 || col < 1) {  // a header cell is never edited
        editedRow_ = editedCol_ = 0;
        editor_.ShowWindow(false);
        return;
    }
    PlaceEditor(row, col);
    // Read after the store: the partner fill may just have written this very cell.
    editor_.SetText(grid_.TextMatrix(row, col));
    editor_.SetSelStart(0);
    editor_.SetSelLength(kSelectAllLength);
    editor_.SetFocus();
    editedRow_ = row;
    editedCol_ = col;
}

void TestFrequencyForm::PlaceEditor(int row, int col) {
    int left = 0;
    // The position is the sum of the widths and heights of the cells before this one, converted
    // from twips to pixels; the width uses its own ratio.
    for (int c = 0; c < col; ++c) left += grid_.ColWidth(c);
    int top = 0;
    for (int r = 0; r < row; ++r) top += grid_.RowHeight(r);
    const int x = Pixels(left, kTwipsPerPixel);
    const int y = Pixels(top, kTwipsPerPixel);
    const int width = Pixels(grid_.ColWidth(col), kTwipsPerPixelOfWidth);
    const int height = Pixels(grid_.RowHeight(row), kTwipsPerPixel);
    editor_.ShowWindow(true);
    // The inset moves the editor's corner in and shrinks it by the same amount, so its right and
    // bottom edges stay on the cell's.
    editor_.MoveWindow(x + kEditorInset, y + kEditorInset, width - kEditorInset, height - kEditorInset);
}

void TestFrequencyForm::MoveToNextCell() {
    int row = grid_.Row();
    int col = grid_.Col() + 1;
    // Past the last column it goes to column 1 of the next row, and past the last row back to row
    // 1, so header cells are never visited.
    if (col > grid_.Cols() - 1) {
        col = 1;
        ++row;
    }
    if (row > grid_.Rows() - 1) row = 1;
    grid_.SetRow(row);
    grid_.SetCol(col);
    StartCellEdit();
}

void TestFrequencyForm::StoreTable() {
    StoreEditedCell();
    // Records for rows the grid does not have stay value-initialised.
    std::array<TestChannelTexts, kTestChannelCount> records{};
    const int rows = std::min(grid_.Rows() - 1, kTestChannelCount);
    for (int n = 1; n <= rows; ++n)
        records[static_cast<size_t>(n - 1)] = {TrimText(grid_.TextMatrix(n, kRxCol)),
                                               TrimText(grid_.TextMatrix(n, kTxCol))};
    WriteTestChannelTable(state_.CurrentImage, records);
}

}  // namespace nvc

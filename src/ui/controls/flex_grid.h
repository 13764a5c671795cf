#pragma once
// The grid of the channel, test channel and batch tables, over a Qt table widget:
// row 0 and column 0 are fixed header cells, sizes are kept in twips, colours are
// 00BBGGRR values, and cell operations without a position act on the current cell.
// A click or double click makes the clicked data cell current and is signalled; a
// cell reached with the arrow keys becomes current too.
#include <QTableWidget>
#include <optional>
#include <vector>

#include "core/editor/grid_control.h"

namespace nvc::ui {

class CMSHFlexGrid : public QTableWidget, public GridControl {
    Q_OBJECT
public:
    CMSHFlexGrid(int rows, int cols, QWidget* parent = nullptr);

    int Rows() const override { return rowCount(); }
    int Cols() const override { return columnCount(); }
    int Row() const override { return row_; }
    void SetRow(int row) override;
    int Col() const override { return col_; }
    void SetCol(int col) override;

    std::string Text() const override { return TextMatrix(row_, col_); }
    std::string TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const std::string& text) override;

    Colour ForeColor() const override { return foreColour_; }
    void SetForeColor(Colour colour) override;
    void SetCellForeColor(Colour colour) override;
    void SetCellBackColor(Colour colour) override;
    Colour CellForeColor(int row, int col) const override;
    Colour CellBackColor(int row, int col) const override;

    void SetCellAlignment(int alignment) override;
    void SetColAlignment(int col, int alignment) override;
    void SetFixedAlignment(int col, int alignment) override;

    void SetCellFontName(const std::string& name) override;
    void SetCellFontSize(float points) override;

    void SetRedraw(bool redraw) override;

    int ColWidth(int col) const override;
    void SetColWidth(int col, int twips) override;
    int RowHeight(int row) const override;
    void SetRowHeight(int row, int twips) override;

    int WindowHeightPixels() const override;

    // When set, the columns and rows are scaled in proportion to their sizes so that the
    // table fills its window exactly; the sizes in twips stay as put.
    void SetStretchToFit(bool stretch);
    // True while a cell editor is open.
    bool Editing() const { return state() == EditingState; }

    static int TwipsToPixels(int twips);
    static QColor ToQColor(Colour colour);
    static Qt::Alignment ToQtAlignment(int alignment);

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // A data cell was clicked or double-clicked; it is now the current cell.
    void Clicked();
    void DoubleClicked();

private:
    struct CellStyle {
        std::optional<Colour> fore;
        std::optional<Colour> back;
    };
    bool Valid(int row, int col) const;
    bool Fixed(int row, int col) const { return row == 0 || col == 0; }
    QTableWidgetItem* Item(int row, int col) const;
    CellStyle& Style(int row, int col) { return styles_[row * columnCount() + col]; }
    const CellStyle& Style(int row, int col) const { return styles_[row * columnCount() + col]; }
    void PaintCell(int row, int col);
    void MakeCurrent(int row, int col);
    // Pixel sizes of every column and row from their twips, stretched when asked to.
    void ApplySizes();

    int row_ = 1;
    int col_ = 1;
    Colour foreColour_ = kColourBlack;
    std::vector<CellStyle> styles_;
    std::vector<int> colTwips_;
    std::vector<int> rowTwips_;
    bool stretch_ = false;
};

}  // namespace nvc::ui

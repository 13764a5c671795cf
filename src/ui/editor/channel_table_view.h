#pragma once
// The view of the channel table: a standard Qt table view over ChannelTableModel, sized so
// that its columns keep the proportions of the form's layout and fill its width, and its
// 16 rows share the height with the header. Rows are selected whole (Shift and Ctrl with
// keys or mouse); the current cell carries a frame of its own inside the selection, and
// the selection keeps its colour while a menu or dialog has the focus. Typing on a text
// cell, or F2, edits it in place; Enter, C and a double click ask for the channel edit
// dialog; Space or a click on its box turns a switch over; selected rows are dragged to
// move them. A plain letter typed on a text cell starts editing it instead of running the
// program's one-letter command.
#include <QTableView>
#include <vector>

namespace nvc::ui {

class ChannelTableView : public QTableView {
    Q_OBJECT
public:
    explicit ChannelTableView(QWidget* parent = nullptr);

    // The channels of the selected rows in order; the current channel when none is selected.
    std::vector<int> SelectedChannels() const;
    // The channel of the current cell (1..16); 1 when there is none.
    int CurrentChannel() const;
    // Selects the rows of channels first..last and makes the first current.
    void SelectChannels(int first, int last);
    // True while a cell editor is open.
    bool Editing() const { return state() == EditingState; }

    QSize minimumSizeHint() const override;

signals:
    // Enter, C or a double click on a cell: the channel edit dialog for the current channel.
    void OpenChannelRequested();

protected:
    bool event(QEvent* event) override;
    // Ctrl with a moving key (Ctrl+Home, Ctrl+End, ...) moves the selection with the cursor,
    // as in a spreadsheet, instead of leaving it behind; Ctrl+Shift extends it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Column widths in proportion to the layout's twips, filling the width; equal rows.
    void FitSections();
    // A plain printable key on an editable cell that opens no command of its own.
    bool StartsEdit(const QKeyEvent* key) const;
};

}  // namespace nvc::ui

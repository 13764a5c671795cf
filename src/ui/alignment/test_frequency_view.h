#pragma once
// The test-frequency table as a person uses a spreadsheet: a click, F2 or a character
// typed on a cell starts editing it (the typed character replaces the text), Enter commits
// and moves down (from the last row to the top of the next column, from the last cell to
// the first), Escape gives up only the edit in progress, Delete clears the cell. A typed
// character is the table's, never a one-letter command of the menus. Tab leaves the table.
#include <QStyledItemDelegate>
#include <QTableView>

namespace nvc::ui {

class TestFrequencyView : public QTableView {
    Q_OBJECT
public:
    explicit TestFrequencyView(QWidget* parent = nullptr);

    // The cell below, as Enter walks.
    QModelIndex NextDown(const QModelIndex& index) const;
    // Moves the current cell as Enter does.
    void MoveDown();
    // Stores the text of an open cell editor and closes it.
    void CommitEdit();
    // True while a cell editor is open.
    bool Editing() const { return state() == EditingState; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Enter in a cell editor commits it and asks the view to move down; every other key is
// handled as by the standard delegate.
class EnterMovesDownDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

signals:
    void EnterPressed();

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace nvc::ui

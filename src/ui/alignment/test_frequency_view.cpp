#include "ui/alignment/test_frequency_view.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/controls/typed_key.h"

namespace nvc::ui {

TestFrequencyView::TestFrequencyView(QWidget* parent) : QTableView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click edits too (below), so no trigger waits for a second click.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the buttons and Shift+Tab comes back; the arrows move inside.
    setTabKeyNavigation(false);
    setWordWrap(false);
    auto* delegate = new EnterMovesDownDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &EnterMovesDownDelegate::EnterPressed, this, &TestFrequencyView::MoveDown);
    // One click on a cell edits it, as the form always did.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (state() != EditingState) edit(index);
    });
}

QModelIndex TestFrequencyView::NextDown(const QModelIndex& index) const {
    if (!model() || !index.isValid()) return {};
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    int row = index.row() + 1;
    int column = index.column();
    if (row >= rows) {
        row = 0;
        column = (column + 1) % columns;
    }
    return model()->index(row, column);
}

void TestFrequencyView::MoveDown() {
    const QModelIndex next = NextDown(currentIndex());
    if (next.isValid()) setCurrentIndex(next);
}

void TestFrequencyView::CommitEdit() {
    if (state() != EditingState) return;
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TestFrequencyView::event(QEvent* event) {
    // A character typed on a cell starts its editor: the menus' one-letter commands wait
    // until the focus has left the table.
    if (event->type() == QEvent::ShortcutOverride && TypesCharacter(*static_cast<QKeyEvent*>(event)) &&
        currentIndex().isValid()) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TestFrequencyView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MoveDown();
        return;
    case Qt::Key_Delete:
        if (currentIndex().isValid()) model()->setData(currentIndex(), QString());
        return;
    default: QTableView::keyPressEvent(event);
    }
}

bool EnterMovesDownDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* widget = static_cast<QWidget*>(editor);
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::NoHint);
            emit EnterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace nvc::ui

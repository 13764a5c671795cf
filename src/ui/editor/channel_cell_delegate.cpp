#include "ui/editor/channel_cell_delegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_table.h"
#include "ui/editor/channel_table_model.h"
#include "ui/editor/code_combo.h"

namespace nvc::ui {

namespace {

bool IsCodeColumn(int column) { return column == col::Decode || column == col::Encode; }

// Out-of-band text on the selection's blue: a red that still reads there.
const QColor kOutOfBandOnSelection(255, 150, 150);
// The frame of the current cell: on the blue of a selected row and on white alike.
const QColor kCurrentFrame(255, 170, 0);

// The model index an editor belongs to: kept as a property when the editor is made.
constexpr const char* kIndexRow = "channelRow";
constexpr const char* kIndexColumn = "channelColumn";

}  // namespace

ChannelCellDelegate::ChannelCellDelegate(const AppState& state, QObject* parent)
    : QStyledItemDelegate(parent), state_(state) {}

QWidget* ChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int column = ChannelTableModel::TableColumn(index.column());
    if (!IsTextColumn(column)) return nullptr;
    QWidget* editor;
    if (IsCodeColumn(column)) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName("cell_code_editor");
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        FillCodeCombo(combo, state_);
        combo->lineEdit()->installEventFilter(const_cast<ChannelCellDelegate*>(this));
        editor = combo;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName("cell_frequency_editor");
        edit->setAlignment(Qt::AlignCenter);
        editor = edit;
    }
    editor->setProperty(kIndexRow, index.row());
    editor->setProperty(kIndexColumn, index.column());
    return editor;
}

void ChannelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data().toString().trimmed();
    // The cell's value, all selected: a key that opened the editor replaces it, F2 keeps it.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(combo->findText(text));
        if (combo->currentIndex() < 0) combo->setEditText(text);
        combo->lineEdit()->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->selectAll();
    }
}

bool ChannelCellDelegate::CommitEditor(QWidget* editor) const {
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr);
    if (!view || !view->model()) return true;
    const QModelIndex index = view->model()->index(editor->property(kIndexRow).toInt(), editor->property(kIndexColumn).toInt());
    // Leaving a cell unchanged is no edit: the service would only store the same value again.
    if (text.trimmed() == index.data().toString().trimmed()) return true;
    return view->model()->setData(index, text, Qt::EditRole);
}

void ChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
    // The focus left the editor: the value is entered; the model's owner reports a refusal.
    CommitEditor(editor);
}

bool ChannelCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && qobject_cast<QLineEdit*>(editor) && qobject_cast<QComboBox*>(editor->parentWidget()))
        editor = editor->parentWidget();
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (enter || tab) {
            // A refused value keeps the editor open: the user mends it or gives up with Escape.
            if (!CommitEditor(editor)) return true;
            emit closeEditor(editor, tab ? (key->key() == Qt::Key_Tab ? EditNextItem : EditPreviousItem) : NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void ChannelCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(Qt::ForegroundRole).isValid())
        option->palette.setColor(QPalette::HighlightedText, kOutOfBandOnSelection);
}

void ChannelCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || view->currentIndex() != index) return;
    painter->save();
    painter->setPen(QPen(kCurrentFrame, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
}

}  // namespace nvc::ui

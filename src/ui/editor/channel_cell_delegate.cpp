#include "ui/editor/channel_cell_delegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/app/text_helpers.h"
#include "core/editor/channel_cell_edit.h"
#include "core/editor/channel_table.h"
#include "ui/app/qt_text.h"
#include "ui/editor/code_combo.h"

namespace nvc::ui {

namespace {

bool IsCodeColumn(int column) { return column == col::Decode || column == col::Encode; }

}  // namespace

ChannelCellDelegate::ChannelCellDelegate(const AppState& state, Commit commit, QObject* parent)
    : FittingCellDelegate(parent), state_(state), commit_(std::move(commit)) {}

QWidget* ChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    if (index.row() < 1 || !IsTextColumn(index.column())) return nullptr;
    if (IsCodeColumn(index.column())) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName("cell_code_editor");
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        FillCodeCombo(combo, state_);
        return combo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setObjectName("cell_frequency_editor");
    edit->setAlignment(Qt::AlignCenter);
    return edit;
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

void ChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    // Leaving a cell unchanged is no edit: the model would only write the same value again.
    if (text.trimmed() == index.data().toString().trimmed()) return;
    commit_(index.row(), index.column(), text.toStdString());
}

}  // namespace nvc::ui

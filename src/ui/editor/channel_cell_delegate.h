#pragma once
// In-place editors of the channel table's cells: a line edit for the frequencies, the code
// list in a combo that also takes typing for the codes; the switch cells are check boxes.
// The editor writes nothing itself: it hands the typed text to the model, whose owner
// enters it through the channel-edit service and says whether it was taken. Enter and Tab
// keep the editor open on a refused value (the owner shows the reason) so that the user
// can mend it; Escape gives up. The current cell gets a frame of its own, so that it
// stands out inside a selected row, and a frequency outside the band stays red there.
#include <QStyledItemDelegate>
#include "core/app/app_state.h"

namespace nvc::ui {

class ChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChannelCellDelegate(const AppState& state, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // Hands the editor's text to the model unless it is the cell's value unchanged; true
    // when it was taken (or nothing changed).
    bool CommitEditor(QWidget* editor) const;

    const AppState& state_;
};

}  // namespace nvc::ui

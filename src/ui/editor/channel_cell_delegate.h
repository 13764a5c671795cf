#pragma once
// In-place editors of the channel table's cells: a line edit for the frequencies, the code
// list in a combo that also takes typing for the codes, none for the switch cells (they
// toggle). The editor writes nothing itself: it hands the typed text to `commit`, which
// enters it through the channel model and refreshes the row; Escape drops the text.
#include <functional>
#include <string>

#include "core/app/app_state.h"
#include "ui/controls/fitting_cell_delegate.h"

namespace nvc::ui {

class ChannelCellDelegate : public FittingCellDelegate {
    Q_OBJECT
public:
    using Commit = std::function<void(int row, int column, const std::string& text)>;
    ChannelCellDelegate(const AppState& state, Commit commit, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const AppState& state_;
    Commit commit_;
};

}  // namespace nvc::ui

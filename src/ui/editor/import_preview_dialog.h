#pragma once
// The preview of File > Import channels: every row of the plan with the channel it would
// go to and what would happen to it, a tick per row (Space ticks or unticks the selected
// rows), the placement (by Location, or in the order of the file from a channel) and the
// summary of the report, all following each change. A new placement ticks the rows that
// would be taken with it; a new first channel keeps the rows ticked by hand. Nothing changes before Import; the
// import itself is the caller's, with the rows Placed() hands back.
#include <QDialog>

#include "core/app/app_state.h"
#include "core/editor/import_preview.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace nvc::ui {

class PreviewRowsModel;

class ImportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ImportPreviewDialog(const AppState& state, ChannelPlan plan, const QString& fileName, QWidget* parent = nullptr);
    // The ticked rows with the channels they go to.
    ChannelCsv Placed() const { return preview_.Placed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildPlacement();
    void PlacementChanged(bool chooseAgain);
    void TickSelectedRows();
    void ShowOutcome();

    const AppState& state_;
    ImportPreview preview_;
    PreviewRowsModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QRadioButton* byLocation_ = nullptr;
    QRadioButton* fromChannel_ = nullptr;
    QSpinBox* firstChannel_ = nullptr;
    QLabel* notes_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* import_ = nullptr;
};

}  // namespace nvc::ui

#pragma once
// "Fill frequencies": the first receive frequency, the step between rows and either
// simplex or a transmit offset; handed back as a FillPlan for the selected rows.
#include <QDialog>
#include <string>

#include "core/app/app_state.h"
#include "core/editor/channel_cell_edit.h"

class QLineEdit;
class QComboBox;
class QRadioButton;

namespace nvc::ui {

class FillFrequenciesDialog : public QDialog {
    Q_OBJECT
public:
    // `first`: the receive frequency the first row offers to start from.
    FillFrequenciesDialog(const AppState& state, const std::string& first, QWidget* parent = nullptr);
    FillPlan Plan() const;

private:
    QLineEdit* first_;
    QComboBox* step_;
    QRadioButton* simplex_;
    QLineEdit* offset_;
};

}  // namespace nvc::ui

#pragma once
// The test password dialog: a prompt and a masked edit that shows dots for the typed text.
#include <QDialog>
#include <string>

#include "core/app/app_state.h"

class QLineEdit;

namespace nvc::ui {

class CPasswordDlg : public QDialog {
    Q_OBJECT
public:
    CPasswordDlg(const AppState& state, QWidget* parent = nullptr);
    std::string Password() const;

private:
    QLineEdit* edit_;
};

}  // namespace nvc::ui

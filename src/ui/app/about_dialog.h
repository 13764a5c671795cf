#pragma once
// The about box: product, models, version, release and rights holder of the built edition.
#include <QDialog>

#include "core/app/app_state.h"

namespace nvc::ui {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const AppState& state, QWidget* parent = nullptr);
};

}  // namespace nvc::ui

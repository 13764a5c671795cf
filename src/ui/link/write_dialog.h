#pragma once
// The write window: writes the current image (0000-03D7) into the connected radio, or,
// with the "Test" button, only logs the frames such a write would send.
#include "ui/link/transfer_dialog.h"

namespace nvc::ui {

class CWriteRadioDlg : public CRadioTransferDlg {
    Q_OBJECT
public:
    explicit CWriteRadioDlg(CMainFrame& frame, QWidget* parent = nullptr);

    QPushButton* DryRunButton() const { return dryRunButton_; }
    // The "Test" button's command: the frames into the log, each answered "06"; nothing sent.
    void DryRun();

protected:
    bool RunTransfer() override;

private:
    QPushButton* dryRunButton_ = nullptr;
};

}  // namespace nvc::ui

#pragma once
// The compare window: reads the connected radio like the read window, but keeps the
// current image and lists what differs between the radio and it, as a write would change
// the radio.
#include <string>
#include <vector>

#include "ui/link/transfer_dialog.h"

namespace nvc::ui {

class CCompareRadioDlg : public CRadioTransferDlg {
    Q_OBJECT
public:
    explicit CCompareRadioDlg(CMainFrame& frame, QWidget* parent = nullptr);

    // The differences of the last complete read, radio first.
    const std::vector<std::string>& Differences() const { return differences_; }

protected:
    bool RunTransfer() override;

private:
    std::vector<std::string> differences_;
};

}  // namespace nvc::ui

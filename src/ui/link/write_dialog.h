#pragma once
// The write window: writes the current image (0000-03D7) into the connected radio, or,
// with the "Dry run" button, only logs the frames such a write would send.
#include "ui/link/transfer_dialog.h"

class QLabel;

namespace nvc::ui {

// Settings of the write window (section "option", "yes" / "no"; missing means yes).
inline constexpr const char* kVerifyKey = "verify_after_write";
inline constexpr const char* kBackupKey = "backup_before_write";

class CWriteRadioDlg : public CRadioTransferDlg {
    Q_OBJECT
public:
    explicit CWriteRadioDlg(CMainFrame& frame, QWidget* parent = nullptr);

    QPushButton* DryRunButton() const { return dryRunButton_; }
    // Opens the compare window: what this write would change in the connected radio.
    QPushButton* CompareButton() const { return compareButton_; }
    QCheckBox* VerifyCheck() const { return verify_; }
    QCheckBox* BackupCheck() const { return backup_; }
    // How the last write ended: "written and verified: band 450, 5.3 s", or what failed.
    QLabel* Outcome() const { return outcome_; }
    // The "Dry run" button's command: the frames into the log, each answered "06"; nothing sent.
    void DryRun();

    // Closing by any way also stores the two safety check boxes.
    void done(int result) override;

protected:
    bool RunTransfer() override;

private:
    void BuildSafetyRow();
    // Shows how the write ended, growing the window so that no line of it is cut off.
    void ShowOutcome(const std::string& text);

    QPushButton* dryRunButton_ = nullptr;
    QPushButton* compareButton_ = nullptr;
    QCheckBox* verify_ = nullptr;
    QCheckBox* backup_ = nullptr;
    QLabel* outcome_ = nullptr;
};

}  // namespace nvc::ui

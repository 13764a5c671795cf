#pragma once
// The write window: writes the current image (0000-03D7) into the connected radio, or,
// with the "Dry run" button, only logs the frames such a write would send. A write stopped
// half way says that the radio is only partly written and offers to write the copy of the
// radio taken before it, or the current data again; the current data never change.
#include <optional>

#include "core/link/transfers.h"
#include "ui/link/transfer_dialog.h"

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
    // The "Dry run" button's command: the frames into the log, each answered "06"; nothing sent.
    void DryRun();

    // Closing by any way also stores the two safety check boxes.
    void done(int result) override;

protected:
    bool RunTransfer() override;
    void EnableCommands(bool enabled) override;

private:
    // What to write into a radio left partly written.
    struct Replacement {
        std::string image;
        std::string bandKey;
        bool isCopy = false;  // the copy of the radio taken before, not the current data
    };

    void BuildSafetyRow();
    // One write as a transfer of the window; its result line names `copy` when it did not finish.
    WriteResult WriteOnce(const std::string& image, const std::string& bandKey, const WriteSafety& safety,
                          const std::optional<std::string>& copy);
    // Says that the radio is partly written and asks what to write: the copy taken before
    // (when there is one) or the current data; nothing when the radio is to stay as it is.
    std::optional<Replacement> AskForReplacement(const WriteResult& result, const std::optional<std::string>& copy);

    QPushButton* dryRunButton_ = nullptr;
    QPushButton* compareButton_ = nullptr;
    QCheckBox* verify_ = nullptr;
    QCheckBox* backup_ = nullptr;
};

}  // namespace nvc::ui

#pragma once
// The read window: reads the whole memory of the connected radio and, when the read
// completes, makes it the current image and shows it everywhere. Until then, and after a
// stop or a failure, the image and its undo history stay as they were; the result line
// says which.
#include "ui/link/transfer_dialog.h"

namespace nvc::ui {

class CReadRadioDlg : public CRadioTransferDlg {
    Q_OBJECT
public:
    explicit CReadRadioDlg(CMainFrame& frame, QWidget* parent = nullptr);

protected:
    bool RunTransfer() override;

private:
    // The new image becomes current and saved, then the title and the main form follow it.
    void AdoptImage(const std::string& image);

    // The Read command asks about unsaved work before the window opens; a further read in
    // the same window asks again about the image the window read.
    bool replacedImage_ = false;
};

}  // namespace nvc::ui

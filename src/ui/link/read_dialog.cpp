/*
 * Runs the whole-memory read inside the shared transfer guard and, on success, installs the image
 * and refreshes the frame around it.
 */
#include "ui/link/read_dialog.h"

#include "core/link/transfers.h"
#include "ui/app/main_frame.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

CReadRadioDlg::CReadRadioDlg(CMainFrame& frame, QWidget* parent)
    : CRadioTransferDlg(frame, kMsgReadCaption, kMsgReadStart, "read_button", "read_outcome", parent) {
    setObjectName("read_window");
}

bool CReadRadioDlg::RunTransfer() {
    // Declining the prompt returns false before anything is sent, so the window does not close by
    // itself.
    if (replacedImage_ && !Frame().PromptBeforeReplacingImage()) return false;
    return RunGuarded([this] {
        ConfigurePort();
        LinkSession session = Session();
        const ReadResult read = ReadRadio(session);
        ShowOutcome(ReadOutcome(read.result));
        // Every failure and a stop leave the current image as it was.
        if (!read.result.ok() || !read.image) return false;
        AdoptImage(*read.image);
        return true;
    });
}

void CReadRadioDlg::AdoptImage(const std::string& image) {
    AdoptReadImage(State(), image);
    replacedImage_ = true;
    Frame().RefreshTitle();
    // The history is cleared after the image changes, so undo cannot step back into the image that
    // was replaced.
    Frame().History().Clear();
    if (CMainFrm* form = Frame().MainForm()) form->DecodeImage();
    Frame().RefreshStatusPanes();
}

}  // namespace nvc::ui

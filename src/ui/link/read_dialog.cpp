#include "ui/link/read_dialog.h"

#include "core/link/transfers.h"
#include "ui/app/main_frame.h"
#include "ui/editor/image_history.h"
#include "ui/editor/main_form.h"

namespace nvc::ui {

namespace {
constexpr int kCaption = 3017;
constexpr int kReadButton = 3004;
}  // namespace

CReadRadioDlg::CReadRadioDlg(CMainFrame& frame, QWidget* parent)
    : CRadioTransferDlg(frame, kCaption, kReadButton, "read_button", parent) {
    setObjectName("read_window");
}

bool CReadRadioDlg::RunTransfer() {
    if (replacedImage_ && !Frame().PromptBeforeReplacingImage()) return false;
    bool completed = false;
    RunGuarded([this, &completed] {
        ConfigurePort();
        LinkSession session = Session();
        const ReadResult read = ReadRadio(session);
        // Every failure leaves the current image as it was.
        if (read.result.ok() && read.image) {
            AdoptImage(*read.image);
            completed = true;
        }
        return completed;
    });
    return completed;
}

void CReadRadioDlg::AdoptImage(const std::string& image) {
    AdoptReadImage(State(), image);
    replacedImage_ = true;
    Frame().RefreshTitle();
    Frame().History().Clear();
    if (CMainFrm* form = Frame().MainForm()) form->DecodeImage();
    Frame().RefreshStatusPanes();
}

}  // namespace nvc::ui

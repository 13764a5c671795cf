#include "ui/link/write_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/image/image_text_check.h"
#include "core/link/transfers.h"
#include "ui/app/main_frame.h"

namespace nvc::ui {

namespace {
constexpr int kCaption = 3018;
constexpr int kWriteButton = 3005;
// The dry run button's caption is fixed, not a catalogue text.
constexpr const char* kDryRunCaption = "Test";
constexpr int kNotAMemoryFile = 8034;
constexpr int kUntitled = 90026;
}  // namespace

CWriteRadioDlg::CWriteRadioDlg(CMainFrame& frame, QWidget* parent)
    : CRadioTransferDlg(frame, kCaption, kWriteButton, "write_button", parent) {
    setObjectName("write_window");
    dryRunButton_ = new QPushButton(kDryRunCaption, this);
    dryRunButton_->setObjectName("test_button");
    dryRunButton_->setAutoDefault(false);
    ButtonRow()->insertWidget(1, dryRunButton_);
    connect(dryRunButton_, &QPushButton::clicked, this, &CWriteRadioDlg::DryRun);
}

bool CWriteRadioDlg::RunTransfer() {
    // Data that are not a radio memory came from a file: say so, and send nothing.
    if (!CoversWritableArea(State().CurrentImage)) {
        const std::string file =
            State().CurrentFilePath.empty() ? Frame().Message(kUntitled) : State().CurrentFilePath;
        const QString text = QString::fromStdString(Frame().Message(kNotAMemoryFile)).arg(QString::fromStdString(file));
        Frame().Services().messages->Show({text.toStdString(), std::nullopt, Buttons::Ok, Icon::Warning, Answer::Ok});
        return false;
    }
    bool written = false;
    RunGuarded([this, &written] {
        ConfigurePort();
        LinkSession session = Session();
        written = WriteRadio(session, State().CurrentImage, State().CurrentBandKey).ok();
        return written;
    });
    return written;
}

void CWriteRadioDlg::DryRun() {
    if (Busy()) return;
    RunGuarded([this] {
        const LinkSession session = Session();
        DryRunWrite(session.log, session.onBlock, State().CurrentImage);
        return true;
    });
}

}  // namespace nvc::ui

#include "ui/link/link_test_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/app/settings_store.h"
#include "core/link/frame_exchange.h"
#include "core/link/link_messages.h"
#include "core/link/link_setup.h"
#include "core/link/port_failure.h"
#include "core/link/port_names.h"
#include "ui/app/main_frame.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {

namespace {
constexpr const char* kSendCaption = "02";
constexpr int kReplyTimeoutMs = 300;
// The dialog does not set its port up from the settings: its control keeps what it was
// created with, which is the first port at the protocol's line settings.
constexpr const char* kCreatedPort = "com1";
}  // namespace

CLinkTestDlg::CLinkTestDlg(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), control_(frame.Services().makeSerialControl()) {
    setObjectName("link_test_window");
    setWindowTitle(QString::fromStdString(frame_.Message(kMsgTest1)));
    control_->SetCommPort(PortDevice(frame_.State(), kCreatedPort));
    control_->SetSettings(kLineSettings);

    auto* layout = new QHBoxLayout(this);
    sendButton_ = new QPushButton(kSendCaption, this);
    sendButton_->setObjectName("send_button");
    layout->addWidget(sendButton_);
    connect(sendButton_, &QPushButton::clicked, this, &CLinkTestDlg::OnSend);
}

CLinkTestDlg::~CLinkTestDlg() = default;

void CLinkTestDlg::OnSend() {
    try {
        OpenLink(*control_);
    } catch (const SerialError& error) {
        MessageRequest box;
        box.text = frame_.Message(kMsgPortNotOpened) + "\n\n" + DescribePortFailure(frame_.State(), error);
        frame_.Services().messages->Show(box);
        return;
    }
    Exchange(*control_, "02", 1, kReplyTimeoutMs);
}

}  // namespace nvc::ui

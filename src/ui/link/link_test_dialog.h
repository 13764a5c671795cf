#pragma once
// The link test of the debug menu: opens the port and sends one wake-up byte, to see
// on a line monitor that the cable works. The reply is neither shown nor checked.
#include <QDialog>
#include <memory>

#include "core/link/serial_control.h"

class QPushButton;

namespace nvc::ui {

class CMainFrame;

class CLinkTestDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLinkTestDlg(CMainFrame& frame, QWidget* parent = nullptr);
    ~CLinkTestDlg() override;

    QPushButton* SendButton() const { return sendButton_; }
    SerialControl& Control() { return *control_; }
    // Button 1005.
    void OnSend();

private:
    CMainFrame& frame_;
    std::unique_ptr<SerialControl> control_;
    QPushButton* sendButton_ = nullptr;
};

}  // namespace nvc::ui

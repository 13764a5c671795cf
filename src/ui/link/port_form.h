#pragma once
// The port form: which of the ports com1..com16 the programming cable is on, and which
// serial device of this machine each port stands for. Confirm stores both in the
// settings and makes the checked port the program's port; cancel stores nothing.
#include <QWidget>
#include <array>

#include "core/link/port_names.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace nvc::ui {

class CMainFrame;

class CSetComFrm : public QWidget {
    Q_OBJECT
public:
    CSetComFrm(CMainFrame& frame, QWidget* parent = nullptr);

    // Port n (1..16).
    QRadioButton* PortButton(int number) const { return buttons_[number - 1]; }
    QComboBox* DeviceBox(int number) const { return devices_[number - 1]; }
    QPushButton* ConfirmButton() const { return confirm_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Button 1001 and 1002.
    void OnConfirm();
    void OnCancel();
    // "com1".."com16" of the first checked button, or the empty text.
    std::string CheckedPortName() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWidgets();
    void CheckStoredPort();
    // Stores the device typed or picked for each port whose device changed.
    void StoreDevices();
    void CloseForm();

    CMainFrame& frame_;
    std::array<QRadioButton*, kHighestPortNumber> buttons_{};
    std::array<QComboBox*, kHighestPortNumber> devices_{};
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool placed_ = false;
};

}  // namespace nvc::ui

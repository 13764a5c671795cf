#pragma once
// The serial control over a real port (QSerialPort). Works without an event loop:
// waits block in waitForReadyRead. Modem lines a port does not have (a
// pseudo-terminal) are not an error.
#include <QSerialPort>
#include <memory>

#include "core/link/serial_control.h"

namespace nvc {

class QtSerialControl : public SerialControl {
public:
    QtSerialControl();
    ~QtSerialControl() override;

    void SetCommPort(const std::string& device) override;
    std::string CommPort() const override;
    void SetSettings(const std::string& settings) override;
    void SetRTSEnable(bool enable) override;
    void SetDTREnable(bool enable) override;

    bool PortOpen() const override;
    void SetPortOpen(bool open) override;

    int InBufferCount() override;
    void Output(const ByteArray& bytes) override;
    ByteArray Input() override;
    bool WaitForInput(std::chrono::milliseconds timeout) override;
    bool HungUp() const override { return hungUp_; }

private:
    void ApplyLineSettings();
    void ApplyModemLines();
    // Marks the line hung up when the port reports that it can no longer read.
    void NoteHangUp();

    std::unique_ptr<QSerialPort> port_;
    std::string device_;
    std::string settings_ = "9600,n,8,1";
    bool rts_ = false;
    bool dtr_ = false;
    bool hungUp_ = false;
};

}  // namespace nvc

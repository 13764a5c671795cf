#include "serial/qt_serial_control.h"

#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <thread>

namespace nvc {

namespace {

QSerialPort::Parity ParityOf(const QString& letter) {
    if (letter == "e") return QSerialPort::EvenParity;
    if (letter == "o") return QSerialPort::OddParity;
    if (letter == "m") return QSerialPort::MarkParity;
    if (letter == "s") return QSerialPort::SpaceParity;
    return QSerialPort::NoParity;
}

QSerialPort::DataBits DataBitsOf(int bits) {
    switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
    }
}

QSerialPort::StopBits StopBitsOf(const QString& text) {
    if (text == "2") return QSerialPort::TwoStop;
    if (text == "1.5") return QSerialPort::OneAndHalfStop;
    return QSerialPort::OneStop;
}

// Why opening `device` failed. The port reports a device that is locked or held
// exclusively by another program as a permission error too: a device the user may read
// and write is then taken to be busy.
PortFault FaultOf(QSerialPort::SerialPortError error, const QString& device) {
    const QFileInfo file(device);
    switch (error) {
    case QSerialPort::DeviceNotFoundError: return PortFault::Missing;
    case QSerialPort::OpenError: return PortFault::Busy;
    case QSerialPort::PermissionError:
        if (!file.exists()) return PortFault::Missing;
        return file.isReadable() && file.isWritable() ? PortFault::Busy : PortFault::PermissionDenied;
    default: return file.exists() ? PortFault::Other : PortFault::Missing;
    }
}

// The name the port is opened, and so locked, by: `device` with every link resolved. The
// lock file is named after the device; without this a link and the device it points to
// would take two different locks, and two programs could open one port.
QString ResolvedDevice(const std::string& device) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(device, error);
    return QString::fromStdString(error ? device : resolved.string());
}

// How long all of `bytes` may take to leave: generous against 9600 bit/s.
int WriteTimeoutMs(size_t bytes) { return 1000 + static_cast<int>(bytes); }

}  // namespace

QtSerialControl::QtSerialControl() : port_(std::make_unique<QSerialPort>()) {}

QtSerialControl::~QtSerialControl() {
    if (port_->isOpen()) port_->close();
}

void QtSerialControl::SetCommPort(const std::string& device) {
    device_ = device;
    port_->setPortName(QString::fromStdString(device));
}

std::string QtSerialControl::CommPort() const { return device_; }

void QtSerialControl::SetSettings(const std::string& settings) {
    settings_ = settings;
    if (port_->isOpen()) ApplyLineSettings();
}

void QtSerialControl::SetRTSEnable(bool enable) {
    rts_ = enable;
    if (port_->isOpen()) ApplyModemLines();
}

void QtSerialControl::SetDTREnable(bool enable) {
    dtr_ = enable;
    if (port_->isOpen()) ApplyModemLines();
}

bool QtSerialControl::PortOpen() const { return port_->isOpen(); }

void QtSerialControl::SetPortOpen(bool open) {
    if (!open) {
        if (port_->isOpen()) port_->close();
        hungUp_ = false;
        return;
    }
    if (port_->isOpen()) return;
    hungUp_ = false;
    if (device_.empty()) throw SerialError(PortFault::NoDevice, device_, "no serial port chosen");
    port_->setPortName(ResolvedDevice(device_));
    if (!port_->open(QIODevice::ReadWrite)) {
        const PortFault fault = FaultOf(port_->error(), QString::fromStdString(device_));
        const std::string reason = port_->errorString().toStdString();
        port_->clearError();
        throw SerialError(fault, device_, reason);
    }
    ApplyLineSettings();
    ApplyModemLines();
}

int QtSerialControl::InBufferCount() {
    if (!port_->isOpen()) return 0;
    return static_cast<int>(port_->bytesAvailable());
}

void QtSerialControl::Output(const ByteArray& bytes) {
    if (!port_->isOpen() || bytes.empty()) return;
    port_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Without an event loop the bytes leave only while we wait for them to be written.
    while (port_->bytesToWrite() > 0)
        if (!port_->waitForBytesWritten(WriteTimeoutMs(bytes.size()))) break;
}

ByteArray QtSerialControl::Input() {
    if (!port_->isOpen()) return {};
    const QByteArray data = port_->readAll();
    return ByteArray(data.begin(), data.end());
}

bool QtSerialControl::WaitForInput(std::chrono::milliseconds timeout) {
    if (!port_->isOpen()) {
        // Nothing can arrive; still take the time the caller asked to wait.
        std::this_thread::sleep_for(timeout);
        return false;
    }
    if (hungUp_) return false;
    if (port_->bytesAvailable() > 0) return true;
    if (port_->waitForReadyRead(static_cast<int>(timeout.count()))) return true;
    NoteHangUp();
    return port_->bytesAvailable() > 0;
}

// A device that hangs up reads as end of file, which the port reports as a read error
// (a vanished adapter as a resource error); either way every further wait would return
// at once with nothing.
void QtSerialControl::NoteHangUp() {
    const QSerialPort::SerialPortError error = port_->error();
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) hungUp_ = true;
}

void QtSerialControl::ApplyLineSettings() {
    const QStringList parts = QString::fromStdString(settings_).toLower().split(',');
    if (parts.size() != 4) return;
    port_->setBaudRate(parts[0].toInt());
    port_->setParity(ParityOf(parts[1].trimmed()));
    port_->setDataBits(DataBitsOf(parts[2].toInt()));
    port_->setStopBits(StopBitsOf(parts[3].trimmed()));
    port_->setFlowControl(QSerialPort::NoFlowControl);
    port_->clearError();
}

// A pseudo-terminal or a cable without modem lines rejects RTS/DTR
// ("Inappropriate ioctl for device"); the protocol does not need them, so such a
// refusal is not a failure and must not stay set on the port.
void QtSerialControl::ApplyModemLines() {
    if (rts_ && !port_->setRequestToSend(true)) port_->clearError();
    if (dtr_ && !port_->setDataTerminalReady(true)) port_->clearError();
}

}  // namespace nvc

#pragma once
// The serial devices of this machine as the port form offers them: USB adapters first,
// each shown with the description, maker and serial number the system reports, so that
// a user tells two cables apart; choosing one puts only its path into the port's field.
#include <QList>
#include <QString>

class QComboBox;

namespace nvc::ui {

struct SerialDevice {
    QString path;  // e.g. /dev/ttyUSB0
    QString description;
    QString manufacturer;
    QString serialNumber;
    bool usb = false;
};

// Every serial device the system reports, USB adapters first, then by path.
QList<SerialDevice> FoundSerialDevices();
// The same order for any list.
QList<SerialDevice> SortedDevices(QList<SerialDevice> devices);
// "/dev/ttyUSB0 - FT232R USB UART, FTDI, A50285BI"; the path alone when nothing else is known.
QString DeviceLabel(const SerialDevice& device);
// Fills an editable drop-down with the devices (labels shown, paths kept), shows `current`
// in its field and makes the open list wide enough for the longest label. A path typed
// into the field stays as typed, Enter included; the known paths are offered below it.
void FillDeviceBox(QComboBox& box, const QList<SerialDevice>& devices, const QString& current);

}  // namespace nvc::ui

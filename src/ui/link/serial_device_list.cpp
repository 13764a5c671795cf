#include "ui/link/serial_device_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QSerialPortInfo>
#include <QStyle>
#include <algorithm>

namespace nvc::ui {
namespace {

// Room for the list's frame and scroll bar beside the widest label.
constexpr int kPopupMargin = 40;

// Path order with runs of digits compared as numbers: ttyUSB2 before ttyUSB10.
bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i, endB = j;
            while (endA < a.size() && a[endA].isDigit()) ++endA;
            while (endB < b.size() && b[endB].isDigit()) ++endB;
            const qulonglong x = a.mid(i, endA - i).toULongLong(), y = b.mid(j, endB - j).toULongLong();
            if (x != y) return x < y;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

}  // namespace

QList<SerialDevice> SortedDevices(QList<SerialDevice> devices) {
    std::stable_sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
        if (a.usb != b.usb) return a.usb;
        return NaturalLess(a.path, b.path);
    });
    return devices;
}

QList<SerialDevice> FoundSerialDevices() {
    QList<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString name = info.portName();
        const bool usb = info.hasVendorIdentifier() || name.startsWith("ttyUSB") || name.startsWith("ttyACM");
        devices.append({info.systemLocation(), info.description(), info.manufacturer(), info.serialNumber(), usb});
    }
    return SortedDevices(devices);
}

QString DeviceLabel(const SerialDevice& device) {
    QStringList details;
    for (const QString& detail : {device.description, device.manufacturer, device.serialNumber})
        if (!detail.trimmed().isEmpty()) details << detail.trimmed();
    return details.isEmpty() ? device.path : device.path + " - " + details.join(", ");
}

void FillDeviceBox(QComboBox& box, const QList<SerialDevice>& devices, const QString& current) {
    box.clear();
    int widest = 0;
    for (const SerialDevice& device : devices) {
        const QString label = DeviceLabel(device);
        box.addItem(label, device.path);
        box.setItemData(box.count() - 1, label, Qt::ToolTipRole);
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(label));
    }
    box.setEditText(current);
    box.view()->setMinimumWidth(widest + kPopupMargin);
    // A typed path stays as typed: Enter adds no entry, and the paths the system knows are
    // offered in a list below the field instead of being written into it.
    box.setInsertPolicy(QComboBox::NoInsert);
    if (QCompleter* completer = box.completer()) {
        completer->setCompletionRole(Qt::UserRole);
        completer->setCompletionMode(QCompleter::PopupCompletion);
    }
    // A chosen entry leaves its path in the field, not its label.
    QObject::connect(&box, &QComboBox::activated, &box, [&box](int index) {
        const QVariant path = box.itemData(index);
        if (path.isValid()) box.setEditText(path.toString());
    });
}

}  // namespace nvc::ui

// The port form's device lists: USB adapters first with what the system says about them,
// wide enough to read, and only the path put into the port's field.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "ui/link/serial_device_list.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

const QList<SerialDevice> kDevices = {
    {"/dev/ttyS0", "", "", "", false},
    {"/dev/ttyUSB10", "CP2102 USB to UART Bridge Controller", "Silicon Labs", "0001", true},
    {"/dev/ttyACM0", "", "", "", true},
    {"/dev/ttyUSB2", "FT232R USB UART", "FTDI", "A50285BI", true},
};

TEST(SerialDeviceListTest, UsbAdaptersFirstInNaturalOrderWithTheirDetails) {
    QStringList order;
    for (const SerialDevice& device : SortedDevices(kDevices)) order << device.path;
    EXPECT_EQ(order, (QStringList{"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyS0"}));
    EXPECT_EQ(DeviceLabel(kDevices[3]), "/dev/ttyUSB2 - FT232R USB UART, FTDI, A50285BI");
    EXPECT_EQ(DeviceLabel(kDevices[0]), "/dev/ttyS0");
    EXPECT_EQ(DeviceLabel({"/dev/ttyUSB0", " ", "QinHeng", "", true}), "/dev/ttyUSB0 - QinHeng");
}

TEST(SerialDeviceListTest, ChoosingAnEntryLeavesItsPathAndTheListIsWideEnough) {
    QComboBox box;
    box.setEditable(true);
    box.setMinimumContentsLength(10);
    FillDeviceBox(box, SortedDevices(kDevices), "/dev/pts/7");
    ASSERT_EQ(box.count(), 4);
    EXPECT_EQ(box.currentText(), QString("/dev/pts/7"));  // a stored device the system does not list
    int widest = 0;
    for (int i = 0; i < box.count(); ++i) {
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(box.itemText(i)));
        EXPECT_EQ(box.itemData(i, Qt::ToolTipRole).toString(), box.itemText(i));
    }
    EXPECT_GT(widest, box.width());
    EXPECT_GE(box.view()->minimumWidth(), widest);
    box.setCurrentIndex(2);
    emit box.activated(2);
    EXPECT_EQ(box.currentText(), QString("/dev/ttyUSB10"));
}

}  // namespace
}  // namespace nvc::ui::test

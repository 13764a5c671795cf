// The fleet write window: opened from the Tools menu, it writes the current memory into
// in-process radios on the ticked ports while the event loop goes on, fills one row per
// port, keeps the record and its settings, stops a repeating run, and refuses to close or
// to start without ports.
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "../core/fleet_rack.h"
#include "core/alignment/band_table.h"
#include "core/app/csv_text.h"
#include "core/image/hex_codec.h"
#include "sim/radio_memory_file.h"
#include "ui/app/command_ids.h"
#include "ui/link/fleet_write_form.h"
#include "ui_fixture.h"

namespace nvc::ui::test {
namespace {

using nvc::testing::RackPort;
using nvc::testing::RadioRack;

class FleetWriteFormTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        WriteFile("system.ini", "[ports]\ncom1=/dev/fleet1\ncom2=/dev/fleet2\ncom3=/dev/fleet3\n");
        serialControls = [this] { return std::make_unique<RackPort>(rack_); };
        Start();
        // The memory to write differs from what the radios hold in one channel.
        radioMemory_ = state.CurrentImage;
        state.CurrentImage = ReplaceField(state.CurrentImage, 0x10 * 2, 8, "46100625");
    }

    void Attach(const std::string& device, const std::string& band = {}) {
        sim::RadioOptions options;
        options.bandKey = band;
        sim::Memory memory{};
        ASSERT_TRUE(sim::MemoryFromImage(radioMemory_, memory));
        rack_.Attach(device, std::make_unique<sim::VirtualRadio>(options, memory));
    }

    CFleetWriteFrm* Open() {
        Frame().OnCommand(cmd::kFleetWrite);
        return Frame().findChild<CFleetWriteFrm*>("fleet_window");
    }

    static void Tick(CFleetWriteFrm& form, const QStringList& names) {
        for (int row = 0; row < form.Ports()->rowCount(); ++row) {
            QTableWidgetItem* item = form.Ports()->item(row, CFleetWriteFrm::PortColumn);
            item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }

    static QString Cell(CFleetWriteFrm& form, int row, int column) { return form.Ports()->item(row, column)->text(); }
    static int Progress(CFleetWriteFrm& form, int row) {
        return static_cast<QProgressBar*>(form.Ports()->cellWidget(row, CFleetWriteFrm::ProgressColumn))->value();
    }

    std::string Written(const std::string& device) { return BytesToHex(rack_.MemoryOn(device).data(), 0x3D8); }
    QString Text(int number) const { return QString::fromStdString(Msg(number)); }

    RadioRack rack_;
    std::string radioMemory_;
};

TEST_F(FleetWriteFormTest, WritesTheTickedPortsWhileTheWindowStaysUsable) {
    Attach("/dev/fleet1");
    Attach("/dev/fleet2");
    Attach("/dev/fleet3", "400");
    CFleetWriteFrm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GE(form->Ports()->rowCount(), 3);
    EXPECT_EQ(Cell(*form, 0, CFleetWriteFrm::PortColumn), "com1");
    EXPECT_EQ(Cell(*form, 2, CFleetWriteFrm::DeviceColumn), "/dev/fleet3");
    Tick(*form, {"com1", "com2", "com3"});
    form->VerifyCheck()->setChecked(true);
    form->BackupCheck()->setChecked(false);
    form->RecordEdit()->setText(Path("day.csv"));

    QSignalSpy finished(form, &CFleetWriteFrm::RunFinished);
    form->StartButton()->click();
    // Start returns at once: the radios are written by the workers, not by the window.
    EXPECT_TRUE(form->Running());
    EXPECT_FALSE(form->StartButton()->isEnabled());
    EXPECT_TRUE(form->StopButton()->isEnabled());
    ASSERT_TRUE(finished.wait(20000));

    EXPECT_EQ(Written("/dev/fleet1"), state.CurrentImage.substr(0, 2 * 0x3D8));
    EXPECT_EQ(Written("/dev/fleet2"), state.CurrentImage.substr(0, 2 * 0x3D8));
    EXPECT_NE(Written("/dev/fleet3"), state.CurrentImage.substr(0, 2 * 0x3D8));
    for (int row : {0, 1}) {
        EXPECT_TRUE(Cell(*form, row, CFleetWriteFrm::ResultColumn).startsWith(Text(8330).section('%', 0, 0)))
            << Cell(*form, row, CFleetWriteFrm::ResultColumn).toStdString();
        EXPECT_EQ(Progress(*form, row), 100);
        EXPECT_EQ(Cell(*form, row, CFleetWriteFrm::StateColumn), Text(8329));
    }
    EXPECT_EQ(Cell(*form, 2, CFleetWriteFrm::ResultColumn),
              Text(8332).arg(QString::fromStdString(BandLabel(state, "400")),
                             QString::fromStdString(BandLabel(state, state.CurrentBandKey))));
    EXPECT_EQ(form->Summary()->text(), Text(8335).arg(3).arg(2).arg(1).arg(0));
    EXPECT_TRUE(form->StartButton()->isEnabled());
    EXPECT_FALSE(form->StopButton()->isEnabled());

    QFile record(Path("day.csv"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const CsvTable table = ParseCsv(record.readAll().toStdString());
    EXPECT_EQ(table.lines.size(), 4u);
    EXPECT_EQ(ReadSetting(state, kFleetSection, "ports"), "com1,com2,com3");
    EXPECT_EQ(ReadSetting(state, kFleetSection, "record"), Path("day.csv").toStdString());
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(FleetWriteFormTest, StopEndsARepeatingRunOnceTheRadioInHandIsDone) {
    Attach("/dev/fleet1");
    CFleetWriteFrm* form = Open();
    ASSERT_NE(form, nullptr);
    Tick(*form, {"com1"});
    form->RepeatCheck()->setChecked(true);
    QSignalSpy finished(form, &CFleetWriteFrm::RunFinished);
    form->StartButton()->click();
    // The radio is written, then the port waits for it to be taken off.
    QTRY_COMPARE_WITH_TIMEOUT(Cell(*form, 0, CFleetWriteFrm::StateColumn), Text(8328), 20000);
    // Closing the window is refused while the run goes on.
    EXPECT_FALSE(form->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(8340));
    form->StopButton()->click();
    EXPECT_EQ(form->Summary()->text(), Text(8337));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(form->Summary()->text(), Text(8335).arg(1).arg(1).arg(0).arg(0));
    EXPECT_EQ(Written("/dev/fleet1"), state.CurrentImage.substr(0, 2 * 0x3D8));
    EXPECT_TRUE(form->close());
}

TEST_F(FleetWriteFormTest, NoTickedPortAsksForOneAndStartsNothing) {
    CFleetWriteFrm* form = Open();
    ASSERT_NE(form, nullptr);
    Tick(*form, {});
    form->StartButton()->click();
    EXPECT_FALSE(form->Running());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Msg(8336));
    // The command again activates the open window instead of opening another.
    EXPECT_EQ(Open(), form);
    EXPECT_EQ(Frame().findChildren<CFleetWriteFrm*>().size(), 1);
}

}  // namespace
}  // namespace nvc::ui::test

// The fleet write window: opened from the Tools menu, it writes the current memory into
// in-process radios on the ticked ports while the event loop goes on, fills one row per
// port, keeps the record and its settings, stops a repeating run, and refuses to close or
// to start without ports.
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <future>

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

using nvc::testing::OwnClock;
using nvc::testing::RackPort;
using nvc::testing::RadioRack;

// Holds the first write of one block until released, so that a test acts while a radio is
// certainly in the middle of being written.
struct BlockHold {
    explicit BlockHold(int address) : address(address) {}
    // Never leaves a worker waiting, whatever the test did.
    ~BlockHold() { Release(); }
    void Release() {
        if (!released.exchange(true)) release.set_value();
    }
    const int address;
    std::atomic<bool> reached{false};
    std::atomic<bool> released{false};
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
};

class HoldingRackPort : private OwnClock, public sim::InProcessControl {
public:
    HoldingRackPort(RadioRack& rack, BlockHold& hold)
        : InProcessControl(
              [this, &rack, &hold](const ByteArray& frame) {
                  const bool write = frame.size() > 3 && frame[0] == 0x57;
                  if (write && (frame[1] << 8 | frame[2]) == hold.address && !hold.reached.exchange(true))
                      hold.go.wait();
                  bool lineCut = false;
                  ByteArray reply = rack.Answer(CommPort(), frame, lineCut);
                  if (lineCut) HangUp();
                  return reply;
              },
              clock) {}
};

class FleetWriteFormTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        WriteFile("system.ini", "[ports]\ncom1=/dev/fleet1\ncom2=/dev/fleet2\ncom3=/dev/fleet3\n");
        serialControls = [this]() -> std::unique_ptr<SerialControl> {
            if (hold_) return std::make_unique<HoldingRackPort>(rack_, *hold_);
            return std::make_unique<RackPort>(rack_);
        };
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

    // Ticks the ports of these rows as a user does: a click on the row, Left onto its
    // tick box, Space.
    static void TickByKeys(CFleetWriteFrm& form, std::initializer_list<int> rows) {
        QTableWidget* table = form.Ports();
        for (int row : rows) {
            const QRect cell = table->visualItemRect(table->item(row, CFleetWriteFrm::DeviceColumn));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
    }
    void ShowFrame() {
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        QApplication::setActiveWindow(&Frame());
    }

    RadioRack rack_;
    std::string radioMemory_;
    BlockHold* hold_ = nullptr;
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

// Tab leaves the port table and runs through every control of the window in reading order;
// Shift+Tab runs back. Space on a port ticks it.
TEST_F(FleetWriteFormTest, TabRunsFromThePortsThroughTheOptionsToClose) {
    ShowFrame();
    CFleetWriteFrm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    Tick(*form, {});
    TickByKeys(*form, {1});
    EXPECT_EQ(form->Ports()->item(1, CFleetWriteFrm::PortColumn)->checkState(), Qt::Checked);
    ASSERT_EQ(QApplication::focusWidget(), form->Ports());
    const QWidget* order[] = {form->VerifyCheck(), form->BackupCheck(), form->RepeatCheck(), form->OtherBandCheck(),
                              form->RecordEdit(), form->findChild<QPushButton*>("fleet_choose_record"),
                              form->StartButton(), form->CloseButton()};  // Stop is disabled while idle
    for (const QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
    for (int i = std::size(order) - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << order[i]->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->Ports());
    // Close closes the idle window.
    QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().findChild<CFleetWriteFrm*>("fleet_window"), nullptr);
}

// Stop (by keyboard: it takes the focus from Start) while a radio is being written: its
// state column says "partly written" and its result says once that it was stopped and how
// many blocks the radio took.
TEST_F(FleetWriteFormTest, AStoppedRadioHoldingPartOfTheDataSaysPartlyWritten) {
    BlockHold hold(0x0200);  // block 65
    hold_ = &hold;
    Attach("/dev/fleet1");
    ShowFrame();
    CFleetWriteFrm* form = Open();
    ASSERT_NE(form, nullptr);
    Tick(*form, {});
    TickByKeys(*form, {0});
    QSignalSpy finished(form, &CFleetWriteFrm::RunFinished);
    QTest::mouseClick(form->StartButton(), Qt::LeftButton);
    // The keyboard moves from Start to Stop.
    ASSERT_EQ(QApplication::focusWidget(), form->StopButton());
    QTRY_VERIFY_WITH_TIMEOUT(hold.reached, 20000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    hold.Release();
    ASSERT_TRUE(finished.wait(20000));

    EXPECT_EQ(Cell(*form, 0, CFleetWriteFrm::StateColumn), Text(8317));
    const QString result = Cell(*form, 0, CFleetWriteFrm::ResultColumn);
    EXPECT_TRUE(result.startsWith(QString::fromStdString(Msg(8201, {"65", "123"})))) << result.toStdString();
    EXPECT_EQ(result.count("Stopped"), 1) << result.toStdString();
    EXPECT_EQ(form->Summary()->text(), Text(8342).arg(1).arg(0).arg(0).arg(0).arg(1));
    EXPECT_EQ(Written("/dev/fleet1").substr(0, 2 * 0x0208), state.CurrentImage.substr(0, 2 * 0x0208));
    EXPECT_EQ(Written("/dev/fleet1").substr(2 * 0x0208), radioMemory_.substr(2 * 0x0208, 2 * (0x3D8 - 0x0208)));
}

// "Memory to write" names the current file and band as they change while the window is
// open: opening another file, saving under a new name, a new memory.
TEST_F(FleetWriteFormTest, MemoryToWriteFollowsTheCurrentFile) {
    ShowFrame();
    CFleetWriteFrm* form = Open();
    ASSERT_NE(form, nullptr);
    auto* memory = form->findChild<QLabel*>("fleet_memory");
    ASSERT_NE(memory, nullptr);
    const QString band = QString::fromStdString(BandLabel(state, state.CurrentBandKey));
    EXPECT_EQ(memory->text(), Text(8307).arg(Text(90026), band));
    state.SavedImage = state.CurrentImage;
    files.paths = {Path("first.dat").toStdString()};
    Frame().OnCommand(cmd::kSaveAs);
    QTRY_COMPARE(memory->text(), Text(8307).arg(Path("first.dat"), band));
    files.paths = {Path("second.dat").toStdString()};
    Frame().OnCommand(cmd::kSaveAs);
    QTRY_COMPARE(memory->text(), Text(8307).arg(Path("second.dat"), band));
    files.paths = {Path("first.dat").toStdString()};
    Frame().OnCommand(cmd::kOpen);
    QTRY_COMPARE(memory->text(), Text(8307).arg(Path("first.dat"), band));
    Frame().OnCommand(cmd::kNew);
    QTRY_COMPARE(memory->text(), Text(8307).arg(Text(90026), band));
}

}  // namespace
}  // namespace nvc::ui::test

#pragma once
// The fleet write window (Tools, Fleet write...): the current memory written into the
// radios on every ticked port at once, each port with a worker thread of its own. One row
// per port shows its state, progress and result; the window and the program stay usable
// while it runs, because the workers' news arrive through queued calls. Tab runs through
// the ports, the options, the record, Start, Stop and Close; the arrow keys move in the
// table and Space ticks a port.
#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

#include "core/fleet/fleet_run.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nvc::ui {

class CMainFrame;

// Settings of the window, section "fleet".
inline constexpr const char* kFleetSection = "fleet";

class CFleetWriteFrm : public QWidget {
    Q_OBJECT
public:
    enum Column { PortColumn, DeviceColumn, StateColumn, ProgressColumn, ResultColumn, ColumnCount };

    explicit CFleetWriteFrm(CMainFrame& frame);
    // Asks a run still going to stop and waits for the radios in hand.
    ~CFleetWriteFrm() override;

    QTableWidget* Ports() const { return ports_; }
    QCheckBox* VerifyCheck() const { return verify_; }
    QCheckBox* BackupCheck() const { return backup_; }
    QCheckBox* OtherBandCheck() const { return otherBand_; }
    QCheckBox* RepeatCheck() const { return repeat_; }
    QLineEdit* RecordEdit() const { return record_; }
    QPushButton* StartButton() const { return start_; }
    QPushButton* StopButton() const { return stop_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* Summary() const { return summary_; }
    bool Running() const { return run_ && !finished_; }

    // The Start button: the current memory into every ticked port.
    void Start();
    // The Stop button: every radio in hand stops after the frame in flight, and no port waits
    // for another radio.
    void Stop();

signals:
    // A run has ended and its summary is shown.
    void RunFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void FillPorts();
    void ShowMemory();
    void ChooseRecord();
    void SetIdle(bool idle);
    // Called on a worker thread: asks for one refresh on the window's thread.
    void ScheduleRefresh();
    void Refresh();
    void Finish();
    QString StateText(const FleetPortStatus& status) const;
    QString ResultText(const RadioRecord& record) const;
    QString Text(int number) const;

    CMainFrame& frame_;
    QLabel* memory_ = nullptr;
    QTableWidget* ports_ = nullptr;
    QCheckBox* verify_ = nullptr;
    QCheckBox* backup_ = nullptr;
    QCheckBox* otherBand_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QLineEdit* record_ = nullptr;
    QPushButton* chooseRecord_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* summary_ = nullptr;
    bool placed_ = false;

    std::unique_ptr<FleetRun> run_;
    std::vector<int> rowOfPort_;  // the table row of each port of the run
    std::atomic<bool> refreshPending_{false};
    bool finished_ = false;
};

}  // namespace nvc::ui

/*
 * Runs a fleet write from an MDI child window. Start copies the current image and the window's
 * options into a FleetPlan, saves the options to the fleet settings section, and hands the plan to
 * a FleetRun whose workers run on threads. The workers report through the run board's listener,
 * which only queues a Refresh on the window's thread. Refresh copies the board's statuses and
 * records into the table rows by way of rowOfPort_, and calls Finish once every worker has ended.
 * Finish waits for the run, writes the summary and returns the controls to idle; while a run is
 * live, closing is refused and the memory label stops following the frame.
 */
#include "ui/link/fleet_write_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "core/editor/unsaved_work.h"
#include "core/image/image_text_check.h"
#include "core/link/radio_backup.h"
#include "serial/qt_worker_thread.h"
#include "ui/app/app_font.h"
#include "ui/app/form_child.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/link/fleet_port_choices.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

namespace {

constexpr const char* kPortsKey = "ports";
constexpr const char* kVerifyKey = "verify";
constexpr const char* kBackupKey = "backup";
constexpr const char* kRepeatKey = "repeat";
constexpr const char* kRecordKey = "record";
// The first size of the window, and also the upper bound when showEvent first places it.
constexpr int kWidth = 900;
constexpr int kHeight = 460;
// Space left around the window in the frame's client area.
constexpr int kMargin = 8;
constexpr int kDeviceColumnWidth = 160;
constexpr int kProgressColumnWidth = 100;

// Options are stored as "yes" or "no" text. Note that verify and backup read back as ticked unless
// the value is exactly "no", while repeat is ticked only by an exact "yes".
QString YesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

CFleetWriteFrm::CFleetWriteFrm(CMainFrame& frame) : frame_(frame) {
    setObjectName("fleet_window");
    setWindowTitle(Text(kMsgFleetCaption));
    BuildWidgets();
    FillPorts();
    resize(kWidth, kHeight);
}

CFleetWriteFrm::~CFleetWriteFrm() {
    // The workers report to this window: they end before it goes.
    if (run_) run_->board().SetListener(nullptr);
    run_.reset();
}

QString CFleetWriteFrm::Text(int number) const { return Q(frame_.Message(number)); }

void CFleetWriteFrm::BuildWidgets() {
    AppState& state = frame_.State();
    auto* layout = new QVBoxLayout(this);
    memory_ = new QLabel(this);
    memory_->setObjectName("fleet_memory");
    layout->addWidget(memory_);

    ports_ = new QTableWidget(0, ColumnCount, this);
    ports_->setObjectName("fleet_ports");
    QStringList headers;
    // The header texts take consecutive message numbers from kMsgFleetColumns, one for each column
    // in the order of the Column enum.
    for (int column = 0; column < ColumnCount; ++column) headers << Text(kMsgFleetColumns + column);
    ports_->setHorizontalHeaderLabels(headers);
    ports_->verticalHeader()->hide();
    ports_->setSelectionMode(QAbstractItemView::NoSelection);
    ports_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ports_->setWordWrap(false);
    // Tab leaves the table for the options; the arrow keys move inside it.
    ports_->setTabKeyNavigation(false);
    ports_->setTextElideMode(Qt::ElideMiddle);
    // The result column takes whatever width the other columns leave.
    ports_->horizontalHeader()->setSectionResizeMode(ResultColumn, QHeaderView::Stretch);
    layout->addWidget(ports_, 1);

    auto* options = new QGridLayout;
    auto addCheck = [&](const char* name, int message, const char* key, int row, int column) {
        auto* check = new QCheckBox(Text(message), this);
        check->setObjectName(name);
        // Any stored value other than "no" ticks the box.
        check->setChecked(ReadSetting(state, kFleetSection, key) != "no");
        options->addWidget(check, row, column);
        return check;
    };
    verify_ = addCheck("fleet_verify", kMsgVerify, kVerifyKey, 0, 0);
    backup_ = addCheck("fleet_backup", kMsgFleetBackup, kBackupKey, 0, 1);
    repeat_ = addCheck("fleet_repeat", kMsgFleetRepeat, kRepeatKey, 1, 0);
    // This overrides the lambda's rule: repeat is ticked only by an exact "yes".
    repeat_->setChecked(ReadSetting(state, kFleetSection, kRepeatKey) == "yes");
    // Writing a radio of another band is a deliberate choice for each run.
    otherBand_ = new QCheckBox(Text(kMsgFleetOtherBand), this);
    otherBand_->setObjectName("fleet_other_band");
    options->addWidget(otherBand_, 1, 1);
    layout->addLayout(options);

    auto* recordRow = new QHBoxLayout;
    recordRow->addWidget(new QLabel(Text(kMsgFleetRecord), this));
    // The record path comes back from the settings as it was last saved by Start.
    record_ = new QLineEdit(Q(ReadSetting(state, kFleetSection, kRecordKey)), this);
    record_->setObjectName("fleet_record");
    recordRow->addWidget(record_, 1);
    chooseRecord_ = new QPushButton(Text(kMsgFleetChoose), this);
    chooseRecord_->setObjectName("fleet_choose_record");
    recordRow->addWidget(chooseRecord_);
    layout->addLayout(recordRow);

    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(Text(kMsgFleetStart), this);
    start_->setObjectName("fleet_start");
    stop_ = new QPushButton(Text(kMsgStopButton), this);
    stop_->setObjectName("fleet_stop");
    stop_->setEnabled(false);
    close_ = new QPushButton(Text(kMsgCloseButton), this);
    close_->setObjectName("fleet_close");
    summary_ = new QLabel(this);
    summary_->setObjectName("fleet_summary");
    summary_->setWordWrap(true);
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    buttons->addWidget(summary_, 1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    QWidget* order[] = {ports_, verify_, backup_, repeat_, otherBand_, record_, chooseRecord_, start_, stop_, close_};
    // Each widget's tab step leads to the next one in the array.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    if (state.LanguageOffset == kChineseOffset)
        for (QWidget* widget : findChildren<QWidget*>()) widget->setFont(AppFont(state));
    connect(start_, &QPushButton::clicked, this, &CFleetWriteFrm::Start);
    connect(stop_, &QPushButton::clicked, this, &CFleetWriteFrm::Stop);
    connect(chooseRecord_, &QPushButton::clicked, this, &CFleetWriteFrm::ChooseRecord);
    // Closing is refused while a run goes on (closeEvent).
    connect(close_, &QPushButton::clicked, this, [this] { CloseFormChild(this); });
    // The memory to write follows the current file and band while no run holds its copy.
    connect(&frame_, &CMainFrame::ImageStateShown, this, [this] {
        if (!Running()) ShowMemory();
    });
}

void CFleetWriteFrm::FillPorts() {
    // The ticked port names are stored as a comma-separated list, and empty parts are skipped.
    const QStringList ticked = Q(ReadSetting(frame_.State(), kFleetSection, kPortsKey)).split(',', Qt::SkipEmptyParts);
    const QList<FleetPortChoice> choices = FleetPortChoices(frame_.State());
    ports_->setRowCount(static_cast<int>(choices.size()));
    for (int row = 0; row < choices.size(); ++row) {
        const FleetPortChoice& choice = choices[row];
        auto* port = new QTableWidgetItem(choice.name);
        // The port cell can be enabled and ticked but not selected or edited. Its UserRole holds
        // the device that Start puts into the plan.
        port->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        port->setCheckState(ticked.contains(choice.name) ? Qt::Checked : Qt::Unchecked);
        port->setData(Qt::UserRole, choice.device);
        ports_->setItem(row, PortColumn, port);
        auto* device = new QTableWidgetItem(choice.description.isEmpty() ? choice.device
                                                                         : choice.device + " - " + choice.description);
        ports_->setItem(row, DeviceColumn, device);
        // The state and result cells are created empty, so Start and Refresh can set their text on
        // every row.
        ports_->setItem(row, StateColumn, new QTableWidgetItem);
        ports_->setItem(row, ResultColumn, new QTableWidgetItem);
        // Each row gets a progress bar from 0 to 100, which Refresh sets from the port's percent.
        auto* progress = new QProgressBar(ports_);
        progress->setRange(0, 100);
        progress->setValue(0);
        ports_->setCellWidget(row, ProgressColumn, progress);
    }
    // The state column follows its texts; the device column leaves room for the result.
    ports_->resizeColumnToContents(PortColumn);
    ports_->horizontalHeader()->setSectionResizeMode(StateColumn, QHeaderView::ResizeToContents);
    ports_->resizeColumnToContents(DeviceColumn);
    // The device column fits its contents but is capped at 160 pixels; a 240-pixel device text
    // gets 160 and is elided in the middle.
    ports_->setColumnWidth(DeviceColumn, std::min(ports_->columnWidth(DeviceColumn), kDeviceColumnWidth));
    ports_->setColumnWidth(ProgressColumn, kProgressColumnWidth);
}

void CFleetWriteFrm::showEvent(QShowEvent* event) {
    // The first time: as large as the frame's client area allows, at its top left corner,
    // so that every column of the table is in view.
    auto* child = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Placement happens only on the first show, and only when the window sits in an MDI subwindow
    // that has an area.
    if (!placed_ && child && child->mdiArea()) {
        placed_ = true;
        const QSize area = child->mdiArea()->viewport()->size();
        // Example: an 800 × 600 viewport gives min(900, 784) = 784 by min(460, 584) = 460.
        child->resize(std::min(kWidth, area.width() - 2 * kMargin), std::min(kHeight, area.height() - 2 * kMargin));
        child->move(kMargin, kMargin);
    }
    if (!Running()) ShowMemory();
    QWidget::showEvent(event);
}

void CFleetWriteFrm::ShowMemory() {
    const AppState& state = frame_.State();
    const std::string file = state.CurrentFilePath.empty() ? frame_.Message(kMsgUntitled) : state.CurrentFilePath;
    const QString text = Text(kMsgFleetMemory).arg(Q(file), Q(BandLabel(state, state.CurrentBandKey)));
    // The label is set only when its text changes.
    if (memory_->text() != text) memory_->setText(text);
}

void CFleetWriteFrm::ChooseRecord() {
    FileRequest request;
    request.defaultExtension = "csv";
    request.filter = frame_.Message(kMsgRecordFilter) + "|*.csv|";
    // No overwrite prompt is asked for when an existing file is chosen.
    request.overwritePrompt = false;
    if (const auto path = frame_.Services().files->ChooseSave(request)) record_->setText(Q(*path));
}

void CFleetWriteFrm::SetIdle(bool idle) {
    // Stop takes the focus from Start while a run goes on, and gives it back after: the
    // keyboard stays on the button that matters.
    const bool startHadFocus = start_->hasFocus();
    const bool stopHadFocus = stop_->hasFocus();
    // Stop is enabled before Start is disabled, so the focus can move to Stop. When going idle,
    // Stop is disabled only after the focus has gone back to Start.
    if (!idle) stop_->setEnabled(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{start_, verify_, backup_, otherBand_, repeat_, record_,
                                                           chooseRecord_})
        widget->setEnabled(idle);
    for (int row = 0; row < ports_->rowCount(); ++row) {
        QTableWidgetItem* item = ports_->item(row, PortColumn);
        // While a run is going, the ticks are locked, so the table keeps matching the plan.
        item->setFlags(idle ? item->flags() | Qt::ItemIsUserCheckable : item->flags() & ~Qt::ItemIsUserCheckable);
    }
    if (!idle && startHadFocus) stop_->setFocus();
    if (idle && stopHadFocus) start_->setFocus();
    if (idle) stop_->setEnabled(false);
}

void CFleetWriteFrm::Start() {
    if (Running()) return;
    AppState& state = frame_.State();
    MessageBoxes& boxes = *frame_.Services().messages;
    // An image that does not cover the writable area is refused before any port is looked at.
    if (!CoversWritableArea(state.CurrentImage)) {
        const std::string file = state.CurrentFilePath.empty() ? frame_.Message(kMsgUntitled) : state.CurrentFilePath;
        boxes.Show({Text(kMsgNotAMemoryFile).arg(Q(file)).toStdString(), std::nullopt, Buttons::Ok, Icon::Warning,
                    Answer::Ok});
        return;
    }
    FleetPlan plan;
    QStringList ticked;
    // Entry i of plan.ports belongs to table row rowOfPort_[i]. Refresh pairs the board's i-th
    // status with this same entry.
    rowOfPort_.clear();
    for (int row = 0; row < ports_->rowCount(); ++row) {
        QTableWidgetItem* item = ports_->item(row, PortColumn);
        if (item->checkState() != Qt::Checked) continue;
        ticked << item->text();
        plan.ports.push_back({item->text().toStdString(), item->data(Qt::UserRole).toString().toStdString()});
        rowOfPort_.push_back(row);
    }
    // With no port ticked, nothing is saved or started.
    if (plan.ports.empty()) {
        boxes.Show({frame_.Message(kMsgTickPorts), std::nullopt, Buttons::Ok, Icon::Information, Answer::Ok});
        return;
    }
    // The label is brought up to date now because it stops following the frame once Running is
    // true.
    ShowMemory();
    plan.image = state.CurrentImage;  // a copy: editing on while the radios are written is safe
    plan.imageBandKey = state.CurrentBandKey;
    plan.safety.verify = verify_->isChecked();
    // A backup folder is set only when the box is ticked; otherwise the plan has none.
    if (backup_->isChecked()) plan.safety.backupFolder = DefaultBackupFolder(state);
    plan.otherBand = otherBand_->isChecked() ? OtherBandPolicy::Write : OtherBandPolicy::Skip;
    plan.repeat = repeat_->isChecked();
    plan.recordPath = record_->text().trimmed().toStdString();
    // The options are saved only once a run is sure to begin.
    WriteSetting(state, kFleetSection, kPortsKey, ticked.join(',').toStdString());
    WriteSetting(state, kFleetSection, kVerifyKey, YesNo(plan.safety.verify).toStdString());
    WriteSetting(state, kFleetSection, kBackupKey, YesNo(backup_->isChecked()).toStdString());
    WriteSetting(state, kFleetSection, kRepeatKey, YesNo(plan.repeat).toStdString());
    WriteSetting(state, kFleetSection, kRecordKey, plan.recordPath);

    // Every row is cleared, unticked ones too, so no result from an earlier run is left showing.
    for (int row = 0; row < ports_->rowCount(); ++row) {
        ports_->item(row, StateColumn)->setText({});
        ports_->item(row, ResultColumn)->setText({});
        static_cast<QProgressBar*>(ports_->cellWidget(row, ProgressColumn))->setValue(0);
    }
    summary_->clear();
    SetIdle(false);
    // Running() is run_ && !finished_. Resetting the old run before making the new one destroys a
    // finished earlier run first.
    finished_ = false;
    run_.reset();
    const auto makeControl = frame_.Services().makeSerialControl;
    run_ = std::make_unique<FleetRun>(state, std::move(plan), makeControl, QtThreads());
    // The listener is set before Start, so a worker's first report already queues a refresh.
    run_->board().SetListener([this] { ScheduleRefresh(); });
    run_->Start();
}

void CFleetWriteFrm::Stop() {
    if (!Running()) return;
    // Stop only asks; the run still ends through Refresh and Finish, and the "stopping" text stays
    // until Finish replaces it.
    run_->RequestStop();
    stop_->setEnabled(false);
    summary_->setText(Text(kMsgStopping));
}

void CFleetWriteFrm::ScheduleRefresh() {
    // However often the ports report, one refresh at a time waits in the window's queue.
    if (refreshPending_.exchange(true)) return;
    QMetaObject::invokeMethod(this, [this] {
        refreshPending_ = false;
        Refresh();
    }, Qt::QueuedConnection);
}

QString CFleetWriteFrm::StateText(const FleetPortStatus& status) const {
    // A partly written port shows that text in place of its phase.
    if (ShowsPartlyWritten(status)) return Text(kMsgPartlyWrittenState);
    // Each phase's text has the message number kMsgFleetPhases plus the phase's enum value.
    QString state = Text(kMsgFleetPhases + static_cast<int>(status.phase));
    if (status.phase == FleetPhase::PortUnavailable) state += ": " + Q(status.portError);
    return state;
}

QString CFleetWriteFrm::ResultText(const RadioRecord& record) const {
    // One decimal: 12.345 seconds shows as "12.3".
    const QString seconds = QString::number(record.seconds, 'f', 1);
    switch (record.outcome) {
    case RadioOutcome::Done:
        return Text(record.verify == "verified" ? kMsgWrittenVerified : kMsgWritten).arg(Q(record.band), seconds);
    case RadioOutcome::Skipped:
        if (record.band.empty()) return Text(kMsgSkippedUnknown);
        // A skip with a known band shows the radio's band next to the band the plan was written
        // for.
        return Text(kMsgSkippedBand).arg(Q(record.band), Q(BandLabel(frame_.State(), run_->plan().imageBandKey)));
    // The text of a stopped radio says "Stopped" and what the radio holds by itself.
    case RadioOutcome::Stopped: return record.error.empty() ? Text(kMsgStopped).arg("") : Q(record.error);
    case RadioOutcome::Failed: break;
    }
    // Failed, and any outcome not handled above, gets the failed text with the record's error.
    return Text(kMsgFailed).arg(Q(record.error));
}

void CFleetWriteFrm::Refresh() {
    // Once Finish has run, refreshes that are still queued do nothing.
    if (!run_ || finished_) return;
    // Taken before the statuses: when every worker had ended, the rows below show their last state.
    const bool ended = run_->board().AllEnded();
    const std::vector<FleetPortStatus> statuses = run_->board().Ports();
    const std::vector<RadioRecord> records = run_->board().Records();
    // The loop is bounded by both lists, so a board with more statuses than mapped rows leaves the
    // extra ones out.
    for (size_t port = 0; port < statuses.size() && port < rowOfPort_.size(); ++port) {
        const FleetPortStatus& status = statuses[port];
        const int row = rowOfPort_[port];
        const QString state = StateText(status);
        ports_->item(row, StateColumn)->setText(state);
        ports_->item(row, StateColumn)->setToolTip(state);
        static_cast<QProgressBar*>(ports_->cellWidget(row, ProgressColumn))->setValue(status.percent);
        // The last radio of this port.
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            if (record->port != status.port) continue;
            const QString result = ResultText(*record);
            ports_->item(row, ResultColumn)->setText(result);
            ports_->item(row, ResultColumn)->setToolTip(result);
            break;
        }
    }
    if (ended) Finish();
}

void CFleetWriteFrm::Finish() {
    finished_ = true;
    // Every worker has already ended when Refresh calls this, so Wait only joins them.
    run_->Wait();
    const std::vector<RadioRecord> records = run_->board().Records();
    // The array is indexed by the outcome's value; the four slots match the four outcomes the
    // switch in ResultText handles.
    int counts[4] = {0, 0, 0, 0};
    for (const RadioRecord& record : records) ++counts[static_cast<int>(record.outcome)];
    const int stopped = counts[static_cast<int>(RadioOutcome::Stopped)];
    // Example: five records with 3 done, 1 skipped and 1 stopped pick the stopped text, which gets
    // 5, 3, 1, 0 and then the stopped count 1.
    QString summary = Text(stopped > 0 ? kMsgSummaryStopped : kMsgSummary)
                          .arg(records.size())
                          .arg(counts[static_cast<int>(RadioOutcome::Done)])
                          .arg(counts[static_cast<int>(RadioOutcome::Skipped)])
                          .arg(counts[static_cast<int>(RadioOutcome::Failed)]);
    if (stopped > 0) summary = summary.arg(stopped);
    // Each error from writing the record file adds its own line.
    for (const std::string& error : run_->board().RecordErrors()) summary += "\n" + Text(kMsgRecordFailed).arg(Q(error));
    summary_->setText(summary);
    SetIdle(true);
    // The signal is emitted only after the summary is shown and the controls are idle again.
    emit RunFinished();
}

void CFleetWriteFrm::closeEvent(QCloseEvent* event) {
    // The radios in hand are finished first; the user stops the run, then closes.
    if (Running()) {
        frame_.Services().messages->Show(
            {frame_.Message(kMsgStillRunning), std::nullopt, Buttons::Ok, Icon::Information, Answer::Ok});
        // Ignoring the event keeps the window open; the message asks the user to stop the run
        // first.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace nvc::ui

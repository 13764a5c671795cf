#include "ui/link/transfer_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "core/link/link_setup.h"
#include "ui/app/app_font.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/link/link_window_messages.h"
#include "ui/link/transfer_gate.h"

namespace nvc::ui {

namespace {
constexpr int kWidth = 440;
constexpr int kDebugHeight = 380;

int BlockMessage(TransferPhase phase, bool dryRun) {
    switch (phase) {
    case TransferPhase::Reading: return kMsgReadingBlock;
    case TransferPhase::CopyingRadio: return kMsgCopyingBlock;
    case TransferPhase::Writing: return dryRun ? kMsgDryRunBlock : kMsgWritingBlock;
    case TransferPhase::Checking: return kMsgCheckingBlock;
    }
    return kMsgWritingBlock;
}

}  // namespace

CRadioTransferDlg::CRadioTransferDlg(CMainFrame& frame, int captionMessage, int buttonMessage,
                                     const char* buttonName, const char* outcomeName, QWidget* parent)
    : QDialog(parent), frame_(frame), state_(frame.State()), control_(frame.Services().makeSerialControl()) {
    setWindowTitle(Q(frame_.Message(captionMessage)));
    BuildWidgets(buttonMessage, buttonName);
    outcome_->setObjectName(outcomeName);
    autoClose_->setChecked(ReadSetting(state_, kAutoCloseSection, kAutoCloseKey) == "yes");
    if (state_.DebugFlag) {
        resize(kWidth, kDebugHeight);
    } else {
        // The log stays hidden but is filled all the same.
        logBox_->hide();
        resize(kWidth, kCompactHeight);
    }
    if (!state_.DebugFlag) resize(width(), height() + outcome_->sizeHint().height() + layout_->spacing());
    ConfigureLink(*control_, state_, ModemLines::Raise);
    progress_->reset();
    startButton_->setFocus();

    log_.SetShowHandler([this](const std::string& text) { ShowLogText(text); });
}

CRadioTransferDlg::~CRadioTransferDlg() = default;

void CRadioTransferDlg::BuildWidgets(int buttonMessage, const char* buttonName) {
    auto* layout = layout_ = new QVBoxLayout(this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setTextVisible(true);
    layout->addWidget(progress_);

    buttonRow_ = new QHBoxLayout;
    startButton_ = new QPushButton(Q(frame_.Message(buttonMessage)), this);
    startButton_->setObjectName(buttonName);
    stopButton_ = new QPushButton(Text(kMsgStopButton), this);
    stopButton_->setObjectName("stop_button");
    stopButton_->setEnabled(false);
    autoClose_ = new QCheckBox(Q(frame_.Message(kMsgCloseWhenFinished)), this);
    autoClose_->setObjectName("auto_close");
    buttonRow_->addWidget(startButton_);
    buttonRow_->addWidget(stopButton_);
    buttonRow_->addWidget(autoClose_);
    buttonRow_->addStretch();
    closeButton_ = new QPushButton(Text(kMsgCloseButton), this);
    closeButton_->setObjectName("close_button");
    buttonRow_->addWidget(closeButton_);
    layout->addLayout(buttonRow_);

    outcome_ = new QLabel(this);
    outcome_->setWordWrap(true);
    outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(outcome_);

    logBox_ = new QPlainTextEdit(this);
    logBox_->setObjectName("frame_log");
    logBox_->setReadOnly(true);
    logBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Hex frames line up in a fixed-pitch font, which makes a log easy to compare.
    logBox_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(logBox_, 1);

    if (state_.LanguageOffset == kChineseOffset) {
        for (QWidget* widget :
             std::initializer_list<QWidget*>{startButton_, stopButton_, closeButton_, autoClose_, outcome_})
            widget->setFont(AppFont(state_));
    }
    // Enter is the window's own key: no button may take it as its default.
    startButton_->setAutoDefault(false);
    stopButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);
    connect(startButton_, &QPushButton::clicked, this, &CRadioTransferDlg::Start);
    connect(stopButton_, &QPushButton::clicked, this, &CRadioTransferDlg::Stop);
    // As the close box: during a transfer it stops it and closes once it has ended.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QString CRadioTransferDlg::Text(int message) const { return Q(frame_.Message(message)); }

void CRadioTransferDlg::AddRow(QWidget* row) {
    // Above the result line, which stays the window's last line.
    layout_->insertWidget(layout_->indexOf(outcome_), row);
    if (!state_.DebugFlag) resize(width(), height() + row->sizeHint().height() + layout_->spacing());
}

void CRadioTransferDlg::ShowOutcome(const QString& text) {
    outcome_->setText(text);
    const int missing = outcome_->heightForWidth(outcome_->width()) - outcome_->height();
    if (missing > 0) resize(width(), height() + missing);
}

QString CRadioTransferDlg::ReadOutcome(const TransferResult& result) const {
    switch (result.status) {
    case TransferStatus::Completed: {
        const std::string band = BandLabel(State(), result.radioBandKey);
        return Text(kMsgReadResult).arg(band.empty() ? Text(kMsgUnknownBand) : Q(band)).arg(result.seconds, 0, 'f', 1);
    }
    case TransferStatus::Stopped: return Text(kMsgReadStopped);
    default: break;
    }
    QString why = result.text.empty() ? Text(result.message) : Q(result.text);
    if (!result.detail.empty()) why += " (" + Q(result.detail) + ")";
    return Text(kMsgReadFailed).arg(why);
}

void CRadioTransferDlg::Start() {
    if (busy_) return;
    closeRequested_ = false;
    Finish(RunTransfer());
}

void CRadioTransferDlg::Stop() {
    if (!busy_ || !stopButton_->isEnabled()) return;
    stop_.Request();
    stopButton_->setEnabled(false);
    ShowStatus(Text(kMsgStoppingTransfer));
}

void CRadioTransferDlg::EnableCommands(bool enabled) { startButton_->setEnabled(enabled); }

bool CRadioTransferDlg::RunGuarded(const std::function<bool()>& work, bool stoppable) {
    busy_ = true;
    stop_.Clear();
    // Stop first: the focus leaving the disabled start button goes to it.
    stopButton_->setEnabled(stoppable);
    EnableCommands(false);
    progress_->reset();
    lastBlockText_.clear();
    ShowStatus(stoppable ? Text(kMsgConnecting) : QString());
    bool succeeded = false;
    {
        TransferGate gate(this);
        gate_ = &gate;
        RepaintNow();
        succeeded = work();
        gate_ = nullptr;
    }
    busy_ = false;
    dryRun_ = false;
    // The bar ends on the last block that came, also after a stop or a failure.
    ShowStatus(lastBlockText_);
    stopButton_->setEnabled(false);
    EnableCommands(true);
    startButton_->setFocus();
    return succeeded;
}

void CRadioTransferDlg::Finish(bool succeeded) {
    if (closeRequested_ || (succeeded && autoClose_->isChecked())) done(0);
}

void CRadioTransferDlg::ConfigurePort() {
    // A port chosen after the window opened is taken up by the next transfer.
    if (!control_->PortOpen()) ConfigureLink(*control_, state_, ModemLines::Raise);
}

LinkSession CRadioTransferDlg::Session() {
    LinkSession session{*control_, state_, *frame_.Services().messages, log_};
    session.onBlock = [this](const BlockReport& report) { OnBlock(report); };
    session.stop = &stop_;
    session.timeouts = frame_.Services().linkTimeouts;
    return session;
}

void CRadioTransferDlg::ShowLogText(const std::string& text) {
    // The log grows by a line or two per exchange: only what is new goes into the box, as
    // setting the whole text again would lay out up to 8 KB for every frame.
    if (text.size() >= shownLog_.size() && text.compare(0, shownLog_.size(), shownLog_) == 0) {
        if (text.size() > shownLog_.size()) {
            QTextCursor end(logBox_->document());
            end.movePosition(QTextCursor::End);
            end.insertText(Q(text.substr(shownLog_.size())));
        }
    } else {
        logBox_->setPlainText(Q(text));
    }
    shownLog_ = text;
    QScrollBar* bar = logBox_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CRadioTransferDlg::OnBlock(const BlockReport& report) {
    if (report.position <= 0) {
        progress_->reset();
        lastBlockText_.clear();
    } else {
        progress_->setRange(1, report.range);
        progress_->setValue(report.position);
        lastBlockText_ = Text(BlockMessage(report.phase, dryRun_)).arg(report.position).arg(report.range);
        // Once Stop was pressed the bar keeps saying so until the transfer has ended.
        if (!stop_.Requested()) ShowStatus(lastBlockText_);
    }
    ShowLogText(report.log);
    RepaintNow();
}

void CRadioTransferDlg::ShowStatus(const QString& text) {
    // The bar reads %v, %m and %p in its format; a text shows as it stands.
    QString format = text;
    progress_->setFormat(format.replace('%', "%%"));
    // A bar that was reset shows no text: the status shows over its start.
    if (!text.isEmpty() && progress_->value() < progress_->minimum()) progress_->setValue(progress_->minimum());
}

void CRadioTransferDlg::RepaintNow() {
    progress_->repaint();
    if (logBox_->isVisible()) logBox_->viewport()->repaint();
    // The transfer holds the event loop: between blocks, what waits comes through the gate.
    if (gate_) gate_->Pass();
}

bool CRadioTransferDlg::HandleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // During a transfer Enter does nothing: pressed twice to start, it must not stop.
        // Stop takes Space, Escape or a click.
        if (busy_) return true;
        if (closeButton_->hasFocus()) {
            reject();
            return true;
        }
        // Posted like the button's command, so the key press has finished first.
        QTimer::singleShot(0, this, &CRadioTransferDlg::Start);
        return true;
    case Qt::Key_Escape:
        // A running transfer stops and the window stays to say how it ended; a second
        // Escape closes it.
        if (busy_)
            Stop();
        else
            reject();
        return true;
    default: return false;
    }
}

void CRadioTransferDlg::showEvent(QShowEvent* event) {
    // Enter and Escape reach the window even from the control that has the focus.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    QDialog::showEvent(event);
}

void CRadioTransferDlg::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

bool CRadioTransferDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void CRadioTransferDlg::closeEvent(QCloseEvent* event) {
    // The transfer owns the window until it ends: it is asked to stop, and the window
    // closes when it has.
    if (busy_) {
        closeRequested_ = true;
        Stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CRadioTransferDlg::done(int result) {
    if (busy_) {
        closeRequested_ = true;
        Stop();
        return;
    }
    WriteSetting(state_, kAutoCloseSection, kAutoCloseKey, autoClose_->isChecked() ? "yes" : "no");
    QDialog::done(result);
}

}  // namespace nvc::ui

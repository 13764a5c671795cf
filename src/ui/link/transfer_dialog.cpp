#include "ui/link/transfer_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/settings_store.h"
#include "core/link/link_setup.h"
#include "ui/app/app_font.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"

namespace nvc::ui {

namespace {
constexpr int kWidth = 440;
constexpr int kDebugHeight = 380;

}  // namespace

CRadioTransferDlg::CRadioTransferDlg(CMainFrame& frame, int captionMessage, int buttonMessage,
                                     const char* buttonName, QWidget* parent)
    : QDialog(parent), frame_(frame), state_(frame.State()), control_(frame.Services().makeSerialControl()) {
    setWindowTitle(Q(frame_.Message(captionMessage)));
    BuildWidgets(buttonMessage, buttonName);
    autoClose_->setChecked(ReadSetting(state_, kAutoCloseSection, kAutoCloseKey) == "yes");
    if (state_.DebugFlag) {
        resize(kWidth, kDebugHeight);
    } else {
        // The log stays hidden but is filled all the same.
        logBox_->hide();
        resize(kWidth, kCompactHeight);
    }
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
    progress_->setTextVisible(false);
    layout->addWidget(progress_);

    buttonRow_ = new QHBoxLayout;
    startButton_ = new QPushButton(Q(frame_.Message(buttonMessage)), this);
    startButton_->setObjectName(buttonName);
    autoClose_ = new QCheckBox(Q(frame_.Message(3003)), this);
    autoClose_->setObjectName("auto_close");
    buttonRow_->addWidget(startButton_);
    buttonRow_->addWidget(autoClose_);
    buttonRow_->addStretch();
    layout->addLayout(buttonRow_);

    logBox_ = new QPlainTextEdit(this);
    logBox_->setObjectName("frame_log");
    logBox_->setReadOnly(true);
    logBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Hex frames line up in a fixed-pitch font, which makes a log easy to compare.
    logBox_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(logBox_, 1);

    if (state_.LanguageOffset == kChineseOffset) {
        startButton_->setFont(AppFont(state_));
        autoClose_->setFont(AppFont(state_));
    }
    // Enter is the window's own key: no button may take it as its default.
    startButton_->setAutoDefault(false);
    connect(startButton_, &QPushButton::clicked, this, &CRadioTransferDlg::Start);
}

void CRadioTransferDlg::AddRow(QWidget* row) {
    layout_->insertWidget(layout_->indexOf(logBox_), row);
    if (!state_.DebugFlag) resize(width(), height() + row->sizeHint().height() + layout_->spacing());
}

void CRadioTransferDlg::Start() {
    if (busy_) return;
    RunTransfer();
}

void CRadioTransferDlg::RunGuarded(const std::function<bool()>& work) {
    busy_ = true;
    startButton_->setEnabled(false);
    const bool succeeded = work();
    busy_ = false;
    startButton_->setEnabled(true);
    startButton_->setFocus();
    if (succeeded && autoClose_->isChecked()) done(0);
}

void CRadioTransferDlg::ConfigurePort() {
    // A port chosen after the window opened is taken up by the next transfer.
    if (!control_->PortOpen()) ConfigureLink(*control_, state_, ModemLines::Raise);
}

LinkSession CRadioTransferDlg::Session() {
    LinkSession session{*control_, state_, *frame_.Services().messages, log_};
    session.onBlock = [this](const BlockReport& report) { OnBlock(report); };
    return session;
}

void CRadioTransferDlg::ShowLogText(const std::string& text) {
    logBox_->setPlainText(Q(text));
    QScrollBar* bar = logBox_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CRadioTransferDlg::OnBlock(const BlockReport& report) {
    if (report.position <= 0) {
        progress_->reset();
    } else {
        progress_->setRange(1, report.range);
        progress_->setValue(report.position);
    }
    ShowLogText(report.log);
    RepaintNow();
}

void CRadioTransferDlg::RepaintNow() {
    progress_->repaint();
    if (logBox_->isVisible()) logBox_->viewport()->repaint();
    // The transfer holds the event loop; let paint and timer events through, not input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool CRadioTransferDlg::HandleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Posted like the button's command, so the key press has finished first.
        QTimer::singleShot(0, this, &CRadioTransferDlg::Start);
        return true;
    case Qt::Key_Escape: return true;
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
    // The transfer owns the window until it ends.
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CRadioTransferDlg::done(int result) {
    WriteSetting(state_, kAutoCloseSection, kAutoCloseKey, autoClose_->isChecked() ? "yes" : "no");
    QDialog::done(result);
}

}  // namespace nvc::ui

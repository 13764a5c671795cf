#pragma once
// The alignment mode: a modal dialog in which a technician tunes the sixteen alignment
// values of the connected radio. A thin view over AlignmentSession: the session sends
// the frames and keeps the values, the dialog shows them and maps the controls and keys
// onto its operations. Any failed exchange closes the dialog without storing anything;
// leaving by exit (the button, Escape or the close box) stores the values into the image.
#include <QDialog>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/link/alignment_session.h"
#include "core/link/frame_log.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace nvc::ui {

class CMainFrame;

class CAdjustDlg : public QDialog {
    Q_OBJECT
public:
    // The read-back items are polled every `pollInterval` (once a second; a test passes a
    // shorter one so as not to wait out real seconds).
    explicit CAdjustDlg(CMainFrame& frame, QWidget* parent = nullptr,
                        std::chrono::milliseconds pollInterval = std::chrono::milliseconds(kReadBackIntervalMs));
    ~CAdjustDlg() override;

    // Opens the port, talks the radio into alignment mode and fills the controls. False
    // when that failed: the message has been shown and the dialog must not be shown.
    bool OnInitDialog();

    const AlignmentSession& Session() const { return *session_; }
    SerialControl& Control() { return *control_; }
    const FrameLog& Log() const { return log_; }
    bool Polling() const { return polling_; }
    QTimer* PollTimer() const { return pollTimer_; }

    // The command handlers, as the buttons, lists and keys reach them.
    void OnExit();
    void OnAdjustMode();
    void OnAdjust();
    void OnOK();
    void OnCancel();
    void OnInput();
    void OnTransmit();
    void OnReceive();
    void OnToggle();
    void OnStart();
    void OnPollTick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildWidgets();
    void Localise();
    void FillLists();
    void HideValueControls();
    void ShowChannelFrequencies();
    void SetChannelControlsEnabled(bool enabled);
    void SetValue(int value);
    void ShowRadioButtons();
    void EndAdjustmentView(int item);
    void SetStatus(int message);
    void ResetMarker();
    void OnChannelChanged(int index);
    void OnSignallingChanged(int index);
    void OnSignallingIndexEdited(const QString& text);
    void OnSliderMoved(int position);
    void OnValueEdited(const QString& text);
    void StepValue(int step);
    // True when the key is consumed.
    bool HandleKey(int key);
    // Runs a handler as a command posted to the dialog: after the key press has finished,
    // and not at all once the dialog has closed.
    void Post(void (CAdjustDlg::*handler)());
    // A failed exchange: the dialog closes without storing.
    void Fail();
    void Close(int result);
    std::string Message(int number) const;

    CMainFrame& frame_;
    AppState& state_;
    std::unique_ptr<SerialControl> control_;
    FrameLog log_;
    std::unique_ptr<LinkSession> link_;
    std::unique_ptr<AlignmentSession> session_;
    bool closed_ = false;
    bool polling_ = false;
    bool markerRed_ = false;
    QString savedTxLabel_;

    QComboBox* channelList_ = nullptr;
    QRadioButton* receiveButton_ = nullptr;
    QRadioButton* transmitButton_ = nullptr;
    QLabel* rxFrequency_ = nullptr;
    QLabel* txFrequency_ = nullptr;
    QLabel* channelLabel_ = nullptr;
    QLabel* signallingLabel_ = nullptr;
    QComboBox* signallingList_ = nullptr;
    QLineEdit* signallingIndex_ = nullptr;
    QPushButton* toggleButton_ = nullptr;
    QPushButton* inputButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* adjustModeButton_ = nullptr;
    QListWidget* itemList_ = nullptr;
    QPushButton* adjustButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QSlider* slider_ = nullptr;
    QSpinBox* valueSpin_ = nullptr;
    QLineEdit* valueEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QPlainTextEdit* logBox_ = nullptr;
    QLabel* scaleLow_ = nullptr;
    QLabel* scaleHigh_ = nullptr;
    QLabel* failedText_ = nullptr;
    QLabel* marker_ = nullptr;
    QTimer* pollTimer_ = nullptr;
};

// Command 209: the dialog, modal, when its opening succeeded.
void RunAdjustMode(CMainFrame& frame);

}  // namespace nvc::ui

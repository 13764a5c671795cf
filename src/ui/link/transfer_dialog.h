#pragma once
// The frame the read and write windows share: a progress bar that names the part of the
// transfer and its block, the start and Stop buttons, the "close when finished" check box,
// the result line, a Close button and the frame log, over a serial port of their own.
// Enter anywhere but on Close starts the transfer; Escape stops a running transfer as Stop
// does and closes the window when none runs. The transfer holds the event loop; after every
// block the window repaints and lets Stop, Close and Escape through (see transfer_gate.h),
// while its other commands stay disabled. Stop, and closing the window, end the transfer
// after the frame in flight; a window closed during a transfer closes once it has ended.
#include <QDialog>
#include <QString>
#include <memory>

#include "core/link/frame_log.h"
#include "core/link/stop_request.h"
#include "core/link/transact.h"
#include "core/link/transfers.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace nvc::ui {

class CMainFrame;
class TransferGate;

// Settings key shared by the read and write windows ("yes" / "no").
inline constexpr const char* kAutoCloseSection = "option";
inline constexpr const char* kAutoCloseKey = "auto_close_rw_window";
// Height of the window without the debug marker: tall enough for the bar and the
// buttons, too short for the log.
inline constexpr int kCompactHeight = 110;

class CRadioTransferDlg : public QDialog {
    Q_OBJECT
public:
    ~CRadioTransferDlg() override;

    QProgressBar* Progress() const { return progress_; }
    QPushButton* StartButton() const { return startButton_; }
    QPushButton* StopButton() const { return stopButton_; }
    QPushButton* CloseButton() const { return closeButton_; }
    // How the last transfer ended: done (band, time), stopped and what that left, or failed and why.
    QLabel* Outcome() const { return outcome_; }
    QCheckBox* AutoClose() const { return autoClose_; }
    QPlainTextEdit* LogBox() const { return logBox_; }
    const FrameLog& Log() const { return log_; }
    SerialControl& Control() { return *control_; }
    bool Busy() const { return busy_; }

    // The start button's command; closes the window afterwards when it succeeded and the
    // check box is checked, or when the window was closed meanwhile.
    void Start();
    // The Stop button's command: the transfer ends after the frame in flight.
    void Stop();

    // Closing by any way stores the check box under "auto_close_rw_window". During a
    // transfer it asks the transfer to stop, and the window closes when it has ended.
    void done(int result) override;

protected:
    CRadioTransferDlg(CMainFrame& frame, int captionMessage, int buttonMessage, const char* buttonName,
                      const char* outcomeName, QWidget* parent);

    // Runs the transfer; true when it succeeded and the window may close by itself.
    virtual bool RunTransfer() = 0;
    // Enables or disables the window's commands other than Stop (disabled while a transfer runs).
    virtual void EnableCommands(bool enabled);

    // Runs `work` as a transfer: commands disabled and Stop enabled (when `stoppable`)
    // meanwhile, the start button enabled and focused after. Returns what `work` returned.
    bool RunGuarded(const std::function<bool()>& work, bool stoppable = true);
    // Closes the window when a transfer succeeded and the check box is checked, or when the
    // window was closed while it ran.
    void Finish(bool succeeded);
    // A session over the window's port, log, message boxes and Stop button, repainting after
    // every block.
    LinkSession Session();
    // The progress bar names each block as a block of a dry run rather than of a write.
    void SetDryRun(bool dryRun) { dryRun_ = dryRun; }
    // Shows the result line, growing the window so that no line of it is cut off.
    void ShowOutcome(const QString& text);
    // The result line of a read: "Read from the radio (band) in 3.4 s.", stopped with the
    // current data unchanged, or failed and why.
    QString ReadOutcome(const TransferResult& result) const;
    QString Text(int message) const;
    // Points the port at the device of the current port name unless it is open.
    void ConfigurePort();

    QHBoxLayout* ButtonRow() const { return buttonRow_; }
    // Adds a row between the buttons and the log; the window grows by its height.
    void AddRow(QWidget* row);
    CMainFrame& Frame() { return frame_; }
    AppState& State() { return state_; }
    const AppState& State() const { return state_; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWidgets(int buttonMessage, const char* buttonName);
    void ShowLogText(const std::string& text);
    void OnBlock(const BlockReport& report);
    // Shows `text` in the progress bar, over its current position.
    void ShowStatus(const QString& text);
    void RepaintNow();
    // True for Enter (start) and Escape (stop or close), which the window handles itself.
    bool HandleKey(QKeyEvent* event);

    CMainFrame& frame_;
    AppState& state_;
    std::unique_ptr<SerialControl> control_;
    FrameLog log_;
    QProgressBar* progress_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QCheckBox* autoClose_ = nullptr;
    QLabel* outcome_ = nullptr;
    QPlainTextEdit* logBox_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    bool busy_ = false;
    bool dryRun_ = false;
    QString lastBlockText_;  // what the bar said for the last block
    std::string shownLog_;   // the log text the box holds
    // Asked to close while a transfer ran: closes once it has ended.
    bool closeRequested_ = false;
    StopRequest stop_;
    // Present while a transfer runs: lets the Stop button through between blocks.
    TransferGate* gate_ = nullptr;
};

}  // namespace nvc::ui

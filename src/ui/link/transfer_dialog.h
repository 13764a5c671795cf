#pragma once
// The frame the read and write windows share: a progress bar, the start button, the
// "close when finished" check box and the frame log, over a serial port of their own.
// Enter anywhere starts the transfer, Escape does nothing, and the window repaints its
// progress and log after every block while the transfer holds the event loop.
#include <QDialog>
#include <memory>

#include "core/link/frame_log.h"
#include "core/link/transact.h"

class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace nvc::ui {

class CMainFrame;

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
    QCheckBox* AutoClose() const { return autoClose_; }
    QPlainTextEdit* LogBox() const { return logBox_; }
    const FrameLog& Log() const { return log_; }
    SerialControl& Control() { return *control_; }
    bool Busy() const { return busy_; }

    // The start button's command.
    void Start();

    // Closing by any way stores the check box under "auto_close_rw_window".
    void done(int result) override;

protected:
    CRadioTransferDlg(CMainFrame& frame, int captionMessage, int buttonMessage, const char* buttonName,
                      QWidget* parent);

    // Runs the transfer; true when it succeeded and the window may close by itself.
    virtual bool RunTransfer() = 0;

    // Runs `work` as a transfer: button disabled meanwhile, enabled and focused after,
    // and the window closed when `work` succeeded and the check box is checked.
    void RunGuarded(const std::function<bool()>& work);
    // A session over the window's port, log and message boxes, repainting after every block.
    LinkSession Session();
    // Points the port at the device of the current port name unless it is open.
    void ConfigurePort();

    QHBoxLayout* ButtonRow() const { return buttonRow_; }
    // Adds a row between the buttons and the log; the window grows by its height.
    void AddRow(QWidget* row);
    CMainFrame& Frame() { return frame_; }
    AppState& State() { return state_; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWidgets(int buttonMessage, const char* buttonName);
    void ShowLogText(const std::string& text);
    void OnBlock(const BlockReport& report);
    void RepaintNow();
    // True for Enter (start) and Escape (swallowed), which the window handles itself.
    bool HandleKey(QKeyEvent* event);

    CMainFrame& frame_;
    AppState& state_;
    std::unique_ptr<SerialControl> control_;
    FrameLog log_;
    QProgressBar* progress_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QCheckBox* autoClose_ = nullptr;
    QPlainTextEdit* logBox_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    bool busy_ = false;
};

}  // namespace nvc::ui

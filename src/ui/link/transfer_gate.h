#pragma once
// Lets a window's Stop button be pressed while a transfer holds the user-interface thread.
// The transfer calls Pass() between blocks: the events that waited come through once (no
// loop, no waiting), but user input reaches only the window that runs the transfer and
// the box or menu it has open; input meant for any other window, a request to close
// another window and anything dropped on one are discarded, so that nothing else can
// start while the radio is in hand. The window itself keeps its own commands disabled.
#include <QObject>

class QWidget;

namespace nvc::ui {

class TransferGate : public QObject {
public:
    // Watches the application's events until destroyed.
    explicit TransferGate(QWidget* window);
    ~TransferGate() override;
    TransferGate(const TransferGate&) = delete;
    TransferGate& operator=(const TransferGate&) = delete;

    // Delivers the events waiting now, through the gate.
    void Pass();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True for input and window requests that must reach only the transfer's window.
    static bool IsUserRequest(const QEvent* event);
    bool ReachesTransferWindow(const QObject* watched) const;

    QWidget* window_;
};

}  // namespace nvc::ui

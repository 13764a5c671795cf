#pragma once
// The child window that holds the main form for the whole run. It has no close box and
// no system menu, refuses every request to close (Ctrl+F4 included), and fills the MDI
// area's viewport whenever that grows, never shrinking below the form's own minimum:
// when the form does not fit, the area scrolls instead.
#include <QMdiSubWindow>

namespace nvc::ui {

class CMainFormChild : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMainFormChild(QWidget* form, QWidget* parent = nullptr);

    // Resizes the window to the viewport of its MDI area, or to its minimum when larger.
    void FillArea();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool watchingArea_ = false;
};

}  // namespace nvc::ui

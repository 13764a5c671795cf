#pragma once
// The picture shown while the program starts. It closes itself after two seconds or
// at the first key or mouse press anywhere in the program, which it swallows.
#include <QWidget>

#include "core/app/app_state.h"

class QLabel;

namespace nvc::ui {

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 2000;

    // Shows the splash over `owner` with the edition's model and owner lines.
    CSplashWnd(const AppState& state, QWidget* owner);
    ~CSplashWnd() override;

signals:
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Dismiss();

    QPixmap picture_;
    QWidget* owner_;
    int timerId_ = 0;
    bool dismissed_ = false;
    // The key whose press closed the splash (0: none); its override and press are swallowed.
    int swallowedKey_ = 0;
};

}  // namespace nvc::ui

/*
 * Shows a frameless, always-on-top splash with the drawn picture and the edition's model and owner
 * lines, centred on the owner's screen. The constructor installs an application-wide event filter
 * and starts a timer; either the timer or the first key or mouse press calls Dismiss. Dismiss runs
 * once: it emits Closed, closes the window, which deletes it, and repaints the owner. When a key
 * closed the splash, the filter stays installed for one more event-loop turn and keeps eating that
 * key.
 */
#include "ui/app/splash_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "core/app/edition.h"
#include "core/app/settings_store.h"
#include "ui/app/app_font.h"
#include "ui/app/app_messages.h"
#include "ui/app/radio_picture.h"

namespace nvc::ui {
namespace {

QLabel* MakeLine(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                 const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setFont(font);
    // The label's rectangle is filled in the panel grey rather than showing the picture beneath
    // it.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(208, 208, 208));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

bool IsPress(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick: return true;
        default: return false;
    }
}

}  // namespace

CSplashWnd::CSplashWnd(const AppState& state, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(DrawSplashPicture(QString::fromStdString(LoadMessage(state, kMsgSplashSubtitle)))),
      owner_(owner) {
    setObjectName("splash_window");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(picture_.size());
    const Edition* edition = FindEdition(state.EditionKey);
    const bool english = state.LanguageOffset != kChineseOffset;
    // In the Chinese interface, or with an unknown edition key, both lines stay empty and show
    // only grey.
    const QString model = english && edition ? QString::fromUtf8(edition->modelLine) : QString();
    const QString owner_line = english && edition ? QString::fromUtf8(edition->ownerLine) : QString();
    // A QRect built from two corner points includes both: 300..539 by 373..390 is 240 x 18 pixels,
    // inside the panel that starts at 296, 369.
    MakeLine(this, "splash_model", QRect(QPoint(300, 373), QPoint(539, 390)), model, AppFont(state));
    MakeLine(this, "splash_owner", QRect(QPoint(300, 396), QPoint(539, 413)), owner_line, AppFont(state));
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres on the full geometry of the owner's screen, or of the primary screen when there
        // is no owner.
        move(area.center() - rect().center());
    }
    // Filtering on the application sees presses in every window, not only in the splash.
    qApp->installEventFilter(this);
    timerId_ = startTimer(kShowMs);
}

CSplashWnd::~CSplashWnd() { qApp->removeEventFilter(this); }

void CSplashWnd::Dismiss() {
    // Both the timer and a press can reach this; the flag stops a second call from emitting Closed
    // again.
    if (dismissed_) return;
    dismissed_ = true;
    // The rest of a swallowed keystroke is delivered before the event loop turns again.
    if (swallowedKey_)
        QTimer::singleShot(0, this, [this] { qApp->removeEventFilter(this); });
    else
        qApp->removeEventFilter(this);
    if (timerId_) killTimer(timerId_);
    timerId_ = 0;
    // Closed is emitted before close(); because of WA_DeleteOnClose, the widget is deleted
    // afterwards, and its destructor removes the filter as well.
    emit Closed();
    close();
    if (owner_) owner_->update();
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches the shortcuts (as a shortcut override) before it is delivered as a key
    // press: the keystroke that closes the splash is swallowed at both steps, so that it
    // neither runs an accelerator nor reaches the focused control.
    const bool keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (dismissed_) {
        // After dismissal, only events carrying the closing key's code are eaten, such as its key
        // press following the shortcut override; every other event passes.
        if (keyEvent && swallowedKey_ && static_cast<QKeyEvent*>(event)->key() == swallowedKey_) {
            event->accept();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // Only events aimed at widgets count, so that one press is not seen twice (window, widget).
    if ((IsPress(event->type()) || keyEvent) && watched->isWidgetType()) {
        if (keyEvent) swallowedKey_ = static_cast<QKeyEvent*>(event)->key();
        Dismiss();
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void CSplashWnd::timerEvent(QTimerEvent* event) {
    // Other timers the widget may run are ignored.
    if (event->timerId() == timerId_) Dismiss();
}

}  // namespace nvc::ui

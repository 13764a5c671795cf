#include "ui/link/transfer_gate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace nvc::ui {

TransferGate::TransferGate(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

TransferGate::~TransferGate() { qApp->removeEventFilter(this); }

void TransferGate::Pass() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool TransferGate::IsUserRequest(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::FileOpen: return true;
    default: return false;
    }
}

namespace {

// The top-level window an event is delivered to: input comes from the window system to a
// window and then to the widget in it.
const QWindow* TopLevelOf(const QObject* receiver) {
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) return widget->window()->windowHandle();
    const auto* window = qobject_cast<const QWindow*>(receiver);
    while (window && window->parent()) window = window->parent();
    return window;
}

const QWindow* HandleOf(const QWidget* widget) { return widget ? widget->window()->windowHandle() : nullptr; }

}  // namespace

bool TransferGate::ReachesTransferWindow(const QObject* watched) const {
    const QWindow* target = TopLevelOf(watched);
    // A file handed over by the system is meant for the program, not for this window.
    if (!target) return false;
    return target == HandleOf(window_) || target == HandleOf(QApplication::activeModalWidget()) ||
           target == HandleOf(QApplication::activePopupWidget());
}

bool TransferGate::eventFilter(QObject* watched, QEvent* event) {
    // Only what the user does comes from the window system; the program's own events
    // (a window closing itself, a test's posted click) pass.
    if (event->spontaneous() && IsUserRequest(event) && !ReachesTransferWindow(watched)) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace nvc::ui

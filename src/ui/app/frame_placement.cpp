#include "ui/app/frame_placement.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace nvc::ui {
namespace {

// Watches a window until its decorations are known, fits it once, then goes away.
class DecorationWatcher : public QObject {
public:
    DecorationWatcher(QWidget& window, const QRect& available)
        : QObject(&window), window_(window), available_(available) {
        window.installEventFilter(this);
    }

protected:
    // Any event of the window may be the first after the decorations came: the window
    // manager adds them without moving or resizing the window itself.
    bool eventFilter(QObject*, QEvent*) override {
        if (!window_.isVisible() || window_.frameGeometry() == window_.geometry()) return false;
        window_.removeEventFilter(this);
        KeepFrameInside(window_, available_);
        deleteLater();
        return false;
    }

private:
    QWidget& window_;
    QRect available_;
};

}  // namespace

QPoint FramePosition(const QSize& screen) {
    return {(screen.width() - kFrameWidth) / 2, (screen.height() - kFrameHeight) / 2 - kFrameRaise};
}

QRect ClampInto(QRect rect, const QRect& area) {
    rect.setSize(rect.size().boundedTo(area.size()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
    return rect;
}

QRect FrameRect(const QSize& screen, const QRect& available) {
    const QSize decorated = QSize(kFrameWidth, kFrameHeight) + kDecorationRoom;
    const QRect outer = ClampInto(QRect(FramePosition(screen), decorated), available);
    return {outer.topLeft(), outer.size() - kDecorationRoom};
}

void KeepFrameInside(QWidget& window, const QRect& available) {
    const QRect outer = window.frameGeometry();
    const QRect inside = ClampInto(outer, available);
    if (inside == outer) return;
    const QSize decorations = outer.size() - window.geometry().size();
    window.resize(inside.size() - decorations);
    window.move(inside.topLeft());
}

void KeepOnScreenOnceDecorated(QWidget& window, const QRect& available) {
    if (window.isVisible() && window.frameGeometry() != window.geometry()) {
        KeepFrameInside(window, available);
        return;
    }
    new DecorationWatcher(window, available);
}

}  // namespace nvc::ui

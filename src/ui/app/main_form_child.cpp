#include "ui/app/main_form_child.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace nvc::ui {

CMainFormChild::CMainFormChild(QWidget* form, QWidget* parent) : QMdiSubWindow(parent) {
    setObjectName("main_form_window");
    setWidget(form);
    // A title bar and nothing else: no close, minimise or maximise button.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The system menu would offer Close (Ctrl+F4) and Minimise.
    setSystemMenu(nullptr);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void CMainFormChild::closeEvent(QCloseEvent* event) {
    // The main form lives as long as the program; every command relies on it.
    event->ignore();
}

void CMainFormChild::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (watchingArea_) return;
    if (QMdiArea* area = mdiArea()) {
        area->viewport()->installEventFilter(this);
        watchingArea_ = true;
    }
}

bool CMainFormChild::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) FillArea();
    return QMdiSubWindow::eventFilter(watched, event);
}

void CMainFormChild::FillArea() {
    QMdiArea* area = mdiArea();
    if (!area) return;
    const QSize wanted = area->viewport()->size().expandedTo(minimumSizeHint());
    if (pos() != QPoint(0, 0) && wanted == area->viewport()->size()) move(0, 0);
    if (size() != wanted) resize(wanted);
}

}  // namespace nvc::ui

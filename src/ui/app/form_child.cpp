#include "ui/app/form_child.h"

#include <QMdiSubWindow>
#include <QTimer>

namespace nvc::ui {

void PlaceFormChild(QWidget* form, bool& placed) {
    auto* child = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!child || placed) return;
    placed = true;
    child->adjustSize();
    // After the MDI area has placed the new child where it places every child.
    QTimer::singleShot(0, child, [child] { child->move(kFormChildOffset); });
}

void CloseFormChild(QWidget* form) {
    if (auto* child = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        child->close();
    else
        form->close();
}

}  // namespace nvc::ui

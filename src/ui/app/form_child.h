#pragma once
// The MDI child window around a form of the main frame (the port and test-frequency
// forms): it fits the form, opens down and to the right of the client area's corner, and
// the form's own buttons close it.
#include <QPoint>

class QWidget;

namespace nvc::ui {

// Where a form's child window opens, from the top left of the main frame's client area.
inline constexpr QPoint kFormChildOffset{200, 50};

// From the form's show event: the first time, fits the child window to the form and moves
// it to kFormChildOffset. `placed` remembers that it was done.
void PlaceFormChild(QWidget* form, bool& placed);
// Closes the child window holding the form (or the form itself when it stands alone).
void CloseFormChild(QWidget* form);

}  // namespace nvc::ui

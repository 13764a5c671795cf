#pragma once
// The user manual in HTML (help/index.html), installed beside the program. Help opens it
// when the edition's own help file is absent or cannot be opened.
#include <QString>
#include <QStringList>

#include "core/app/app_state.h"

namespace nvc::ui {

// Where the manual may be, in the order searched: beside the executable, then in the
// program directory.
QStringList UserManualPlaces(const AppState& state);
// The first place that holds the manual, or the empty text.
QString FindUserManual(const AppState& state);

}  // namespace nvc::ui

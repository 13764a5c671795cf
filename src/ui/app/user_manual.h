#pragma once
// The user manual in HTML (help/index.html), found like the catalogue (program_places.h).
// Help opens it when the edition's own help file is absent or cannot be opened.
#include <QString>
#include <QStringList>

#include "core/app/app_state.h"

namespace nvc::ui {

// Where the manual may be, in the order searched: the working directory, beside the
// executable, the installed data folder.
QStringList UserManualPlaces(const AppState& state);
// The first place that holds the manual, or the empty text.
QString FindUserManual(const AppState& state);

}  // namespace nvc::ui

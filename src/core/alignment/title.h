#pragma once
// The main window's title.
#include <string>

#include "core/app/app_state.h"

namespace nvc {

// The title that RefreshTitle sets, e.g. "NVC446 V2.13    [UHF:446MHz]".
std::string TitleText(const AppState& state);

}  // namespace nvc

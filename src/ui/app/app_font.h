#pragma once
// The program's dialog font: 9 points, a Chinese face in Chinese mode, else a plain sans
// face found on Linux desktops.
#include <QFont>

#include "core/app/app_state.h"

namespace nvc::ui {

inline constexpr const char* kChineseFace = "宋体";
inline constexpr const char* kLatinFace = "DejaVu Sans";
inline constexpr int kAppFontPoints = 9;

QFont AppFont(const AppState& state);

}  // namespace nvc::ui

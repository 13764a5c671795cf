#pragma once
// The one conversion every window makes: the core's UTF-8 texts to Qt's.
#include <QString>
#include <string>

namespace nvc::ui {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace nvc::ui

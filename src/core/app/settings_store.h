#pragma once
// The settings file "system.ini" and the message catalogue "language.sys", both in
// ProgramDir, read and written with private-profile semantics (see ini_file.h).
#include <string>

#include "core/app/app_state.h"

namespace nvc {

inline constexpr const char* kSettingsFileName = "system.ini";
inline constexpr const char* kCatalogueFileName = "language.sys";
inline constexpr const char* kDebugMarkerFileName = "isdebug.txt";

// ProgramDir + "/" + name.
std::string ProgramFile(const AppState& state, const std::string& name);

std::string ReadSetting(const AppState& state, const std::string& section, const std::string& key);
bool WriteSetting(const AppState& state, const std::string& section, const std::string& key,
                  const std::string& value);
// Text of message `number` in the range of state.LanguageOffset; empty when missing.
std::string LoadMessage(const AppState& state, int number);

}  // namespace nvc

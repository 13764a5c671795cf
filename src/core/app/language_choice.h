#pragma once
// The interface language the user chose with the language commands: kept in the settings
// file as the message range itself (section "language", key "language"), and read at
// start-up. The choice takes effect when the program starts again.
#include <string>

#include "core/app/app_state.h"

namespace nvc {

inline constexpr const char* kLanguageSection = "language";
inline constexpr const char* kLanguageKey = "language";

// The message range a stored value names: "100000" Chinese, "200000" English; anything
// else (nothing stored, a hand-edited value) is English, the range every text exists in.
int LanguageOffsetFromSetting(const std::string& value);
// The range stored in the settings file of state.ProgramDir.
int StoredLanguageOffset(const AppState& state);

}  // namespace nvc

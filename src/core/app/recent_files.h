#pragma once
// The parameter files used last, most recent first, kept in the settings file (section
// "recent", keys "file1" ... "file4") so that the File menu can offer them again.
#include <string>
#include <vector>

#include "core/app/app_state.h"

namespace nvc {

inline constexpr int kRecentFileCount = 4;

// The stored paths, most recent first, without empty entries or repeats.
std::vector<std::string> ReadRecentFiles(const AppState& state);
// Puts `path` first, drops an older copy of it and keeps at most kRecentFileCount paths.
void RememberRecentFile(const AppState& state, const std::string& path);
// Removes `path` from the list (a file that can no longer be opened).
void ForgetRecentFile(const AppState& state, const std::string& path);

}  // namespace nvc

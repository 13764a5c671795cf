#pragma once
// What every front end shows when a parameter or record file cannot be loaded or saved: the
// same texts, in the same order, whether as message boxes or as lines on a terminal.
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/image/parameter_file.h"

namespace nvc {

// kOpenFileErrorText first when the file could not be opened, then the catalogue text
// of each message; empty for a load that succeeded.
std::vector<std::string> LoadFailureLines(const AppState& state, const LoadResult& loaded);
// Why the file at `path` could not be saved: message 2014, and after it the reason when the
// file is read-only (kMsgFileReadOnly naming it).
std::vector<std::string> SaveFailureLines(const AppState& state, const std::string& path);

}  // namespace nvc

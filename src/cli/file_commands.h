#pragma once
// The commands that work on parameter files without a radio. Each takes the arguments
// after its name and returns the process exit code: 0 done, 1 failed, 2 bad usage.
#include <string>
#include <vector>

#include "core/app/app_state.h"

namespace nvc::cli {

int RunNewCommand(AppState& state, const std::vector<std::string>& args);
int RunShowCommand(AppState& state, const std::vector<std::string>& args);
int RunChannelCommand(AppState& state, const std::vector<std::string>& args);
int RunClearChannelsCommand(AppState& state, const std::vector<std::string>& args);
int RunExportCommand(AppState& state, const std::vector<std::string>& args);
int RunImportCommand(AppState& state, const std::vector<std::string>& args);
int RunSheetCommand(AppState& state, const std::vector<std::string>& args);
int RunDiffCommand(AppState& state, const std::vector<std::string>& args);

}  // namespace nvc::cli

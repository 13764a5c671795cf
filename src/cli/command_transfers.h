#pragma once
// The commands that talk to a radio. Each takes the arguments after its name and
// returns the process exit code: 0 done, 1 failed (the message was printed), 2 bad usage.
#include <string>
#include <vector>

#include "core/app/app_state.h"

namespace nvc::cli {

int RunReadCommand(AppState& state, const std::vector<std::string>& args);
int RunWriteCommand(AppState& state, const std::vector<std::string>& args);
int RunTestDataCommand(AppState& state, const std::vector<std::string>& args);
int RunAlignCommand(AppState& state, const std::vector<std::string>& args);
int RunFleetCommand(AppState& state, const std::vector<std::string>& args);

}  // namespace nvc::cli

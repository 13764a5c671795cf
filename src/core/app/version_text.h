#pragma once
// What `--version` prints for each of the programs: its name, the version and the edition
// built into it ("nvc11-cli 2.13 (edition nvc446)").
#include <string>

#include "core/app/app_state.h"

namespace nvc {

inline std::string VersionText(const std::string& program) {
    return program + " " + kBuiltProgramVersion + " (edition " + kBuiltEditionKey + ")\n";
}

// True when the program was started as `PROGRAM --version`.
inline bool AsksForVersion(int argc, char** argv) { return argc == 2 && std::string(argv[1]) == "--version"; }

}  // namespace nvc

#pragma once
// The copy of a radio's memory kept before a write changes it: a parameter file named
// after the radio's band and the local date and time, in a backups folder.
#include <ctime>
#include <optional>
#include <string>

#include "core/app/app_state.h"
#include "core/app/core_text.h"

namespace nvc {

inline constexpr const char* kBackupFolderName = "backups";

// The backups folder beside the settings file: ProgramDir + "/backups".
std::string DefaultBackupFolder(const AppState& state);
// "<band>-YYYYMMDD-HHMMSS.dat": the band's label with the characters a file name cannot hold
// on every system (":" and the like, and blanks) as "-", "unknown" for a radio of no known
// band. "UHF:446MHz" gives "UHF-446MHz-20261213-101500.dat".
std::string BackupFileName(const std::string& bandLabel, const std::tm& localTime);

struct BackupResult {
    std::optional<std::string> path;  // the file written; nothing when it could not be saved
    CoreText error;                   // why not
};
// Creates `folder` when missing and saves `image` there under BackupFileName for now.
// Never replaces an earlier backup: a name already taken gets "-2", "-3", ... before ".dat".
BackupResult SaveBackup(const std::string& folder, const std::string& bandLabel, const std::string& image);

}  // namespace nvc

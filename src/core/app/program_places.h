#pragma once
// Where the programs find their files. A portable run keeps everything in the working
// directory, as the programs always did: it is one when that directory holds the settings
// file or the debug marker. Otherwise the settings and the marker live in the per-user
// configuration folder, created on the first write. The catalogue and the manual are looked
// up in the working directory first (a technician's own translation), then beside the
// executable (a build folder), then in the installed data folder.
#include <string>
#include <vector>

#include "core/app/app_state.h"

namespace nvc {

inline constexpr const char* kProgramFolderName = "nvc11";

struct ProgramPlaces {
    std::string workingDir;
    std::string executableDir;
    std::string installedDataDir;  // <prefix>/share/nvc11
    std::string userSettingsDir;   // ~/.config/nvc11, %APPDATA%\nvc11
};

// The places of this process: the current directory, the executable's folder, the data
// folder installed next to it and the user's configuration folder.
ProgramPlaces CurrentProgramPlaces();

// True when the folder holds the settings file or the debug marker.
bool IsPortableDir(const std::string& dir);

// Sets ProgramDir, SettingsDir and DataDirs of the state from the places.
void PlaceProgramFiles(AppState& state, const ProgramPlaces& places);

// The folder of the settings file and the debug marker.
std::string SettingsFolder(const AppState& state);
// The folders searched for the catalogue and the manual, in order, each once.
std::vector<std::string> DataFolders(const AppState& state);
// `name` (a file name or a relative path) in each data folder, in the order searched.
std::vector<std::string> DataFilePlaces(const AppState& state, const std::string& name);
// The first of those places that holds the file, or the empty text.
std::string FindDataFile(const AppState& state, const std::string& name);

}  // namespace nvc

/*
 * Works out where this process finds its files and records it in AppState. CurrentProgramPlaces
 * gathers the working directory, the executable's folder, the installed data folder relative to it
 * and the per-user configuration folder. PlaceProgramFiles then chooses the settings folder and
 * the ordered list of data folders from those places. DataFolders, DataFilePlaces and FindDataFile
 * all search that list, so they need PlaceProgramFiles to have run first; until it has, they fall
 * back to ProgramDir alone.
 */
#include "core/app/program_places.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/app/file_helpers.h"
#include "core/app/platform_files.h"
#include "core/app/settings_store.h"

namespace nvc {

namespace {

// The installed data folder as seen from the folder of the installed executables.
#ifdef NVC_DATA_FROM_BIN
constexpr const char* kDataFromBin = NVC_DATA_FROM_BIN;
#else
constexpr const char* kDataFromBin = "../share/nvc11";
#endif

// An empty folder yields the bare name, which resolves against the current directory. Otherwise
// the two parts are joined as filesystem paths, so the platform's separator is used.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(name));
}

}  // namespace

ProgramPlaces CurrentProgramPlaces() {
    ProgramPlaces places;
    std::error_code error;
    // The error_code overload keeps a failure from throwing; it yields an empty path instead.
    places.workingDir = Utf8FromPath(std::filesystem::current_path(error));
    places.executableDir = ExecutableDir();
    // Normalising collapses the "..", so "/usr/bin" joined with "../share/nvc11" becomes
    // "/usr/share/nvc11".
    if (!places.executableDir.empty())
        places.installedDataDir =
            Utf8FromPath((PathFromUtf8(places.executableDir) / kDataFromBin).lexically_normal());
    const std::string configBase = UserConfigBase();
    if (!configBase.empty()) places.userSettingsDir = JoinPath(configBase, kProgramFolderName);
    return places;
}

bool IsPortableDir(const std::string& dir) {
    return FileExists(JoinPath(dir, kSettingsFileName)) || FileExists(JoinPath(dir, kDebugMarkerFileName));
}

void PlaceProgramFiles(AppState& state, const ProgramPlaces& places) {
    state.ProgramDir = places.workingDir;
    // A run is portable when there is no user configuration folder to fall back on, or when the
    // working directory holds the settings file or the debug marker.
    const bool portable = places.userSettingsDir.empty() || IsPortableDir(places.workingDir);
    state.SettingsDir = portable ? places.workingDir : places.userSettingsDir;
    state.DataDirs.clear();
    // The search order is working directory, then executable folder, then installed data. Empty
    // places are skipped here, and repeats are removed later by DataFolders.
    for (const std::string& dir : {places.workingDir, places.executableDir, places.installedDataDir})
        if (!dir.empty()) state.DataDirs.push_back(dir);
}

std::string SettingsFolder(const AppState& state) {
    return state.SettingsDir.empty() ? state.ProgramDir : state.SettingsDir;
}

std::vector<std::string> DataFolders(const AppState& state) {
    // Empty DataDirs means PlaceProgramFiles has not run, so ProgramDir is the only folder
    // searched.
    if (state.DataDirs.empty()) return {state.ProgramDir};
    std::vector<std::string> folders;
    for (const std::string& dir : state.DataDirs) {
        // Folders are compared after normalising, so "a/./b" and "a/b" count once. The first
        // occurrence keeps its position in the order.
        const std::string normal = Utf8FromPath(PathFromUtf8(dir).lexically_normal());
        if (std::find(folders.begin(), folders.end(), normal) == folders.end()) folders.push_back(normal);
    }
    return folders;
}

std::vector<std::string> DataFilePlaces(const AppState& state, const std::string& name) {
    std::vector<std::string> places;
    for (const std::string& dir : DataFolders(state)) places.push_back(JoinPath(dir, name));
    return places;
}

std::string FindDataFile(const AppState& state, const std::string& name) {
    for (const std::string& place : DataFilePlaces(state, name))
        if (FileExists(place)) return place;
    return {};
}

}  // namespace nvc

/*
 * Keeps the recent-file list in the settings file through ReadSetting and WriteSetting. Every
 * change reads the stored list, edits it in memory and rewrites all kRecentFileCount slots.
 */
#include "core/app/recent_files.h"

#include <algorithm>

#include "core/app/settings_store.h"

namespace nvc {
namespace {

constexpr const char* kSection = "recent";

// Position 0 is stored under "file1".
std::string Key(int position) { return "file" + std::to_string(position + 1); }

void Store(const AppState& state, const std::vector<std::string>& paths) {
    // Slots past the end of the list are written empty, so a shorter list leaves no stale entries
    // behind.
    for (int i = 0; i < kRecentFileCount; ++i)
        WriteSetting(state, kSection, Key(i), i < static_cast<int>(paths.size()) ? paths[i] : "");
}

}  // namespace

std::vector<std::string> ReadRecentFiles(const AppState& state) {
    std::vector<std::string> paths;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string path = ReadSetting(state, kSection, Key(i));
        // Empty slots and paths already taken are skipped, so a repeat keeps only its earliest
        // position.
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    return paths;
}

void RememberRecentFile(const AppState& state, const std::string& path) {
    if (path.empty()) return;
    std::vector<std::string> paths = ReadRecentFiles(state);
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    if (paths.size() > static_cast<size_t>(kRecentFileCount)) paths.resize(kRecentFileCount);
    Store(state, paths);
}

void ForgetRecentFile(const AppState& state, const std::string& path) {
    std::vector<std::string> paths = ReadRecentFiles(state);
    // The file is written only when the path was actually on the list.
    if (std::erase(paths, path) > 0) Store(state, paths);
}

}  // namespace nvc

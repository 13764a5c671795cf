/*
 * Derives the paths of the settings file, the debug marker and the catalogue from AppState through
 * the program_places functions. It wraps reads and writes of the settings file. Message look-ups
 * go through one process-wide CatalogueCache, keyed by catalogue path and file stamp, so repeated
 * look-ups do not reread an unchanged file.
 */
#include "core/app/settings_store.h"

#include <filesystem>
#include <mutex>
#include <optional>

#include "core/app/ini_file.h"
#include "core/app/platform_files.h"
#include "core/app/program_places.h"

namespace nvc {

namespace {

constexpr const char* kCatalogueSection = "language";

// The catalogue section as last read: a look-up reads the file again only when its stamp
// has changed since, so an edited or replaced catalogue shows on the next look-up.
class CatalogueCache {
public:
    std::string Message(const std::string& path, const std::string& key) {
        // When the file has no stamp, the key is read directly and the cache is left untouched.
        const std::optional<FileStamp> stamp = StampOfFile(path);
        if (!stamp) return ReadProfileString(path, kCatalogueSection, key);
        // The cache is a single static shared by every caller of LoadMessage, so the mutex guards
        // the path, the stamp and the section together.
        std::lock_guard<std::mutex> lock(mutex_);
        // A different path or a changed stamp reloads the whole section before the value is taken.
        if (path != path_ || stamp != stamp_) {
            section_ = ProfileSection(path, kCatalogueSection);
            path_ = path;
            stamp_ = stamp;
        }
        return section_.Value(key);
    }

private:
    std::mutex mutex_;
    std::string path_;
    std::optional<FileStamp> stamp_;
    ProfileSection section_;
};

}  // namespace

std::string ProgramFile(const AppState& state, const std::string& name) {
    // The name is joined as plain text with '/'; an empty ProgramDir gives the bare name.
    if (state.ProgramDir.empty()) return name;
    if (state.ProgramDir.back() == '/') return state.ProgramDir + name;
    return state.ProgramDir + "/" + name;
}

std::string SettingsFile(const AppState& state) {
    return Utf8FromPath(PathFromUtf8(SettingsFolder(state)) / kSettingsFileName);
}

std::string DebugMarkerFile(const AppState& state) {
    return Utf8FromPath(PathFromUtf8(SettingsFolder(state)) / kDebugMarkerFileName);
}

std::string CatalogueFile(const AppState& state) {
    const std::string found = FindDataFile(state, kCatalogueFileName);
    // front() always has an element, because DataFolders falls back to ProgramDir. A missing
    // catalogue therefore points at the first place searched.
    return found.empty() ? DataFilePlaces(state, kCatalogueFileName).front() : found;
}

std::string MissingCatalogueText(const AppState& state) {
    if (!FindDataFile(state, kCatalogueFileName).empty()) return {};
    std::string text = std::string("The message catalogue ") + kCatalogueFileName + " was not found. Places searched:";
    for (const std::string& place : DataFilePlaces(state, kCatalogueFileName)) text += "\n  " + place;
    return text;
}

std::string ReadSetting(const AppState& state, const std::string& section, const std::string& key) {
    return ReadProfileString(SettingsFile(state), section, key);
}

bool WriteSetting(const AppState& state, const std::string& section, const std::string& key,
                  const std::string& value) {
    std::error_code ignored;
    // Folder creation errors are ignored; a failed write is still reported by WriteProfileString.
    std::filesystem::create_directories(PathFromUtf8(SettingsFolder(state)), ignored);
    return WriteProfileString(SettingsFile(state), section, key, value);
}

std::string LoadMessage(const AppState& state, int number) {
    // As good as read afresh every time: a catalogue edited while the program runs shows at once.
    static CatalogueCache cache;
    // The key is the message number shifted by the language offset; for example, number 12 with
    // offset 1000 reads key "1012".
    const std::string key = std::to_string(number + state.LanguageOffset);
    return cache.Message(CatalogueFile(state), key);
}

MessageLookup CatalogueLookup(const AppState& state, MessageLookup fallback) {
    // state is captured by reference, so it must outlive the returned lookup.
    return [&state, fallback = std::move(fallback)](int number) {
        std::string text = LoadMessage(state, number);
        if (text.empty() && fallback) text = fallback(number);
        return text;
    };
}

}  // namespace nvc

#include "core/app/settings_store.h"

#include <sys/stat.h>

#include <chrono>
#include <mutex>
#include <optional>

#include "core/app/ini_file.h"

namespace nvc {

namespace {

constexpr const char* kCatalogueSection = "language";

using FileTime = std::chrono::nanoseconds;  // since the epoch

FileTime ToFileTime(const timespec& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// What tells one version of a file from the next: which file it is (a file replaced by
// another one has a new identity), its size and its modification time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    FileTime modified{};

    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, ToFileTime(status.st_mtim)};
}

// The catalogue section as last read: a look-up reads the file again only when its stamp
// has changed since, so an edited or replaced catalogue shows on the next look-up.
class CatalogueCache {
public:
    std::string Message(const std::string& path, const std::string& key) {
        const std::optional<FileStamp> stamp = StampOf(path);
        if (!stamp) return ReadProfileString(path, kCatalogueSection, key);
        std::lock_guard<std::mutex> lock(mutex_);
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
    if (state.ProgramDir.empty()) return name;
    if (state.ProgramDir.back() == '/') return state.ProgramDir + name;
    return state.ProgramDir + "/" + name;
}

std::string ReadSetting(const AppState& state, const std::string& section, const std::string& key) {
    return ReadProfileString(ProgramFile(state, kSettingsFileName), section, key);
}

bool WriteSetting(const AppState& state, const std::string& section, const std::string& key,
                  const std::string& value) {
    return WriteProfileString(ProgramFile(state, kSettingsFileName), section, key, value);
}

std::string LoadMessage(const AppState& state, int number) {
    // As good as read afresh every time: a catalogue edited while the program runs shows at once.
    static CatalogueCache cache;
    const std::string key = std::to_string(number + state.LanguageOffset);
    return cache.Message(ProgramFile(state, kCatalogueFileName), key);
}

}  // namespace nvc

#include "core/app/replace_file.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "core/app/platform_files.h"

namespace nvc {

namespace fs = std::filesystem;

namespace {

// The link's target when the path names a symbolic link, else the path itself.
fs::path ResolvedTarget(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

// A new file beside the target, named so that two programs saving at once never meet.
std::FILE* CreateBeside(const fs::path& target, fs::path* tempPath) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = target;
        *tempPath += ".saving-" + std::to_string(stamp) + "-" + std::to_string(attempt);
        if (std::FILE* file = CreateNewFile(*tempPath)) return file;
        std::error_code error;
        if (!fs::exists(*tempPath, error)) return nullptr;
    }
    return nullptr;
}

bool WriteAndClose(std::FILE* file, const std::string& content) {
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() && FlushToDisk(file);
    return std::fclose(file) == 0 && written;
}

// Removes the new file of a replacement that failed; one that took the permissions of a
// read-only target is made writable first, since Windows does not delete a read-only file.
void RemoveNewFile(const fs::path& temp) {
    std::error_code error;
    fs::permissions(temp, fs::perms::owner_write, fs::perm_options::add, error);
    fs::remove(temp, error);
}

}  // namespace

bool IsReadOnlyFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    if (error || !fs::exists(status) || fs::is_directory(status)) return false;
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & kWrite) == fs::perms::none || !WritableByUser(PathFromUtf8(path));
}

bool WriteFileReplacing(const std::string& path, const std::string& content) {
    if (IsReadOnlyFile(path)) return false;
    const fs::path target = ResolvedTarget(PathFromUtf8(path));
    fs::path temp;
    std::FILE* file = CreateBeside(target, &temp);
    if (!file) return false;
    std::error_code error;
    bool done = WriteAndClose(file, content);
    // Keep the permissions of the file being replaced.
    const fs::file_status old = fs::status(target, error);
    if (done && !error && fs::exists(old)) fs::permissions(temp, old.permissions(), error);
    done = done && ReplaceWithFile(temp, target);
    if (!done) {
        RemoveNewFile(temp);
        return false;
    }
    FlushFolder(target.parent_path());
    return true;
}

}  // namespace nvc

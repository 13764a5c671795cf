#pragma once
// The few file and time operations the standard library does not cover, and the one place
// where the code knows whether it runs on Windows or on a POSIX system. File names are
// UTF-8 text everywhere else; they become std::filesystem::path here, so that Windows
// opens them through its wide-character functions, not in the ANSI code page.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace nvc {

#ifdef _WIN32
inline constexpr bool kWindowsHost = true;
#else
inline constexpr bool kWindowsHost = false;
#endif

std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);

// Opens a file with a C stream mode ("rb", "wb", ...); nullptr on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
// Creates a file that must not exist yet, for binary writing; nullptr when it exists or
// cannot be created. The descriptor is not inherited by child processes.
std::FILE* CreateNewFile(const std::filesystem::path& path);
// Flushes the stream and asks the system to put its data on the disk.
bool FlushToDisk(std::FILE* file);
// Makes the names in a folder durable after a rename (POSIX); nothing to do on Windows.
void FlushFolder(const std::filesystem::path& folder);
// Whether this user may write the existing file at `path`, as the system's access check
// says (POSIX); on Windows the read-only attribute alone tells, so always true there.
bool WritableByUser(const std::filesystem::path& path);
// Moves `source` over `target`, replacing it in one step. While another program holds the
// target open without sharing it (Windows), tries again for about a second.
bool ReplaceWithFile(const std::filesystem::path& source, const std::filesystem::path& target);

// What tells one version of a file from the next: which file it is (a file replaced by
// another one has a new identity), its size and its modification time.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified = 0;  // modification time in the system's own units; compared only

    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOfFile(const std::string& path);

// The folder of the running program's executable; empty when the system does not say.
std::string ExecutableDir();
// Where the user's programs keep their settings, each in a folder of its own: %APPDATA% on
// Windows; $XDG_CONFIG_HOME or ~/.config elsewhere (the folders QStandardPaths names).
// Empty when the environment names none.
std::string UserConfigBase();

// The local calendar time of a moment, thread-safe.
std::tm LocalTime(std::time_t moment);

}  // namespace nvc

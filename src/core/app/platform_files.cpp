/*
 * Gives each file and time operation one Windows body and one POSIX body behind a single set of
 * signatures, chosen at compile time by _WIN32. Paths arrive as UTF-8 text and become
 * std::filesystem::path through u8string, so Windows calls receive wide names. The write helpers
 * fit together into a durable replace: CreateNewFile makes a fresh file exclusively, FlushToDisk
 * pushes its data out, ReplaceWithFile moves it over the target, and FlushFolder makes the rename
 * durable on POSIX. StampOfFile gathers identity, size and write time so that callers can tell one
 * version of a file from the next.
 */
#include "core/app/platform_files.h"

#include <chrono>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace nvc {

namespace {

#ifdef _WIN32
// A sharing violation clears once the other program closes the file; a read-only target or
// a missing folder does not, but a second of retries costs little in that rare case.
constexpr int kReplaceAttempts = 20;
// Twenty attempts with nineteen pauses of 50 ms between them give up after about a second.
constexpr std::chrono::milliseconds kReplacePause{50};

// Any other error ends the retries after the first attempt.
bool HeldByAnotherProgram(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Widens byte by byte, which is correct for ASCII modes such as "rb".
std::wstring WideMode(const char* mode) { return std::wstring(mode, mode + std::char_traits<char>::length(mode)); }
#endif

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& text) {
    // The bytes are reinterpreted as char8_t, not converted, so the text must already be UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return ::_wfopen(path.c_str(), WideMode(mode).c_str());
}

std::FILE* CreateNewFile(const std::filesystem::path& path) {
    // _O_EXCL makes creation fail when the file exists, so an existing file is never truncated.
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = ::_fdopen(fd, "wb");
    // When _fdopen fails, this code still owns the descriptor and closes it. On success the stream
    // owns it, and fclose releases both.
    if (!file) ::_close(fd);
    return file;
}

// fflush only hands the stream buffer to the system; _commit then asks for the data on the disk.
// Both must succeed.
bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && ::_commit(::_fileno(file)) == 0; }

void FlushFolder(const std::filesystem::path&) {}

bool WritableByUser(const std::filesystem::path&) { return true; }

bool ReplaceWithFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    for (int attempt = 1;; ++attempt) {
        // MOVEFILE_WRITE_THROUGH returns only after the move reaches the disk, which is why
        // FlushFolder has nothing to do here.
        if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (attempt == kReplaceAttempts || !HeldByAnotherProgram(::GetLastError())) return false;
        std::this_thread::sleep_for(kReplacePause);
    }
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
    // Opened for its attributes only, sharing everything, so no other program is disturbed.
    const HANDLE file = ::CreateFileW(PathFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!known) return std::nullopt;
    // Joins two 32-bit halves; a high part of 1 and a low part of 5 give 0x100000005.
    const auto join = [](DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; };
    // FILETIME: 100 ns units since 1601.
    const uint64_t written = join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    // The volume serial and file index together name the file, and the raw FILETIME count serves
    // as the modification time.
    return FileStamp{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                     join(info.nFileSizeHigh, info.nFileSizeLow), static_cast<int64_t>(written)};
}

std::string ExecutableDir() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // A result of 0 is failure. A length equal to the buffer size means the name was cut, so
        // the buffer doubles and the call repeats.
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            return Utf8FromPath(std::filesystem::path(name).parent_path());
        }
        name.resize(name.size() * 2);
    }
}

std::string UserConfigBase() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    return appData && *appData ? Utf8FromPath(std::filesystem::path(appData)) : std::string();
}

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    ::localtime_s(&local, &moment);
    return local;
}

#else

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::FILE* CreateNewFile(const std::filesystem::path& path) {
    // The 0666 permissions are narrowed by the process umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

void FlushFolder(const std::filesystem::path& folder) {
    // An empty folder stands for the current directory, where a file name with no parent path
    // lives.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WritableByUser(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

bool ReplaceWithFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code error;
    // The error_code form reports failure instead of throwing.
    std::filesystem::rename(source, target, error);
    return !error;
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so the stamp describes the file a link points to.
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    // Joins seconds and nanoseconds into one count, so 2 s and 5 ns give 2000000005.
    const auto ns = [](const timespec& time) { return int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; };
    return FileStamp{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                     static_cast<uint64_t>(status.st_size), ns(status.st_mtim)};
}

std::string ExecutableDir() {
    std::error_code error;
    // On Linux, /proc/self/exe is a link to the running executable; where it is missing, the error
    // gives an empty result.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::string UserConfigBase() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') return configHome;
    const char* home = std::getenv("HOME");
    // With neither variable set, the result is empty.
    return home && *home ? std::string(home) + "/.config" : std::string();
}

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    ::localtime_r(&moment, &local);
    return local;
}

#endif

}  // namespace nvc

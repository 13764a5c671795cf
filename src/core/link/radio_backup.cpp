/*
 * Saves a radio image as a backup file in a folder. SaveBackup first creates the folder. It then
 * builds a band-and-time name with BackupFileName from the local time now, steps around existing
 * files with FreePath, and writes the image. When something fails it returns no path, and gives
 * the reason as a catalogue message.
 */
#include "core/link/radio_backup.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/app/platform_files.h"
#include "core/app/settings_store.h"
#include "core/image/parameter_file.h"
#include "core/link/link_messages.h"

namespace nvc {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return LocalTime(now);
}

// `name` itself, or with "-2", "-3", ... before its extension when taken.
std::string FreePath(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path first = folder / PathFromUtf8(name);
    std::error_code ignored;
    if (!std::filesystem::exists(first, ignored)) return Utf8FromPath(first);
    const std::string stem = Utf8FromPath(first.stem());
    const std::string extension = Utf8FromPath(first.extension());
    // Counts up from 2 until a name is free: with "UHF-x.dat" and "UHF-x-2.dat" taken, it gives
    // "UHF-x-3.dat".
    for (int n = 2;; ++n) {
        const std::filesystem::path candidate = folder / PathFromUtf8(stem + "-" + std::to_string(n) + extension);
        if (!std::filesystem::exists(candidate, ignored)) return Utf8FromPath(candidate);
    }
}

}  // namespace

std::string DefaultBackupFolder(const AppState& state) { return ProgramFile(state, kBackupFolderName); }

std::string BackupFileName(const std::string& bandLabel, const std::tm& localTime) {
    char stamp[32];
    // The stamp is YYYYMMDD-HHMMSS, 15 characters plus the terminator, well within the 32-byte
    // buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    std::string band = bandLabel.empty() ? "unknown" : bandLabel;
    for (char& c : band)
        if (std::string_view(" :/\\*?\"<>|").find(c) != std::string_view::npos) c = '-';
    return band + "-" + stamp + "." + kParameterFileExtension;
}

BackupResult SaveBackup(const std::string& folder, const std::string& bandLabel, const std::string& image) {
    std::error_code error;
    std::filesystem::create_directories(PathFromUtf8(folder), error);
    if (error) return {std::nullopt, Msg(kMsgBackupNoFolder, {Lit(folder), Lit(error.message())})};
    const std::string path = FreePath(PathFromUtf8(folder), BackupFileName(bandLabel, LocalNow()));
    // A negative result from SaveParameterFile means the file was not written; the message names
    // the path that was chosen.
    if (SaveParameterFile(path, image) < 0) return {std::nullopt, Msg(kMsgBackupNotWritten, {Lit(path)})};
    return {path, {}};
}

}  // namespace nvc

#include "core/link/radio_backup.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/app/settings_store.h"
#include "core/image/parameter_file.h"

namespace nvc {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// `name` itself, or with "-2", "-3", ... before its extension when taken.
std::string FreePath(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path first = folder / name;
    std::error_code ignored;
    if (!std::filesystem::exists(first, ignored)) return first.string();
    const std::string stem = first.stem().string();
    const std::string extension = first.extension().string();
    for (int n = 2;; ++n) {
        const std::filesystem::path candidate = folder / (stem + "-" + std::to_string(n) + extension);
        if (!std::filesystem::exists(candidate, ignored)) return candidate.string();
    }
}

}  // namespace

std::string DefaultBackupFolder(const AppState& state) { return ProgramFile(state, kBackupFolderName); }

std::string BackupFileName(const std::string& bandLabel, const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    std::string band = bandLabel.empty() ? "unknown" : bandLabel;
    for (char& c : band)
        if (std::string_view(" :/\\*?\"<>|").find(c) != std::string_view::npos) c = '-';
    return band + "-" + stamp + "." + kParameterFileExtension;
}

BackupResult SaveBackup(const std::string& folder, const std::string& bandLabel, const std::string& image) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {std::nullopt, "cannot create the folder " + folder + ": " + error.message()};
    const std::string path = FreePath(folder, BackupFileName(bandLabel, LocalNow()));
    if (SaveParameterFile(path, image) < 0) return {std::nullopt, "cannot write " + path};
    return {path, {}};
}

}  // namespace nvc

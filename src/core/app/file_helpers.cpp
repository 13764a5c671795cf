#include "core/app/file_helpers.h"

#include <cstdio>
#include <system_error>

#include "core/app/platform_files.h"

namespace nvc {

bool FileExists(const std::string& path) {
    const std::filesystem::path file = PathFromUtf8(path);
    // A folder named like the debug marker is no marker; a pipe would block the open.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::FILE* opened = OpenFile(file, "rb");
    if (!opened) return false;
    std::fclose(opened);
    return true;
}

}  // namespace nvc

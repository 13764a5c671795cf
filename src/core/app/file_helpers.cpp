#include "core/app/file_helpers.h"

#include <cstdio>

#include <sys/stat.h>

namespace nvc {

bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    // A folder opens for reading here too, but it is no file: a folder named like the debug
    // marker must not count as the marker.
    struct stat info {};
    const bool isFile = ::fstat(::fileno(file), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(file);
    return isFile;
}

}  // namespace nvc

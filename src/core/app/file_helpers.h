#pragma once
// File-system questions the program asks of its own files.
#include <string>

namespace nvc {

// True when the path names a file (not a folder) that can be opened for reading.
bool FileExists(const std::string& path);

}  // namespace nvc

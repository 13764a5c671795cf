#pragma once
// Writing a whole file so that a failure never leaves half of it behind.
#include <string>

namespace nvc {

// Writes `content` byte for byte to the file at `path` (UTF-8): into a new file beside the
// target, flushed to disk, with the permissions of the file it replaces, then moved over
// the target in one step. A symbolic link is followed, so that the link stays a link.
// False when anything fails; the old file then stays as it was and no new file is left.
bool WriteFileReplacing(const std::string& path, const std::string& content);

}  // namespace nvc

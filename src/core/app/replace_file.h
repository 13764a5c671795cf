#pragma once
// Writing a whole file so that a failure never leaves half of it behind.
#include <string>

namespace nvc {

// True when a file exists at `path` (a symbolic link followed) that must not be changed: it is
// marked read-only (no write permission for anyone; the read-only attribute on Windows), or
// this user may not write it. Such a file is never replaced or appended to.
bool IsReadOnlyFile(const std::string& path);

// Writes `content` byte for byte to the file at `path` (UTF-8): into a new file beside the
// target, flushed to disk, with the permissions of the file it replaces, then moved over
// the target in one step. A symbolic link is followed, so that the link stays a link.
// False when anything fails, and at once for a read-only target (IsReadOnlyFile); the old
// file then stays as it was and no new file is left.
bool WriteFileReplacing(const std::string& path, const std::string& content);

}  // namespace nvc

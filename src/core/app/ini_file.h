#pragma once
// INI files with the semantics of the Windows private-profile functions: section and
// key names match case-insensitively, values are trimmed, a missing file, section or
// key reads as the empty text, values are cut to 511 characters; a write replaces the
// key in place (or adds the section and key), keeps every other line and creates the
// file when it is missing.
#include <string>

namespace nvc {

inline constexpr size_t kProfileValueLimit = 511;

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key);
bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

}  // namespace nvc

#pragma once
// INI files with the semantics of the Windows private-profile functions: section and
// key names match case-insensitively, values are trimmed, a missing file, section or
// key reads as the empty text, values are cut to 511 characters; a write replaces the
// key in place (or adds the section and key), keeps every other line and creates the
// file when it is missing.
#include <string>
#include <unordered_map>

namespace nvc {

inline constexpr size_t kProfileValueLimit = 511;

// One section of a file, read once for many look-ups: Value(key) is what ReadProfileString
// gives for the same file, section and key at the time the section was read.
class ProfileSection {
public:
    ProfileSection() = default;
    ProfileSection(const std::string& path, const std::string& section);
    std::string Value(const std::string& key) const;

private:
    std::unordered_map<std::string, std::string> values_;  // by key name in lower case
};

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key);
bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

}  // namespace nvc

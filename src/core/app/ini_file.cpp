#include "core/app/ini_file.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "core/app/platform_files.h"
#include "core/app/replace_file.h"
#include "core/app/text_helpers.h"

namespace nvc {

namespace {

struct IniText {
    std::vector<std::string> lines;  // without their line ends
    std::string lineEnd = "\n";      // "\r\n" when the file uses it
    bool byteOrderMark = false;
};

bool ReadWholeFile(const std::string& path, std::string* content) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *content = buffer.str();
    return true;
}

IniText SplitLines(std::string content) {
    IniText text;
    // A UTF-8 byte order mark is not part of the first line.
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) {
        content.erase(0, 3);
        text.byteOrderMark = true;
    }
    const size_t firstBreak = content.find('\n');
    if (firstBreak != std::string::npos && firstBreak > 0 && content[firstBreak - 1] == '\r')
        text.lineEnd = "\r\n";
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text.lines.push_back(line);
        start = end + 1;
    }
    return text;
}


// The section name of a "[name]" line.
bool SectionOfLine(const std::string& line, std::string* name) {
    const std::string trimmed = TrimText(line);
    if (trimmed.empty() || trimmed.front() != '[') return false;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos) return false;
    *name = TrimText(trimmed.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line; comment lines have none.
bool EntryOfLine(const std::string& line, std::string* key, std::string* value) {
    const std::string trimmed = TrimText(line);
    if (trimmed.empty() || trimmed.front() == ';') return false;
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return false;
    *key = TrimText(trimmed.substr(0, equals));
    if (value) *value = TrimText(trimmed.substr(equals + 1));
    return true;
}

// Index of the section's header line, or -1.
int FindSection(const IniText& text, const std::string& section) {
    std::string name;
    for (size_t i = 0; i < text.lines.size(); ++i)
        if (SectionOfLine(text.lines[i], &name) && SameIgnoringCase(name, section)) return static_cast<int>(i);
    return -1;
}

// One past the last line of the section that starts at `header`.
size_t SectionEnd(const IniText& text, int header) {
    std::string name;
    size_t i = static_cast<size_t>(header) + 1;
    while (i < text.lines.size() && !SectionOfLine(text.lines[i], &name)) ++i;
    return i;
}

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that `lead` starts, or 0 when it starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Cuts to at most `limit` bytes. When the cut would split a UTF-8 sequence, the cut moves
// back to its lead byte, at most three bytes; text in another encoding (a legacy code page
// is legitimate input) loses no more than that.
std::string CutToLimit(const std::string& value, size_t limit) {
    if (value.size() <= limit) return value;
    const auto byteAt = [&value](size_t i) { return static_cast<unsigned char>(value[i]); };
    if (!IsContinuationByte(byteAt(limit))) return value.substr(0, limit);
    for (size_t back = 1; back <= 3 && back <= limit; ++back) {
        const unsigned char byte = byteAt(limit - back);
        if (IsContinuationByte(byte)) continue;
        // A lead byte whose sequence reaches past the limit starts the character that is cut.
        return value.substr(0, SequenceLength(byte) > back ? limit - back : limit);
    }
    return value.substr(0, limit);
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

ProfileSection::ProfileSection(const std::string& path, const std::string& section) {
    std::string content;
    if (!ReadWholeFile(path, &content)) return;
    const IniText text = SplitLines(std::move(content));
    const int header = FindSection(text, TrimText(section));
    if (header < 0) return;
    const size_t end = SectionEnd(text, header);
    std::string name, value;
    // The first entry of a key is the one that counts.
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
        if (EntryOfLine(text.lines[i], &name, &value))
            values_.emplace(LowerText(name), CutToLimit(value, kProfileValueLimit));
}

std::string ProfileSection::Value(const std::string& key) const {
    const auto entry = values_.find(LowerText(TrimText(key)));
    return entry == values_.end() ? std::string() : entry->second;
}

std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key) {
    return ProfileSection(path, section).Value(key);
}

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
    const std::string sectionName = TrimText(section);
    const std::string keyName = TrimText(key);
    // A line break, or a bracket or equals sign in the wrong place, would write a different file
    // structure than the one asked for.
    if (sectionName.empty() || keyName.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || sectionName.find(']') != std::string::npos ||
        keyName.find('=') != std::string::npos || keyName.front() == '[' || keyName.front() == ';')
        return false;

    std::string content;
    IniText text;
    if (ReadWholeFile(path, &content)) text = SplitLines(std::move(content));
    const std::string entry = keyName + "=" + value;

    const int header = FindSection(text, sectionName);
    if (header < 0) {
        text.lines.push_back("[" + sectionName + "]");
        text.lines.push_back(entry);
    } else {
        const size_t end = SectionEnd(text, header);
        std::string name;
        bool replaced = false;
        for (size_t i = static_cast<size_t>(header) + 1; i < end && !replaced; ++i) {
            if (EntryOfLine(text.lines[i], &name, nullptr) && SameIgnoringCase(name, keyName)) {
                text.lines[i] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // After the section's last non-blank line, so blank separators stay between sections.
            size_t at = end;
            while (at > static_cast<size_t>(header) + 1 && TrimText(text.lines[at - 1]).empty()) --at;
            text.lines.insert(text.lines.begin() + static_cast<long>(at), entry);
        }
    }

    std::string out = text.byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : text.lines) out += line + text.lineEnd;
    return WriteFileReplacing(path, out);
}

}  // namespace nvc

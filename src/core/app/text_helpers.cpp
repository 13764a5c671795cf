/*
 * ASCII-only trimming, case mapping and case-insensitive comparison. Bytes outside the ASCII
 * letters pass through unchanged, so UTF-8 sequences are never altered.
 */
#include "core/app/text_helpers.h"

namespace nvc {

namespace {

// Exactly the six characters that TrimText strips; the check does not depend on the locale.
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string TrimText(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string StripLeadingBlanks(const std::string& text) {
    // Only spaces are removed, not tabs; an all-space text becomes empty.
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string UpperText(std::string text) {
    for (char& c : text) c = UpperAscii(c);
    return text;
}

std::string LowerText(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    // A prefix longer than the text never matches; an empty prefix always does.
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // When the sizes are equal, a prefix match covers the whole text.
    return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

}  // namespace nvc

/*
 * Builds message texts and expands them. FormatText looks up a numbered message's pattern, falls
 * back to its literal, and fills each %n from the arguments, formatting each argument the same way
 * in turn.
 */
#include "core/app/core_text.h"

#include <cctype>
#include <map>
#include <memory>

namespace nvc {

CoreText Msg(int number, std::vector<CoreText> args) { return {number, {}, std::move(args)}; }
CoreText Lit(std::string text) { return {0, std::move(text), {}}; }
CoreText Lit(int value) { return Lit(std::to_string(value)); }

std::string FormatText(const CoreText& text, const MessageLookup& lookup) {
    if (text.number == 0) return text.literal;
    std::string pattern = lookup ? lookup(text.number) : std::string();
    if (pattern.empty()) pattern = text.literal;
    std::string out;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const bool mark = pattern[at] == '%' && at + 1 < pattern.size() &&
                          std::isdigit(static_cast<unsigned char>(pattern[at + 1]));
        // Only one digit is read, so "%12" is argument 1 followed by "2". "%0" wraps to a huge
        // index and, like a mark past the last argument, is copied as it stands.
        const size_t index = mark ? static_cast<size_t>(pattern[at + 1] - '1') : 0;
        if (mark && index < text.args.size()) {
            out += FormatText(text.args[index], lookup);
            ++at;
        } else {
            out += pattern[at];
        }
    }
    return out;
}

MessageLookup EnglishLookup(std::initializer_list<std::span<const EnglishText>> tables) {
    // The map is shared, so each copy of the returned lookup uses the same one. emplace keeps the
    // first text of a repeated number.
    auto texts = std::make_shared<std::map<int, std::string>>();
    for (const std::span<const EnglishText>& table : tables)
        for (const EnglishText& entry : table) texts->emplace(entry.number, entry.text);
    return [texts](int number) {
        const auto found = texts->find(number);
        return found == texts->end() ? std::string() : found->second;
    };
}

}  // namespace nvc

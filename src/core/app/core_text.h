#pragma once
// A text of the core as data: a catalogue message number with its arguments (each one a
// text again), or a literal such as a number, a frequency or a file name. Core returns
// these; the window formats them with the catalogue, the command line with the English
// that each subsystem keeps beside its message numbers (editor_messages.h and the like).
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace nvc {

struct CoreText {
    int number = 0;               // catalogue message number; 0: `literal` as it stands
    std::string literal;          // with a number: what shows when the lookup has no text
    std::vector<CoreText> args;   // %1, %2, ... of the message
    bool operator==(const CoreText&) const = default;
    bool Empty() const { return number == 0 && literal.empty(); }
};

CoreText Msg(int number, std::vector<CoreText> args = {});
CoreText Lit(std::string text);
CoreText Lit(int value);

// A message number with its English text, as a subsystem's header lists them.
struct EnglishText {
    int number;
    const char* text;
};

// The text of a message number in the language shown; empty when it has none.
using MessageLookup = std::function<std::string(int number)>;

// The text with each %n of its message replaced by argument n, formatted alike. Arguments
// are filled in one pass, so an argument that holds "%2" stays as it is.
std::string FormatText(const CoreText& text, const MessageLookup& lookup);
// The English of the given tables.
MessageLookup EnglishLookup(std::initializer_list<std::span<const EnglishText>> tables);

}  // namespace nvc

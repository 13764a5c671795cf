#pragma once
// Small text helpers shared by every layer. Case rules are ASCII only: the texts they
// compare are names, keys and hex digits, never words of the catalogue.
#include <initializer_list>
#include <string>

namespace nvc {

// Removes space, tab, CR, LF, VT and FF from both ends.
std::string TrimText(const std::string& text);
// Removes the spaces in front, as printf's field padding leaves them ("  88.5").
std::string StripLeadingBlanks(const std::string& text);
std::string UpperText(std::string text);
std::string LowerText(std::string text);
bool SameIgnoringCase(const std::string& a, const std::string& b);
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);

}  // namespace nvc

#pragma once
// Reading and formatting numbers in edit texts the way the C runtime does: a leading
// number is read and the rest ignored, and the decimal point is the one of the process
// locale (LC_NUMERIC), so a program that sets a comma locale at start-up reads "88,5".
#include <string>

namespace nvc {

// The leading decimal number of the text (after blanks and an optional sign), 0 when there
// is none. Hexadecimal forms, "inf" and "nan" are not numbers here; an overflow is held to
// the largest finite value of its sign, so the result is always finite.
double ReadDecimal(const std::string& text);
// The leading decimal integer of the text (atoi), held to the int range; 0 when there is none.
int ReadInteger(const std::string& text);
// The decimal mark the user's locale shows numbers with: the desktop program sets the
// process locale from the environment at start-up, and its edits show and take numbers with
// that mark. Parsers take the mark as a parameter instead of reading the locale themselves.
char DisplayDecimalMark();
// printf-style formatting of one double, of any length ("%9.5f", "%5.1f", "%g").
std::string FormatDouble(const char* format, double value);

}  // namespace nvc

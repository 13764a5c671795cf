#pragma once
// Catalogue numbers of why a text is not usable as CSV, with their English (what the
// command line shows); the editor shows them inside "not a CSV file: %1".
#include "core/app/core_text.h"

namespace nvc {

inline constexpr int kMsgCsvBinaryData = 8780;
inline constexpr int kMsgCsvQuoteAfterQuoted = 8781;  // %1 line
inline constexpr int kMsgCsvTextAfterQuote = 8782;    // %1 line
inline constexpr int kMsgCsvQuoteNotClosed = 8783;    // %1 line

inline constexpr EnglishText kCsvTexts[] = {
    {kMsgCsvBinaryData, "the text holds binary data"},
    {kMsgCsvQuoteAfterQuoted, "line %1: a quote after a quoted field"},
    {kMsgCsvTextAfterQuote, "line %1: text after a closing quote"},
    {kMsgCsvQuoteNotClosed, "line %1: a quote that is never closed"},
};

}  // namespace nvc

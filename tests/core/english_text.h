#pragma once
// Core texts in the English the command line shows, for comparing with expected lines.
#include <string>
#include <vector>

#include "core/editor/channel_import.h"
#include "core/editor/editor_messages.h"
#include "core/editor/image_diff.h"

namespace nvc::testing {

inline std::string English(const CoreText& text) { return FormatText(text, EditorEnglish()); }

inline std::vector<std::string> English(const std::vector<CoreText>& texts) {
    std::vector<std::string> lines;
    for (const CoreText& text : texts) lines.push_back(English(text));
    return lines;
}

inline std::vector<std::string> English(const ImportOutcome& outcome) { return FormatReport(outcome, EditorEnglish()); }

inline std::vector<std::string> English(const std::vector<DiffEntry>& entries) {
    return FormatDifferences(entries, EditorEnglish());
}

}  // namespace nvc::testing

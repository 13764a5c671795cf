/*
 * Converts CSV channel text into TAB-separated lines by joining each parsed line's fields with TAB
 * and ending each line with a newline.
 */
#include "core/editor/channel_clipboard.h"

#include "core/app/csv_text.h"

namespace nvc {

std::string CsvAsTabText(const std::string& csv) {
    std::string text;
    for (const CsvLine& line : ParseCsv(csv).lines) {
        for (size_t i = 0; i < line.fields.size(); ++i) text += (i ? "\t" : "") + line.fields[i];
        text += "\n";
    }
    return text;
}

}  // namespace nvc

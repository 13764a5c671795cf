#include "core/editor/channel_clipboard.h"

#include <sstream>

#include "core/app/csv_text.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_csv.h"

namespace nvc {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

// A header line names the columns: it holds a cell "Frequency" (any case).
bool IsHeader(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells)
        if (SameIgnoringCase(TrimText(cell), "Frequency")) return true;
    return false;
}

}  // namespace

std::string CsvAsTabText(const std::string& csv) {
    std::string text;
    for (const CsvLine& line : ParseCsv(csv).lines) {
        for (size_t i = 0; i < line.fields.size(); ++i) text += (i ? "\t" : "") + line.fields[i];
        text += "\n";
    }
    return text;
}

std::string TabTextAsCsv(const std::string& text) {
    if (text.find('\t') == std::string::npos) return text;
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!TrimText(line).empty()) rows.push_back(SplitTabs(line));
    }
    std::string csv;
    // The header of the layout: what an export of no channels writes.
    if (!rows.empty() && !IsHeader(rows.front())) csv = WriteChannelCsv({});
    for (const std::vector<std::string>& row : rows) csv += CsvRecord(row);
    return csv;
}

}  // namespace nvc

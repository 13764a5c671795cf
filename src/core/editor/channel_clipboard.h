#pragma once
// Channels on the clipboard in the forms spreadsheets understand: TAB-separated cells with
// the CSV layout's header line (what a spreadsheet pastes into cells and puts on the
// clipboard itself), beside the CSV text.
#include <string>
#include <vector>

namespace nvc {

// The rows of the CSV text as TAB-separated lines, header first.
std::string CsvAsTabText(const std::string& csv);
// TAB-separated text from a spreadsheet as CSV text the channel reader takes; rows without
// a header line are read in the CSV layout's column order. Text without a TAB is returned
// as it is.
std::string TabTextAsCsv(const std::string& text);

}  // namespace nvc

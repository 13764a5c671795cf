#pragma once
// Channels on the clipboard in the forms spreadsheets understand: TAB-separated cells with
// the CSV layout's header line (what a spreadsheet pastes into cells and puts on the
// clipboard itself), beside the CSV text. The channel reader takes either back, with or
// without the header line.
#include <string>
#include <vector>

namespace nvc {

// The rows of the CSV text as TAB-separated lines, header first.
std::string CsvAsTabText(const std::string& csv);

}  // namespace nvc

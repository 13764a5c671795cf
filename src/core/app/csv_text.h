#pragma once
// Comma-separated text as spreadsheets write it: fields separated by commas, a field in
// double quotes may hold commas, line breaks and doubled quotes; lines end in LF or CRLF.
#include <string>
#include <vector>

namespace nvc {

struct CsvLine {
    int number = 0;  // 1-based line of the text where the record starts
    std::vector<std::string> fields;
};

struct CsvTable {
    std::string error;  // empty when the text is well-formed
    std::vector<CsvLine> lines;  // blank lines left out
};

// Splits the text into records; an unterminated quote, a quote inside an unquoted field
// or a zero byte make the whole text unusable.
CsvTable ParseCsv(const std::string& text);
// One record, each field quoted only when it needs it, ended with CRLF.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace nvc

#pragma once
// Delimited text as spreadsheets write it: fields separated by commas (or, in a
// decimal-comma locale, semicolons; on the clipboard, TABs), a field in double quotes may
// hold separators, line breaks and doubled quotes; lines end in LF, CRLF or CR.
#include <string>
#include <vector>

#include "core/app/core_text.h"

namespace nvc {

struct CsvLine {
    int number = 0;  // 1-based line of the text where the record starts
    std::vector<std::string> fields;
};

struct CsvTable {
    CoreText error;  // why the text is unusable (csv_messages.h); empty when it is well-formed
    char separator = ',';  // the one the first line uses most: ',', ';' or '\t'
    std::vector<CsvLine> lines;  // blank lines left out
};

// Splits the text into records, the separator found from its first line. A quote inside
// an unquoted field is a character of that field, as common CSV readers keep it; an
// unterminated quote, text after a closing quote or a zero byte make the whole text unusable.
CsvTable ParseCsv(const std::string& text);
// One record, each field quoted only when it needs it, ended with CRLF.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace nvc

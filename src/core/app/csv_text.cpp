/*
 * Parses CSV text into non-blank records, each tagged with the line it starts on, and writes one
 * record back. ParseCsv strips a byte order mark, refuses NUL bytes and guesses the separator. It
 * then walks the text once and stops at the first malformed quote with an error naming its line.
 */
#include "core/app/csv_text.h"

#include "core/app/csv_messages.h"

namespace nvc {

namespace {

bool IsBlank(const std::vector<std::string>& fields) {
    for (const std::string& field : fields)
        if (field.find_first_not_of(" \t") != std::string::npos) return false;
    return true;
}

// The separator the first non-blank line uses most, outside quotes; a comma on a tie.
char DetectSeparator(const std::string& text) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false, content = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        // Stops at the end of the first line holding something other than spaces, so leading blank
        // lines are skipped. Separators inside quotes are not counted.
        if ((c == '\r' || c == '\n') && content) break;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
        content = content || (c != '\r' && c != '\n' && c != ' ');
    }
    // Tabs win only with more than the commas and at least as many as the semicolons. "a;b,c" has
    // one semicolon and one comma, so it yields a comma.
    if (tabs > commas && tabs >= semicolons) return '\t';
    if (semicolons > commas) return ';';
    return ',';
}

}  // namespace

CsvTable ParseCsv(const std::string& input) {
    CsvTable table;
    std::string text = input;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a UTF-8 byte order mark
    if (text.find('\0') != std::string::npos) {
        table.error = Msg(kMsgCsvBinaryData);
        return table;
    }
    const char separator = table.separator = DetectSeparator(text);

    int line = 1;
    CsvLine record{line, {}};
    std::string field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the current field was quoted and has been closed
    auto endField = [&] {
        record.fields.push_back(field);
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        // Blank records are dropped. The next record takes the line number already advanced past
        // this break.
        if (!IsBlank(record.fields)) table.lines.push_back(record);
        record = CsvLine{line, {}};
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                wasQuoted = true;
            } else {
                // Line breaks inside a quoted field still count, so later records report their
                // true line.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRecord();
        } else if (c == '"' && wasQuoted) {
            table.error = Msg(kMsgCsvQuoteAfterQuoted, {Lit(line)});
            return table;
        } else if (c == '"' && field.find_first_not_of(" \t") != std::string::npos) {
            field += c;  // a lone quote inside an unquoted field (5" aerial)
        } else if (c == '"') {
            field.clear();
            quoted = true;
        } else if (wasQuoted) {
            // Spaces after a closing quote are ignored; anything else is an error.
            if (c != ' ' && c != '\t') {
                table.error = Msg(kMsgCsvTextAfterQuote, {Lit(line)});
                return table;
            }
        } else {
            field += c;
        }
    }
    if (quoted) {
        // Reports the line where the unclosed record began.
        table.error = Msg(kMsgCsvQuoteNotClosed, {Lit(record.number)});
        return table;
    }
    // Closes the last record when the text has no final break. After a final break this record is
    // blank and is dropped.
    endRecord();
    return table;
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& field = fields[i];
        // A field is quoted only when it holds a comma, a quote or a line break, and its inner
        // quotes are doubled. The separator written is always a comma.
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            out += field;
            continue;
        }
        out += '"';
        for (char c : field) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out + "\r\n";
}

}  // namespace nvc

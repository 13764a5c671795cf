#include "core/editor/channel_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "core/app/csv_text.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/editor/editor_messages.h"
#include "core/editor/plan_placement.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/squelch_code.h"

namespace nvc {

namespace {

const std::vector<std::string>& Header() {
    static const std::vector<std::string> header = {
        "Location", "Name",     "Frequency", "Duplex", "Offset", "Tone",    "rToneFreq",
        "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode", "TStep",
        "Skip",     "Power",    "Comment",   "URCALL", "RPT1CALL", "RPT2CALL", "DVCODE"};
    return header;
}

// What the columns are set to when a channel does not use them, as other programs write them.
constexpr double kUnusedToneHz = 88.5;
constexpr const char* kUnusedDcs = "023";
// The 6.25 kHz raster in 10 Hz units: a frequency on it has the tuning step 6.25 kHz.
constexpr std::int64_t kRaster625Units = 625;

// Numbers in the file always have a decimal point, whatever the process locale.
std::string FixedText(double value, int decimals) {
    char text[48];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

// A frequency in the file: MHz with six decimals ("446.006250").
std::string FrequencyText(Frequency frequency) { return TrimText(FormatMHz(frequency, '.')) + "0"; }

// A number cell as the file writes it: the number and its text with a decimal point; with a
// separator other than the comma (a spreadsheet in a decimal-comma locale) a comma is the
// decimal mark.
struct CellNumber {
    double value = 0;
    std::string text;
};

std::optional<CellNumber> ReadNumber(const std::string& cell, bool decimalComma) {
    std::string text = TrimText(cell);
    if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    CellNumber number;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number.value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(number.value))
        return std::nullopt;
    number.text = text;
    return number;
}

using CodeKind = SquelchCode::Kind;

std::string DcsDigits(const SquelchCode& code) { return FormatSquelchCode(code).substr(1, 3); }
char DcsPolarityLetter(const SquelchCode& code) { return code.inverted ? 'R' : 'N'; }
std::string ToneCell(const SquelchCode& code) { return FixedText(code.toneTenths / 10.0, 1); }

// The Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode and CrossMode cells.
struct ToneCells {
    std::string mode, rTone, cTone, dtcs, polarity, rxDtcs, crossMode = "Tone->Tone";
};

ToneCells WriteTones(const SquelchCode& encode, const SquelchCode& decode) {
    ToneCells cells;
    cells.rTone = cells.cTone = FixedText(kUnusedToneHz, 1);
    cells.dtcs = cells.rxDtcs = kUnusedDcs;
    char txPolarity = 'N', rxPolarity = 'N';
    const CodeKind tx = encode.kind, rx = decode.kind;
    if (tx == CodeKind::Tone) cells.rTone = ToneCell(encode);
    if (rx == CodeKind::Tone) cells.cTone = ToneCell(decode);
    if (tx == CodeKind::Dqt) {
        cells.dtcs = DcsDigits(encode);
        txPolarity = DcsPolarityLetter(encode);
    }
    if (rx == CodeKind::Dqt) {
        cells.rxDtcs = DcsDigits(decode);
        rxPolarity = DcsPolarityLetter(decode);
    }
    if (tx == CodeKind::None && rx == CodeKind::None) {
        cells.mode = "";
    } else if (tx == CodeKind::Tone && rx == CodeKind::None) {
        cells.mode = "Tone";
    } else if (tx == CodeKind::Tone && rx == CodeKind::Tone && encode.toneTenths == decode.toneTenths) {
        cells.mode = "TSQL";
    } else if (tx == CodeKind::Dqt && rx == CodeKind::Dqt && DcsDigits(encode) == DcsDigits(decode)) {
        cells.mode = "DTCS";
    } else {
        auto side = [](CodeKind kind) { return kind == CodeKind::Tone ? "Tone" : kind == CodeKind::Dqt ? "DTCS" : ""; };
        cells.mode = "Cross";
        cells.crossMode = std::string(side(tx)) + "->" + side(rx);
    }
    cells.polarity = {txPolarity, rxPolarity};
    return cells;
}

std::vector<std::string> RowCells(const PlanChannel& channel) {
    std::vector<std::string> cells(Header().size());
    cells[0] = std::to_string(channel.location);
    if (channel.empty) return cells;
    cells[2] = FrequencyText(channel.rx);
    const Frequency rx = channel.rx, tx = channel.tx.value_or(Frequency());
    if (!channel.tx) {
        cells[3] = "off";
        cells[4] = FrequencyText(Frequency());
    } else if (tx == rx) {
        cells[4] = FrequencyText(Frequency());
    } else {
        cells[3] = tx > rx ? "+" : "-";
        cells[4] = FrequencyText(tx > rx ? tx - rx : rx - tx);
    }
    const ToneCells tones = WriteTones(channel.tx ? channel.encode : SquelchCode(), channel.decode);
    cells[5] = tones.mode;
    cells[6] = tones.rTone;
    cells[7] = tones.cTone;
    cells[8] = tones.dtcs;
    cells[9] = tones.polarity;
    cells[10] = tones.rxDtcs;
    cells[11] = tones.crossMode;
    cells[12] = channel.wide ? "FM" : "NFM";
    cells[13] = channel.rx.Units() % kRaster625Units == 0 ? "6.25" : "5.00";
    cells[14] = std::string(channel.scan ? "" : "S");  // as a string: GCC 12 -O2 warns wrongly (-Wrestrict) on the literal
    cells[15] = channel.highPower ? "High" : "Low";
    return cells;
}

// One data row of the file, its cells found by header name.
class RowReader {
public:
    RowReader(const std::map<std::string, size_t>& columns, const CsvLine& line, bool decimalComma)
        : columns_(columns), line_(line), decimalComma_(decimalComma) {}

    // Columns are found by their meaning: the lower-case name of the meaning (the name of the
    // common layout, or TxFrequency, OffsetDir, RxTone, TxTone).
    bool Has(const char* name) const { return columns_.count(LowerText(name)) > 0; }
    std::string Cell(const char* name) const {
        const auto found = columns_.find(LowerText(name));
        if (found == columns_.end() || found->second >= line_.fields.size()) return {};
        return TrimText(line_.fields[found->second]);
    }
    std::optional<CellNumber> Number(const std::string& text) const { return ReadNumber(text, decimalComma_); }

private:
    const std::map<std::string, size_t>& columns_;
    const CsvLine& line_;
    bool decimalComma_;
};

// A failure to read one row: the reason goes into the report.
struct RowError {
    CoreText reason;
};

CellNumber NumberCell(const RowReader& row, const char* name) {
    const std::string text = row.Cell(name);
    const std::optional<CellNumber> number = row.Number(text);
    if (!number) throw RowError{Msg(kMsgCellNotNumber, {Lit(name), Lit(text)})};
    return *number;
}

// A frequency cell in whole hertz (ParseHertz), so that an offset adds before rounding.
std::int64_t HertzCell(const RowReader& row, const char* name) {
    return ParseHertz(NumberCell(row, name).text, '.').value_or(0);
}

SquelchCode ToneCode(const RowReader& row, const char* column) {
    const double hertz = NumberCell(row, column).value;
    if (hertz <= 0) throw RowError{Msg(kMsgCellNotTone, {Lit(column), Lit(row.Cell(column))})};
    return ToneOfHertz(hertz);
}

// polarityIndex: 0 transmit, 1 receive letter of DtcsPolarity.
SquelchCode DcsCode(const RowReader& row, const char* column, int polarityIndex) {
    const std::string digits = row.Cell(column);
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("01234567") != std::string::npos)
        throw RowError{Msg(kMsgCellNotDcs, {Lit(column), Lit(digits)})};
    std::string polarity = UpperText(row.Cell("DtcsPolarity"));
    if (polarity.empty()) polarity = "NN";
    if (polarity.size() != 2 || polarity.find_first_not_of("NRI") != std::string::npos)
        throw RowError{Msg(kMsgBadPolarity, {Lit(row.Cell("DtcsPolarity"))})};
    const char letter = polarity[static_cast<size_t>(polarityIndex)];
    return SquelchCode::Dqt(HexToInt(digits), letter != 'N');
}

CoreText Unsupported(const RowReader& row, const char* column) {
    return Msg(kMsgCellNotSupported, {Lit(column), Lit(row.Cell(column))});
}

// A code in a column of its own: "88.5", "D023N" (N normal; I or R reversed), empty or
// "Off" for none.
SquelchCode ColumnCode(const RowReader& row, const char* column) {
    const std::string text = row.Cell(column);
    const std::string upper = UpperText(text);
    if (upper.empty() || upper == "OFF" || upper == "NONE") return {};
    if (upper.front() == 'D') {
        std::string digits = upper.substr(1);
        char polarity = 'N';
        if (!digits.empty() && (digits.back() == 'N' || digits.back() == 'I' || digits.back() == 'R')) {
            polarity = digits.back();
            digits.pop_back();
        }
        if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("01234567") != std::string::npos)
            throw RowError{Msg(kMsgCellNotToneOrDcs, {Lit(column), Lit(text)})};
        return SquelchCode::Dqt(HexToInt(digits), polarity != 'N');
    }
    const std::optional<CellNumber> hertz = row.Number(text);
    if (!hertz || hertz->value <= 0) throw RowError{Msg(kMsgCellNotToneOrDcs, {Lit(column), Lit(text)})};
    return ToneOfHertz(hertz->value);
}

void ReadTones(const RowReader& row, PlanChannel& channel) {
    if (row.Has("RxTone") || row.Has("TxTone")) {
        channel.decode = ColumnCode(row, "RxTone");
        channel.encode = ColumnCode(row, "TxTone");
        return;
    }
    const std::string mode = LowerText(row.Cell("Tone"));
    if (mode.empty()) return;
    if (mode == "tone") {
        channel.encode = ToneCode(row, "rToneFreq");
    } else if (mode == "tsql") {
        channel.encode = channel.decode = ToneCode(row, "cToneFreq");
    } else if (mode == "dtcs") {
        channel.encode = DcsCode(row, "DtcsCode", 0);
        channel.decode = DcsCode(row, "DtcsCode", 1);
    } else if (mode == "cross") {
        const std::string cross = LowerText(row.Cell("CrossMode"));
        const size_t arrow = cross.find("->");
        const std::string txSide = arrow == std::string::npos ? "?" : cross.substr(0, arrow);
        const std::string rxSide = arrow == std::string::npos ? "?" : cross.substr(arrow + 2);
        const bool known = (txSide.empty() || txSide == "tone" || txSide == "dtcs") &&
                           (rxSide.empty() || rxSide == "tone" || rxSide == "dtcs") &&
                           !(txSide.empty() && rxSide.empty());
        if (!known) throw RowError{Unsupported(row, "CrossMode")};
        if (txSide == "tone") channel.encode = ToneCode(row, "rToneFreq");
        if (txSide == "dtcs") channel.encode = DcsCode(row, "DtcsCode", 0);
        if (rxSide == "tone") channel.decode = ToneCode(row, "cToneFreq");
        if (rxSide == "dtcs") channel.decode = DcsCode(row, "RxDtcsCode", 1);
    } else {
        throw RowError{Unsupported(row, "Tone")};
    }
}

// A shift that may carry a sign, in whole hertz.
std::int64_t SignedHertzCell(const RowReader& row, const char* name) {
    std::string text = row.Cell(name);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    const std::optional<CellNumber> number = row.Number(text);
    if (!number) throw RowError{Msg(kMsgCellNotNumber, {Lit(name), Lit(row.Cell(name))})};
    const std::int64_t hertz = ParseHertz(number->text, '.').value_or(0);
    return negative ? -hertz : hertz;
}

// The transmit frequency of a layout without a Duplex column: its own column, or the
// receive frequency shifted as OffsetDir says, or by a signed Offset.
std::int64_t TransmitByMeaning(const RowReader& row, std::int64_t rxHertz) {
    if (!row.Cell("TxFrequency").empty()) return HertzCell(row, "TxFrequency");
    if (!row.Has("OffsetDir")) return rxHertz + (row.Cell("Offset").empty() ? 0 : SignedHertzCell(row, "Offset"));
    const std::string direction = row.Cell("OffsetDir");
    if (direction.empty()) return rxHertz;
    if (direction != "+" && direction != "-") throw RowError{Unsupported(row, "OffsetDir")};
    const std::int64_t offset = row.Cell("Offset").empty() ? 0 : HertzCell(row, "Offset");
    return direction == "+" ? rxHertz + offset : rxHertz - offset;
}

// rxHertz: the receive frequency as the row gives it, in whole hertz.
void ReadTransmit(const RowReader& row, std::int64_t rxHertz, PlanChannel& channel) {
    if (!row.Has("Duplex")) {
        const std::int64_t tx = TransmitByMeaning(row, rxHertz);
        if (tx <= 0) throw RowError{Msg(kMsgTransmitNotAboveZero)};
        channel.tx = Frequency::FromHertz(tx);
        return;
    }
    const std::string duplex = LowerText(row.Cell("Duplex"));
    const std::int64_t offset = row.Cell("Offset").empty() ? 0 : HertzCell(row, "Offset");
    std::optional<std::int64_t> tx;
    if (duplex.empty()) {
        tx = rxHertz;
    } else if (duplex == "+" || duplex == "-") {
        tx = duplex == "+" ? rxHertz + offset : rxHertz - offset;
    } else if (duplex == "split") {
        if (offset <= 0) throw RowError{Msg(kMsgNoTransmitInOffset)};
        tx = offset;
    } else if (duplex != "off") {
        throw RowError{Unsupported(row, "Duplex")};
    }
    if (tx && *tx <= 0) throw RowError{Msg(kMsgTransmitNotAboveZero)};
    channel.tx = tx ? std::optional(Frequency::FromHertz(*tx)) : std::nullopt;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A level of a radio with more than two, as one of this radio's two (true: high): the
// middle levels of hand-helds (2 W and more) as high, numbered low levels (L1, L2, Low3)
// and values below 2 W as low.
std::optional<bool> LevelOfOtherRadio(const RowReader& row, const std::string& lower) {
    if (lower == "m" || lower.rfind("mid", 0) == 0 || lower.rfind("med", 0) == 0) return true;
    const size_t digits = lower.rfind("low", 0) == 0 ? 3 : lower.rfind("l", 0) == 0 ? 1 : std::string::npos;
    if (digits != std::string::npos && AllDigits(TrimText(lower.substr(digits)))) return false;
    const std::string number = !lower.empty() && lower.back() == 'w' ? lower.substr(0, lower.size() - 1) : lower;
    const std::optional<CellNumber> watts = row.Number(number);
    if (!watts || watts->value <= 0) return std::nullopt;
    return watts->value >= 2.0;
}

void ReadPower(const RowReader& row, ChannelCsvRow& out) {
    const std::string text = row.Cell("Power");
    const std::string lower = LowerText(text);
    if (lower.empty() || lower == "high" || lower == "hi" || lower == "h") {
        out.channel.highPower = true;
    } else if (lower == "low" || lower == "lo" || lower == "l") {
        out.channel.highPower = false;
    } else {
        const std::optional<bool> high = LevelOfOtherRadio(row, lower);
        if (!high) throw RowError{Msg(kMsgBadPower, {Lit(text)})};
        out.channel.highPower = *high;
        out.power = OtherPowerLevel{text, *high};
    }
}

void ReadDetails(const RowReader& row, std::int64_t rxHertz, ChannelCsvRow& out) {
    PlanChannel& channel = out.channel;
    ReadTransmit(row, rxHertz, channel);
    ReadTones(row, channel);
    const std::string mode = UpperText(row.Cell("Mode"));
    if (mode.empty() || mode == "FM")
        channel.wide = true;
    else if (mode == "NFM")
        channel.wide = false;
    else
        throw RowError{Msg(kMsgBadMode, {Lit(row.Cell("Mode"))})};
    const std::string skip = UpperText(row.Cell("Skip"));
    if (skip != "" && skip != "S" && skip != "P") throw RowError{Msg(kMsgBadSkip, {Lit(row.Cell("Skip"))})};
    channel.scan = skip != "S";
    ReadPower(row, out);
}

// The meaning of a header name: the lower-case name of the common layout's column or of
// a meaning other layouts give a column of their own. Names are compared without case,
// blanks, '_' and '-'.
std::string MeaningOfHeader(const std::string& header) {
    static const std::map<std::string, std::string> others = {
        {"rxfrequency", "frequency"},        {"receivefrequency", "frequency"},  {"rxfreq", "frequency"},
        {"transmitfrequency", "txfrequency"}, {"txfreq", "txfrequency"},         {"offsetfrequency", "offset"},
        {"offsetdirection", "offsetdir"},    {"receivetone", "rxtone"},          {"transmittone", "txtone"},
    };
    std::string name;
    for (char c : LowerText(TrimText(header)))
        if (c != ' ' && c != '_' && c != '-') name += c;
    const auto other = others.find(name);
    if (other != others.end()) return other->second;
    static const std::vector<std::string> known = [] {
        std::vector<std::string> names;
        for (const std::string& column : Header()) names.push_back(LowerText(column));
        // Names, notes, tuning steps, banks and groups carry nothing this radio holds.
        for (const char* column : {"txfrequency", "offsetdir", "rxtone", "txtone", "comments", "notes", "step", "bank", "group"})
            names.push_back(column);
        return names;
    }();
    return std::find(known.begin(), known.end(), name) != known.end() ? name : std::string();
}

// The columns of the common layout that say how to read the others; a layout that gives
// each direction its own column has none of them.
bool CommonLayoutOnly(const std::string& meaning) {
    static const char* const names[] = {"duplex", "tone", "rtonefreq", "ctonefreq", "dtcscode", "dtcspolarity",
                                        "rxdtcscode", "crossmode"};
    return std::find(std::begin(names), std::end(names), meaning) != std::end(names);
}
bool OwnDirectionColumn(const std::string& meaning) {
    return meaning == "txfrequency" || meaning == "offsetdir" || meaning == "rxtone" || meaning == "txtone";
}

struct Columns {
    std::map<std::string, size_t> byMeaning;  // meaning -> field index
    std::vector<size_t> unread;               // fields no meaning reads
    bool headerless = false;
    bool byOwnColumns = false;  // a layout with a column of its own for each direction
};

// The columns of the header line; without a Frequency column, a first line that reads as
// a channel row of the common layout (what a spreadsheet copies without its header) is
// taken as data in the order this program writes.
Columns FindColumns(const CsvLine& first, bool decimalComma) {
    Columns columns;
    for (size_t i = 0; i < first.fields.size(); ++i) {
        const std::string meaning = MeaningOfHeader(first.fields[i]);
        if (meaning.empty() || !columns.byMeaning.emplace(meaning, i).second) columns.unread.push_back(i);
    }
    if (!columns.byMeaning.count("frequency")) {
        const std::vector<std::string>& fields = first.fields;
        const bool location = fields.size() > 2 && (TrimText(fields[0]).empty() || AllDigits(TrimText(fields[0])));
        if (!location || !ReadNumber(fields[2], decimalComma)) return columns;
        columns = Columns();
        for (size_t i = 0; i < Header().size(); ++i) columns.byMeaning.emplace(LowerText(Header()[i]), i);
        columns.headerless = true;
        return columns;
    }
    for (const auto& [meaning, index] : columns.byMeaning)
        if (OwnDirectionColumn(meaning)) columns.byOwnColumns = true;
    // Either way of telling the transmit frequency and the codes, never both.
    if (columns.byOwnColumns) {
        for (auto it = columns.byMeaning.begin(); it != columns.byMeaning.end();) {
            if (!CommonLayoutOnly(it->first)) {
                ++it;
                continue;
            }
            columns.unread.push_back(it->second);
            it = columns.byMeaning.erase(it);
        }
    }
    std::sort(columns.unread.begin(), columns.unread.end());
    return columns;
}

// The header names of the columns that nothing reads but that hold a value in some row.
std::string UnreadColumnsWithValues(const CsvTable& table, const Columns& columns) {
    std::string names;
    const std::vector<std::string>& header = table.lines.front().fields;
    for (size_t index : columns.unread) {
        bool value = false;
        for (size_t i = 1; i < table.lines.size() && !value; ++i)
            value = index < table.lines[i].fields.size() && !TrimText(table.lines[i].fields[index]).empty();
        if (!value) continue;
        const std::string name = TrimText(header[index]);
        names += (names.empty() ? "" : ", ") + (name.empty() ? "#" + std::to_string(index + 1) : "\"" + name + "\"");
    }
    return names;
}

CoreText LayoutText(const CsvTable& table, const Columns& columns) {
    CoreText text;
    if (table.separator == ';') text = Msg(kMsgSemicolonText);
    if (table.separator == '\t') text = Msg(kMsgTabText);
    if (columns.headerless) text = Msg(kMsgWithoutHeader, {text.Empty() ? Msg(kMsgCommaText) : text});
    if (!text.Empty()) text = Msg(kMsgReadAs, {text});
    if (!columns.byOwnColumns) return text;
    std::string names;
    for (size_t i = 0; i < table.lines.front().fields.size(); ++i) {
        const std::string header = TrimText(table.lines.front().fields[i]);
        for (const char* meaning : {"txfrequency", "offset", "offsetdir", "rxtone", "txtone"}) {
            const auto found = columns.byMeaning.find(meaning);
            if (found != columns.byMeaning.end() && found->second == i) names += (names.empty() ? "" : ", ") + header;
        }
    }
    const CoreText byMeaning = Msg(kMsgColumnsByMeaning, {Lit(names)});
    return text.Empty() ? byMeaning : Msg(kMsgReportWithNote, {text, byMeaning});
}

}  // namespace

ChannelPlan ReadChannelPlan(const std::string& text) {
    ChannelPlan plan;
    const CsvTable table = ParseCsv(text);
    if (!table.error.Empty()) {
        plan.error = Msg(kMsgNotCsvFile, {table.error});
        return plan;
    }
    if (table.lines.empty()) {
        plan.error = Msg(kMsgFileEmpty);
        return plan;
    }
    const bool decimalComma = table.separator != ',';
    const Columns columns = FindColumns(table.lines.front(), decimalComma);
    if (!columns.byMeaning.count("frequency")) {
        plan.error = Msg(kMsgNoFrequencyColumn, {Lit(table.lines.front().number)});
        return plan;
    }
    if (!columns.headerless) {
        const std::string unread = UnreadColumnsWithValues(table, columns);
        if (!unread.empty()) {
            plan.error = Msg(kMsgColumnsNotRead, {Lit(unread)});
            return plan;
        }
    }
    plan.layout = LayoutText(table, columns);
    plan.hasLocation = columns.byMeaning.count("location") > 0;

    for (size_t i = columns.headerless ? 0 : 1; i < table.lines.size(); ++i) {
        const CsvLine& line = table.lines[i];
        const RowReader row(columns.byMeaning, line, decimalComma);
        PlanRow out;
        out.number = static_cast<int>(plan.rows.size()) + 1;
        out.location = row.Cell("Location");
        out.read.line = line.number;
        out.read.row = out.number;
        PlanChannel& channel = out.read.channel;
        try {
            channel.empty = row.Cell("Frequency").empty();
            if (!channel.empty) {
                const std::int64_t rx = HertzCell(row, "Frequency");
                if (rx <= 0) throw RowError{Msg(kMsgFrequencyNotAboveZero, {Lit(row.Cell("Frequency"))})};
                channel.rx = Frequency::FromHertz(rx);
                ReadDetails(row, rx, out.read);
            }
        } catch (const RowError& error) {
            out.error = error.reason;
        }
        plan.rows.push_back(out);
    }
    return plan;
}

ChannelCsv ReadChannelCsv(const std::string& text) { return PlaceRows(ReadChannelPlan(text), {}); }

std::string WriteChannelCsv(const std::vector<PlanChannel>& channels) {
    std::string text = CsvRecord(Header());
    for (const PlanChannel& channel : channels) text += CsvRecord(RowCells(channel));
    return text;
}

}  // namespace nvc

/*
 * Tests the CSV layer (ParseCsv and CsvRecord) and the channel import and export built on it
 * (ReadChannelCsv and WriteChannelCsv). ParseCsv returns numbered lines of fields, the separator
 * it chose, and an error for the whole text. ReadChannelCsv maps columns to PlanChannel fields by
 * header name or by meaning. It returns the rows it read, the rows it skipped with their line and
 * reason, a whole-text error, and a layout note when the text is not in the written form. Messages
 * are compared through their English rendering. The Channel and ExpectSameChannel helpers build
 * the expected channels and compare them field by field.
 */
#include "core/editor/channel_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/csv_text.h"
#include "editor_fixture.h"
#include "english_text.h"

namespace nvc {
namespace {

TEST(CsvTextTest, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    const CsvTable table = ParseCsv("\xEF\xBB\xBF" "a,\"b,c\",\"say \"\"hi\"\"\"\r\n\r\n\"two\nlines\",x\n");
    ASSERT_TRUE(table.error.Empty()) << testing::English(table.error);
    ASSERT_EQ(table.lines.size(), 2u);
    EXPECT_EQ(table.lines[0].fields, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(table.lines[1].number, 3);
    EXPECT_EQ(table.lines[1].fields, (std::vector<std::string>{"two\nlines", "x"}));
    // Only fields holding a comma or a quote are quoted, quotes inside are doubled, and each
    // record ends in CR LF.
    EXPECT_EQ(CsvRecord({"a", "b,c", "say \"hi\""}), "a,\"b,c\",\"say \"\"hi\"\"\"\r\n");
}

TEST(CsvTextTest, MalformedTextIsRejectedAsAWhole) {
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {"a,b\n\"open\n", "line 2: a quote that is never closed"},
        {"x\n\"a\" \"b\"\n", "line 2: a quote after a quoted field"},
        {"\"a\"b,c\n", "line 1: text after a closing quote"},
        {std::string("a,b\0c", 5), "the text holds binary data"},
    };
    // Every reason about the text's shape names the line where it was found. The binary case keeps
    // its NUL byte because the string is built with an explicit length.
    for (const auto& c : cases) EXPECT_EQ(testing::English(ParseCsv(c.text).error), c.why) << c.text;
    // The editor shows the reason inside its own message.
    EXPECT_EQ(testing::English(ReadChannelCsv(std::string("\"a\"b,c\n")).error), "not a CSV file: line 1: text after a closing quote");
}

// A quote inside an unquoted field is a character of it, as common CSV readers keep it.
TEST(CsvTextTest, ALoneQuoteInsideAnUnquotedFieldIsKept) {
    // Quotes only delimit a field that starts with one. "5\" aerial" and "Hut \"B\"" are kept with
    // their quotes, while "x, y" is unquoted and keeps its comma.
    const CsvTable table = ParseCsv("1,5\" aerial,Hut \"B\",\"x, y\"\n");
    ASSERT_TRUE(table.error.Empty()) << testing::English(table.error);
    EXPECT_EQ(table.lines[0].fields, (std::vector<std::string>{"1", "5\" aerial", "Hut \"B\"", "x, y"}));
}

// The separator is the one the first line uses most, outside quotes; CR alone ends lines.
TEST(CsvTextTest, SemicolonAndTabTextAreSplitByTheSeparatorOfTheFirstLine) {
    // Third case: the semicolon sits inside quotes, so only the two commas count, and lone CR
    // characters end the lines. Fourth case: the leading blank lines are skipped, and the single
    // comma and single semicolon tie, which goes to the comma.
    const struct {
        std::string text;
        char separator;
        std::vector<std::string> second;
    } cases[] = {
        {"Location;Frequency;Comment\r\n1;446,00625;a, b\r\n", ';', {"1", "446,00625", "a, b"}},
        {"Location\tFrequency\tComment\n1\t446,00625\ta; b\n", '\t', {"1", "446,00625", "a; b"}},
        {"\"a;b\",Frequency,c\r1,446.00625,x;y\r", ',', {"1", "446.00625", "x;y"}},
        {"\n\nLocation,Frequency;x\n1,2;3\n", ',', {"1", "2;3"}},
    };
    for (const auto& c : cases) {
        const CsvTable table = ParseCsv(c.text);
        ASSERT_TRUE(table.error.Empty()) << testing::English(table.error);
        EXPECT_EQ(table.separator, c.separator) << c.text;
        ASSERT_EQ(table.lines.size(), 2u) << c.text;
        EXPECT_EQ(table.lines[1].fields, c.second) << c.text;
    }
}

// A row of a file with the columns Frequency and Name.
std::string FixedRow(int n) { return std::to_string(450 + n) + ".0,CH" + std::to_string(n) + "\n"; }

// The 21 header names that WriteChannelCsv writes, in its order. The tests below check that the
// written header equals this line with CR LF at the end.
constexpr const char* kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";

// Builds a used channel as the tests expect it back. FromMHz is dereferenced without a check, so
// only values that convert may be passed. A missing tx leaves the channel receive-only.
PlanChannel Channel(int location, double rx, std::optional<double> tx, std::string decode, std::string encode,
                    bool wide = true, bool high = true, bool scan = true) {
    PlanChannel c;
    c.location = location;
    c.empty = false;
    c.rx = *Frequency::FromMHz(rx);
    if (tx) c.tx = *Frequency::FromMHz(*tx);
    c.decode = ParseSquelchCode(decode);
    c.encode = ParseSquelchCode(encode);
    c.wide = wide;
    c.highPower = high;
    c.scan = scan;
    return c;
}

// Empty channels are compared only by location and the empty flag. Frequencies are compared in
// whole units, not in MHz doubles. Codes are compared as formatted text.
void ExpectSameChannel(const PlanChannel& a, const PlanChannel& b) {
    EXPECT_EQ(a.location, b.location);
    EXPECT_EQ(a.empty, b.empty);
    if (a.empty || b.empty) return;
    EXPECT_EQ(a.rx.Units(), b.rx.Units());
    // The ASSERT stops this helper before it would dereference a transmit frequency that one side
    // lacks.
    ASSERT_EQ(a.tx.has_value(), b.tx.has_value()) << a.location;
    if (a.tx) {
        EXPECT_EQ(a.tx->Units(), b.tx->Units());
    }
    EXPECT_EQ(FormatSquelchCode(a.decode), FormatSquelchCode(b.decode)) << a.location;
    EXPECT_EQ(FormatSquelchCode(a.encode), FormatSquelchCode(b.encode)) << a.location;
    EXPECT_EQ(a.wide, b.wide);
    EXPECT_EQ(a.highPower, b.highPower);
    EXPECT_EQ(a.scan, b.scan);
}

// Every squelch combination the radio can hold is written in a form that reads back.
TEST(ChannelCsvTest, WrittenRowsReadBackAsTheSameChannels) {
    const std::vector<PlanChannel> channels = {
        Channel(1, 446.00625, 446.00625, "", ""),
        Channel(2, 446.01875, 446.01875, "", "88.5", false, false, false),
        Channel(3, 450.1, 450.1, "100.0", "100.0"),
        Channel(4, 450.1, 455.1, "D023N", "D023I"),
        Channel(5, 460.0, 450.0, "67.0", "D754N"),
        Channel(6, 136.5, 146.0, "D025I", "254.1"),
        Channel(7, 450.2, 450.2, "71.9", "88.5"),
        Channel(8, 450.3, std::nullopt, "D131N", ""),
        Channel(9, 450.4, 450.4, "123.0", ""),
        Channel(10, 450.5, 450.5, "D023N", "D031N"),
        Channel(11, 450.6, 450.6, "", "D051I"),
    };
    // A default PlanChannel given only a location is written, and must read back as the empty row
    // for channel 16.
    PlanChannel empty;
    empty.location = 16;
    std::vector<PlanChannel> all = channels;
    all.push_back(empty);
    const ChannelCsv csv = ReadChannelCsv(WriteChannelCsv(all));
    ASSERT_TRUE(csv.error.Empty()) << testing::English(csv.error);
    // front() is only evaluated when the assertion fails, that is, when the list is not empty.
    ASSERT_TRUE(csv.skipped.empty()) << testing::English(csv.skipped.front().reason);
    ASSERT_EQ(csv.rows.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) ExpectSameChannel(csv.rows[i].channel, all[i]);
}

// Frequency cells are read in whole hertz and rounded to 10 Hz once, after an offset is
// added: the sixth decimal rounds the fifth as it always did.
TEST(ChannelCsvTest, FrequencyCellsRoundOnceFromTheSixthDecimal) {
    const struct {
        const char* frequency;
        const char* duplex;
        const char* offset;
        const char* rx;
        const char* tx;
    } cases[] = {
        {"446.006250", "", "", "446.00625", "446.00625"},
        {"446.006255", "", "", "446.00626", "446.00626"},
        {"446.006254", "", "", "446.00625", "446.00625"},
        {"446.0062549", "", "", "446.00626", "446.00626"},  // the seventh rounds the sixth first
        {"446.0062449", "", "", "446.00625", "446.00625"},
        {"4.4600625e2", "", "", "446.00625", "446.00625"},
        {"146.520000", "+", "0.600000", "146.52000", "147.12000"},
        {"146.520000", "-", "0.600000", "146.52000", "145.92000"},
        {"446.000004", "+", "0.000004", "446.00000", "446.00001"},  // 446.000008 rounds once
        {"446.00625", "split", "446.006255", "446.00625", "446.00626"},
        {"446.00625", "off", "5", "446.00625", ""},
    };
    for (const auto& c : cases) {
        const ChannelCsv csv = ReadChannelCsv(std::string("Location,Frequency,Duplex,Offset\n1,") + c.frequency + "," +
                                              c.duplex + "," + c.offset + "\n");
        ASSERT_EQ(csv.rows.size(), 1u) << c.frequency;
        const PlanChannel& channel = csv.rows[0].channel;
        EXPECT_EQ(FormatMHz(channel.rx, '.'), c.rx) << c.frequency;
        EXPECT_EQ(channel.tx ? FormatMHz(*channel.tx, '.') : "", c.tx) << c.frequency << c.duplex << c.offset;
    }
}

// Three channels written: channel 4 narrow, low power, not scanned, with DCS both ways; channel 5
// with a tone decode and a DCS encode; channel 8 receive-only.
TEST(ChannelCsvTest, WrittenCellsFollowTheCommonLayout) {
    const std::string text = WriteChannelCsv({Channel(4, 450.1, 455.1, "D023N", "D023I", false, false, false),
                                              Channel(5, 460.0, 450.0, "67.0", "D754N"),
                                              Channel(8, 450.30625, std::nullopt, "", "")});
    const CsvTable table = ParseCsv(text);
    ASSERT_EQ(table.lines.size(), 4u);
    // The written header is kHeader with its last "\n" swapped for "\r\n".
    EXPECT_EQ(CsvRecord(table.lines[0].fields), std::string(kHeader).replace(std::string(kHeader).size() - 1, 1, "\r\n"));
    EXPECT_EQ(CsvRecord(table.lines[1].fields),
              "4,,450.100000,+,5.000000,DTCS,88.5,88.5,023,RN,023,Tone->Tone,NFM,6.25,S,Low,,,,,\r\n");
    // Transmit below receive gives "-". The decode tone sits in cToneFreq and the encode DCS code
    // in DtcsCode, as DTCS->Tone under Cross.
    EXPECT_EQ(CsvRecord(table.lines[2].fields),
              "5,,460.000000,-,10.000000,Cross,88.5,67.0,754,NN,023,DTCS->Tone,FM,6.25,,High,,,,,\r\n");
    // A receive-only channel is written with duplex "off" and offset 0.
    EXPECT_EQ(CsvRecord(table.lines[3].fields),
              "8,,450.306250,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,,,,,\r\n");
}

// Columns in another order, extra columns, split, cross modes and watt values.
TEST(ChannelCsvTest, ReadsRowsByHeaderName) {
    // Columns appear in another order, with one extra column left empty. The rows test a split
    // transmit frequency, "->Tone" (decode only), Tone->DTCS, and DTCS-> (encode only).
    const std::string text =
        "Comment,Frequency,Location,Tone,CrossMode,rToneFreq,cToneFreq,DtcsCode,RxDtcsCode,DtcsPolarity,Duplex,"
        "Offset,Mode,Skip,Power,Extra\n"
        "x,446.031250,3,Cross,->Tone,88.5,77.0,023,023,NN,split,446.043750,NFM,S,0.5W,\n"
        ",450.0,1,Cross,Tone->DTCS,94.8,88.5,023,172,NR,,0,FM,,5W,\n"
        ",450.0,2,Cross,DTCS->,88.5,88.5,245,023,RN,off,0,FM,P,low,\n";
    const ChannelCsv csv = ReadChannelCsv(text);
    ASSERT_TRUE(csv.error.Empty()) << testing::English(csv.error);
    ASSERT_TRUE(csv.skipped.empty()) << testing::English(csv.skipped.front().reason);
    ASSERT_EQ(csv.rows.size(), 3u);
    // The split Offset is the transmit frequency. NFM means narrow, "S" means not scanned, and
    // 0.5W reads as low with a note.
    ExpectSameChannel(csv.rows[0].channel, Channel(3, 446.03125, 446.04375, "77.0", "", false, false, false));
    // The "R" second polarity letter makes the decode code D172I. An empty duplex with offset 0
    // gives transmit equal to receive, and 5W reads as high.
    ExpectSameChannel(csv.rows[1].channel, Channel(1, 450.0, 450.0, "D172I", "94.8", true, true, true));
    // The "R" first polarity letter makes the encode code D245I. "off" leaves no transmit
    // frequency, and "P" in Skip still counts as scanned.
    ExpectSameChannel(csv.rows[2].channel, Channel(2, 450.0, std::nullopt, "", "D245I", true, false, true));
    EXPECT_EQ(csv.rows[0].line, 2);
    ASSERT_TRUE(csv.rows[0].power.has_value());
    EXPECT_EQ(csv.rows[0].power->cell, "0.5W");
    EXPECT_FALSE(csv.rows[0].power->high);
}

TEST(ChannelCsvTest, RowsThatCannotBeReadAreReportedLineByLine) {
    const std::string text = std::string(kHeader) +
                             "17,,450.0,,0,,88.5,88.5,023,NN,023,,FM,5,,High,,,,,\n"
                             "0,,450.0,,0,,88.5,88.5,023,NN,023,,FM,5,,High,,,,,\n"
                             "2,,abc,,0,,88.5,88.5,023,NN,023,,FM,5,,High,,,,,\n"
                             "3,,450.0,,0,,88.5,88.5,023,NN,023,,AM,5,,High,,,,,\n"
                             "4,,450.0,,0,DTCS,88.5,88.5,029,NN,023,,FM,5,,High,,,,,\n"
                             "5,,450.0,,0,Cross,88.5,88.5,023,NN,023,DTCS->DTCS->,FM,5,,High,,,,,\n"
                             "6,,450.0,x,0,,88.5,88.5,023,NN,023,,FM,5,,High,,,,,\n"
                             "7,,450.0,,0,,88.5,88.5,023,NN,023,,FM,5,,Turbo,,,,,\n"
                             "8,,450.0,,0,,88.5,88.5,023,NN,023,,FM,5,,High,,,,,\n"
                             "8,,451.0,,0,,88.5,88.5,023,NN,023,,FM,5,,High,,,,,\n"
                             "9,,,,,,,,,,,,,,,,,,,,\n";
    const ChannelCsv csv = ReadChannelCsv(text);
    ASSERT_TRUE(csv.error.Empty());
    std::vector<int> lines;
    for (const SkippedRow& row : csv.skipped) lines.push_back(row.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 11}));
    EXPECT_EQ(testing::English(csv.skipped[0].reason), "channel 17: this radio has channels 1 to 16");
    EXPECT_EQ(testing::English(csv.skipped[2].reason), "Frequency \"abc\" is not a number");
    EXPECT_EQ(testing::English(csv.skipped[7].reason), "Power \"Turbo\" is not a power level (High, Mid, Low, L1, ... or watts)");
    EXPECT_EQ(testing::English(csv.skipped[8].reason), "channel 8 is given again (line 10 is taken for it)");
    // The channel a row was meant for, where it is known: not for a repeated channel.
    std::vector<int> channels;
    for (const SkippedRow& row : csv.skipped) channels.push_back(row.channel);
    // Channel 0 marks rows whose location is out of range and the repeated channel 8.
    EXPECT_EQ(channels, (std::vector<int>{0, 0, 2, 3, 4, 5, 6, 7, 0}));
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.rows[0].channel.location, 8);
    // A row holding only a location reads as an empty channel for that location.
    EXPECT_TRUE(csv.rows[1].channel.empty);
    EXPECT_EQ(csv.rows[1].channel.location, 9);
}

// Without a Location column, rows are numbered from 1 in file order, and transmit defaults to
// receive.
TEST(ChannelCsvTest, WithoutLocationRowsAreNumberedInOrder) {
    const ChannelCsv csv = ReadChannelCsv("Frequency\n450.0\n451.0\n");
    ASSERT_EQ(csv.rows.size(), 2u);
    ExpectSameChannel(csv.rows[1].channel, Channel(2, 451.0, 451.0, "", ""));
}

// Rows beyond the sixteenth have no channel, however the file numbers them.
TEST(ChannelCsvTest, RowsBeyondTheSixteenthAreSkipped) {
    std::string text = "Frequency,Name\n";
    for (int n = 1; n <= 18; ++n) text += FixedRow(n);
    const ChannelCsv csv = ReadChannelCsv(text);
    ASSERT_EQ(csv.rows.size(), 16u);
    EXPECT_EQ(csv.rows.back().channel.location, 16);
    ASSERT_EQ(csv.skipped.size(), 2u);
    EXPECT_EQ(csv.skipped[0].line, 18);
    EXPECT_EQ(testing::English(csv.skipped[0].reason), "row 17 of the file: this radio has channels 1 to 16");
    EXPECT_EQ(testing::English(csv.skipped[1].reason), "row 18 of the file: this radio has channels 1 to 16");
}

// Level names of radios with more levels and watts become the nearer of the two, noted
// with the cell for the import's report.
TEST(ChannelCsvTest, PowerLevelsOfOtherRadiosAreTakenAsHighOrLowWithANote) {
    const struct {
        const char* power;
        bool high;
        bool noted;
    } cases[] = {{"High", true, false}, {"hi", true, false}, {"", true, false},      {"LOW", false, false},
                 {"Mid", true, true},   {"Medium", true, true}, {"M", true, true}, {"L1", false, true},
                 {"L3", false, true},   {"Low2", false, true},  {"low 1", false, true}, {"5.0W", true, true},
                 {"2W", true, true},    {"0.5 W", false, true}, {"1", false, true}};
    for (const auto& c : cases) {
        const ChannelCsv csv = ReadChannelCsv(std::string("Location,Frequency,Power\n1,450.0,") + c.power + "\n");
        ASSERT_EQ(csv.rows.size(), 1u) << c.power;
        EXPECT_EQ(csv.rows[0].channel.highPower, c.high) << c.power;
        EXPECT_EQ(csv.rows[0].power.has_value(), c.noted) << c.power;
        if (csv.rows[0].power) {
            EXPECT_EQ(csv.rows[0].power->cell, c.power);
            EXPECT_EQ(csv.rows[0].power->high, c.high) << c.power;
        }
    }
    // Only "L" is read. The other cells are not power levels, so their rows are skipped.
    for (const char* power : {"Turbo", "L", "LX", "-1W", "0W"}) {
        const ChannelCsv csv = ReadChannelCsv(std::string("Location,Frequency,Power\n1,450.0,") + power + "\n");
        EXPECT_EQ(csv.rows.size(), power == std::string("L") ? 1u : 0u) << power;
    }
}

// Files as spreadsheets save them: the separator and decimal mark found from the first
// line, the columns by name or, without a header, in the written order.
TEST(ChannelCsvTest, ReadsSemicolonDecimalCommaAndTabTextAndTextWithoutAHeader) {
    // All three cases must give channel 2 at 446.01875 MHz, with transmit 446.01875 + 0.0125 =
    // 446.03125 MHz, encode tone 67.0 and low power from 0.5 W. A semicolon or tab separator
    // allows a decimal comma.
    const struct {
        std::string text;
        std::string layout;
    } cases[] = {
        {"Location;Frequency;Duplex;Offset;Tone;rToneFreq;Power\r\n2;446,01875;+;0,0125;Tone;67;0,5W\r\n",
         "read as semicolon-separated text (decimal comma or point)"},
        {"Location\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tPower\n2\t446.01875\t+\t0.0125\tTone\t67.0\t0.5W\n",
         "read as TAB-separated text (decimal comma or point)"},
        {"2\t\t446,018750\t+\t0,012500\tTone\t67,0\t88,5\t023\tNN\t023\tTone->Tone\tFM\t6,25\t\t0,5W\n",
         "read as TAB-separated text (decimal comma or point) without a header line, columns in the order "
         "Location, Name, Frequency, Duplex, ..."},
    };
    for (const auto& c : cases) {
        const ChannelCsv csv = ReadChannelCsv(c.text);
        ASSERT_TRUE(csv.error.Empty()) << testing::English(csv.error);
        ASSERT_EQ(csv.rows.size(), 1u) << c.text << (csv.skipped.empty() ? "" : testing::English(csv.skipped[0].reason));
        ExpectSameChannel(csv.rows[0].channel, Channel(2, 446.01875, 446.03125, "", "67.0", true, false, true));
        EXPECT_EQ(testing::English(csv.layout), c.layout);
    }
    // In a comma-separated file a decimal comma cannot be told from a separator.
    const ChannelCsv quoted = ReadChannelCsv("Location,Frequency\n1,\"446,00625\"\n");
    ASSERT_EQ(quoted.skipped.size(), 1u);
    EXPECT_EQ(testing::English(quoted.skipped[0].reason), "Frequency \"446,00625\" is not a number");
    // Text in the written layout gets no layout note.
    EXPECT_TRUE(ReadChannelCsv(WriteChannelCsv({Channel(1, 450.0, 450.0, "", "")})).layout.Empty());
}

// A fixture read without an error or a skipped row, into `rows` rows.
ChannelCsv ReadWholly(const std::string& name, size_t rows) {
    // Reports any error or skipped row as a failure. Then it resizes the rows to the expected
    // count, so later indexing stays in range even after a failure.
    ChannelCsv csv = ReadChannelCsv(testing::PlanFixture(name));
    EXPECT_TRUE(csv.error.Empty()) << name << ": " << testing::English(csv.error);
    EXPECT_TRUE(csv.skipped.empty()) << name << ": " << (csv.skipped.empty() ? "" : testing::English(csv.skipped[0].reason));
    EXPECT_EQ(csv.rows.size(), rows) << name;
    if (csv.rows.size() != rows) csv.rows.resize(rows);
    return csv;
}

// The fixtures as people send them read without a skipped row.
TEST(ChannelCsvTest, ThePlansPeopleSendReadCompletely) {
    const ChannelCsv german = ReadWholly("german-excel.csv", 5);
    ExpectSameChannel(german.rows[0].channel, Channel(1, 446.00625, 446.00625, "88.5", "88.5", false, false, true));
    ExpectSameChannel(german.rows[1].channel, Channel(2, 446.01875, 446.01875, "", "67.0", false, false, false));
    ExpectSameChannel(german.rows[2].channel, Channel(3, 446.03125, 446.03125, "D023I", "D023N", false, false, true));
    ASSERT_TRUE(german.rows[0].power.has_value());
    // The power cell is kept as written, decimal comma included.
    EXPECT_EQ(german.rows[0].power->cell, "0,5W");

    const ChannelCsv tab = ReadWholly("libreoffice-copy.tsv", 5);
    ExpectSameChannel(tab.rows[1].channel, Channel(2, 452.55, 457.55, "", "100.0", false, true, true));
    ExpectSameChannel(tab.rows[2].channel, Channel(3, 460.0125, 460.0125, "D754N", "D754I", false, false, false));
    ExpectSameChannel(tab.rows[4].channel, Channel(5, 465.0, 455.0, "107.2", "107.2", true, false, true));

    const ChannelCsv quoted = ReadWholly("stray-quote.csv", 2);
    ExpectSameChannel(quoted.rows[1].channel, Channel(2, 452.0, 452.0, "", "88.5", false, false, true));

    const ChannelCsv pmr = ReadWholly("pmr446-16.csv", 16);
    // The 16th channel of the 16-row file is checked in MHz within a tolerance, not in units.
    EXPECT_NEAR(pmr.rows[15].channel.rx.MHz(), 446.19375, 1e-9);
}

// Another programmer's layout: a column of its own for each direction, read by meaning.
TEST(ChannelCsvTest, ALayoutWithAColumnForEachDirectionIsReadByMeaning) {
    // The layout note names the columns that were read by meaning rather than by the written
    // layout.
    const ChannelCsv csv = ReadWholly("tone-columns.csv", 6);
    EXPECT_EQ(testing::English(csv.layout), "columns Offset, OffsetDir, RxTone, TxTone read by their meaning");
    ExpectSameChannel(csv.rows[0].channel, Channel(1, 145.6, 145.0, "88.5", "88.5", true, true, true));
    ExpectSameChannel(csv.rows[1].channel, Channel(2, 145.65, 145.05, "", "88.5", true, true, true));
    ExpectSameChannel(csv.rows[2].channel, Channel(3, 145.5, 145.5, "", "", true, false, true));
    ExpectSameChannel(csv.rows[3].channel, Channel(4, 156.8, 156.8, "", "", true, true, true));
    ExpectSameChannel(csv.rows[4].channel, Channel(5, 148.2125, 148.2125, "D023N", "D023N", false, false, true));
    ExpectSameChannel(csv.rows[5].channel, Channel(6, 146.025, 146.625, "D411I", "D754N", false, true, true));

    // Other names for the same meanings, a transmit column, a signed offset, codes written
    // otherwise, and cells that do not read.
    const struct {
        std::string text;
        std::optional<PlanChannel> channel;
        std::string reason;
    } cases[] = {
        {"Receive Frequency,Transmit Frequency,Rx Tone,Tx Tone\n451.0,456.0,D023R,off\n",
         Channel(1, 451.0, 456.0, "D023I", ""), ""},
        {"Frequency,TxFrequency,Offset,OffsetDir\n451.0,,5.0,+\n", Channel(1, 451.0, 456.0, "", ""), ""},
        {"Frequency,Offset\n145.6,-0.6\n", Channel(1, 145.6, 145.0, "", ""), ""},
        {"Frequency,Offset\n145.0,+0.6\n", Channel(1, 145.0, 145.6, "", ""), ""},
        {"Frequency,RxTone,TxTone\n451.0,88.45,D23\n", Channel(1, 451.0, 451.0, "88.5", "D023N"), ""},
        {"Frequency,RxTone\n451.0,D029N\n", std::nullopt, "RxTone \"D029N\" is neither a tone (88.5) nor a DCS code (D023N)"},
        {"Frequency,TxTone\n451.0,CSQ\n", std::nullopt, "TxTone \"CSQ\" is neither a tone (88.5) nor a DCS code (D023N)"},
        {"Frequency,Offset,OffsetDir\n451.0,5.0,split\n", std::nullopt, "OffsetDir \"split\" is not supported"},
        {"Frequency,Offset\n145.0,-146\n", std::nullopt, "the transmit frequency is not above 0 MHz"},
    };
    for (const auto& c : cases) {
        const ChannelCsv read = ReadChannelCsv(c.text);
        ASSERT_TRUE(read.error.Empty()) << c.text << testing::English(read.error);
        ASSERT_EQ(read.rows.size(), c.channel ? 1u : 0u) << c.text;
        if (c.channel) {
            ExpectSameChannel(read.rows[0].channel, *c.channel);
        } else {
            EXPECT_EQ(testing::English(read.skipped.at(0).reason), c.reason);
        }
    }
}

// A value in a column that nothing reads would be lost without a word: the whole text is
// refused, naming the columns. Columns that only carry names and comments, and columns
// without a value, are no reason.
TEST(ChannelCsvTest, AColumnThatCannotBeReadRefusesTheWholeText) {
    const struct {
        std::string text;
        std::string columns;
    } cases[] = {
        {"Name,Frequency,Offset,OffsetDir,Mode,Power,RxTone,TxTone,Tone Mode\nR0,145.6,0.6,-,FM,High,88.5,88.5,\n"
         "R1,145.625,0.6,-,FM,High,,88.5,Tone\n",
         "\"Tone Mode\""},
        {"Location,Frequency,Duplex,Offset,Squelch,Tone\n1,450.0,,0,5,\n", "\"Squelch\""},
        {"Frequency,Tone,rToneFreq,cToneFreq,RxTone\n450.0,Tone,100.0,,88.5\n", "\"Tone\", \"rToneFreq\""},
        {"Location,Frequency,\n1,450.0,x\n", "#3"},
        {"Frequency,Frequency\n450.0,451.0\n", "\"Frequency\""},
    };
    for (const auto& c : cases) {
        const ChannelCsv csv = ReadChannelCsv(c.text);
        EXPECT_EQ(testing::English(csv.error), "columns this program cannot read hold values: " + c.columns) << c.text;
        EXPECT_TRUE(csv.rows.empty() && csv.skipped.empty()) << c.text;
    }
    // An empty Extra column, and name, comment, bank, group, notes and step columns with values,
    // are read past without an error.
    for (const char* text : {"Location,Frequency,Extra,Name,Comment\n1,450.0,,CH1,roof\n",
                             "Frequency,Bank,Group,Comments,Notes,Step\n450.0,B,2,x,y,12.5\n"}) {
        const ChannelCsv csv = ReadChannelCsv(text);
        EXPECT_TRUE(csv.error.Empty()) << text << testing::English(csv.error);
        EXPECT_EQ(csv.rows.size(), 1u) << text;
    }
}

// Each of these gives an error and no rows, not skipped rows: empty or blank text, a header
// without Frequency, binary bytes, or an unclosed quote.
TEST(ChannelCsvTest, UnusableTextGivesOneErrorAndNoRows) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {"\n \n", "the file is empty"},
        {"Location,Name\n1,x\n", "line 1: no Frequency column in the header"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "not a CSV file: the text holds binary data"},
        {"Location,Frequency\n1,\"450.0\n", "not a CSV file: line 2: a quote that is never closed"},
    };
    for (const auto& c : cases) {
        const ChannelCsv csv = ReadChannelCsv(c.text);
        EXPECT_EQ(testing::English(csv.error), c.error);
        EXPECT_TRUE(csv.rows.empty());
    }
}

}  // namespace
}  // namespace nvc

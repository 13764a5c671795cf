// Core texts as data: the one formatter, the catalogue's English and Chinese for every
// number core keeps, and the kinds of import, paste and compare entries that the window
// decides from.
#include "core/app/core_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <span>

#include "core/app/csv_messages.h"
#include "core/app/settings_store.h"
#include "core/editor/channel_table_edit.h"
#include "core/editor/main_form_model.h"
#include "core/fleet/fleet_messages.h"
#include "core/image/memory_map.h"
#include "core/link/link_messages.h"
#include "editor_fixture.h"
#include "english_text.h"

namespace nvc {
namespace {

using testing::EditionState;
using testing::English;

// Arguments are formatted first and put in at each mark in one pass, so the %2 an argument brings
// is not expanded again, and %1 used twice gets the same text both times.
TEST(CoreTextTest, FormatFillsNestedArgumentsInOnePass) {
    const MessageLookup lookup = [](int number) -> std::string {
        if (number == 1) return "%1 -> %2 (%1)";
        if (number == 2) return "channel %1";
        return {};
    };
    EXPECT_EQ(FormatText(Msg(1, {Msg(2, {Lit(3)}), Lit("%2")}), lookup), "channel 3 -> %2 (channel 3)");
    EXPECT_EQ(FormatText(Lit("as it stands %1"), lookup), "as it stands %1");
    EXPECT_EQ(FormatText(Msg(2), lookup), "channel %1");  // a missing argument leaves its mark
    // When the lookup has no text for a number, the literal set on the message is used as its
    // pattern.
    CoreText named = Msg(9, {Lit("x")});
    named.literal = "own name %1";
    EXPECT_EQ(FormatText(named, lookup), "own name x");  // the lookup has no text for 9
    EXPECT_TRUE(CoreText{}.Empty());
    EXPECT_FALSE(Msg(2).Empty());
}

// Collects each distinct %-mark with one digit, so two translations are compared by which
// arguments they use, not by their order or how often they appear.
std::set<std::string> Marks(const std::string& text) {
    std::set<std::string> marks;
    const std::regex mark("%[0-9]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        marks.insert(it->str());
    return marks;
}

// Every number core keeps is in the catalogue: its English as core holds it (what the
// command line shows), and a Chinese text with the same arguments.
TEST(CoreTextTest, CatalogueHoldsEveryCoreTextInBothLanguages) {
    // The Chinese state differs from the English one only in its language offset, so both lookups
    // read the same catalogue numbers.
    AppState english = EditionState("q-ax1");
    AppState chinese = english;
    chinese.LanguageOffset = kChineseOffset;
    const std::span<const EnglishText> tables[] = {kLinkTexts, kImageTexts, kAlignmentTexts, kEditorTexts, kCsvTexts, kFleetTexts};
    std::set<int> numbers;
    for (const std::span<const EnglishText>& table : tables) {
        for (const EnglishText& entry : table) {
            SCOPED_TRACE(entry.number);
            // Each number must be unique across all six tables and lie in 8600 to 8799; its
            // Chinese text must exist, differ from the English and use the same marks.
            EXPECT_TRUE(numbers.insert(entry.number).second) << "given twice";
            EXPECT_GE(entry.number, 8600);
            EXPECT_LE(entry.number, 8799);
            EXPECT_EQ(LoadMessage(english, entry.number), entry.text);
            const std::string zh = LoadMessage(chinese, entry.number);
            EXPECT_FALSE(zh.empty());
            EXPECT_NE(zh, entry.text);
            EXPECT_EQ(Marks(zh), Marks(entry.text));
        }
    }
}

// A fresh form decodes the current image before the rows are imported, so each call works on what
// earlier calls wrote to state.CurrentImage.
ImportOutcome ImportText(AppState& state, const std::string& text) {
    MainFormModel form(state);
    form.DecodeImage();
    return ImportChannelRows(form, ReadChannelCsv(text));
}

// One entry of each kind from a real import or paste: its kind, whether a paste shows it,
// and its English, as the command line has always printed it.
TEST(ImportEntryTest, EachKindFromARealImportOrPasteFormatsAsBefore) {
    AppState state = EditionState("q-ax1");  // 450-470 MHz
    // Puts channels 1 and 2 in use and then sets scan mode 02; the second import reports the scan
    // mode it changed as its last entry.
    ImportText(state, "Location,Frequency\n1,451.0\n2,452.0\n");
    WriteField(state.CurrentImage, fields::ScanMode, "02");
    // Semicolons and decimal commas: the Location 2 row with no values clears channel 2, 455,003
    // is stored as 455.00000, Mid power becomes a note, and the AM row and channel 17 are skipped.
    const ImportOutcome imported = ImportText(state,
                                              "Location;Frequency;Power;Mode;Skip\n"
                                              "1;455,0;High;FM;\n"
                                              "2;;;;\n"
                                              "3;455,003;Mid;FM;S\n"
                                              "4;455,0;High;AM;\n"
                                              "17;455,0;High;FM;\n");
    MainFormModel form(state);
    form.DecodeImage();
    CoreText error;
    const ImportOutcome pasted = PasteChannels(form, CopyChannels(state.CurrentImage, {1, 3}), {5}, &error);
    ASSERT_TRUE(error.Empty());
    const ImportOutcome leftOver = PasteChannels(form, CopyChannels(state.CurrentImage, {1, 3, 4}), {6, 5}, &error);

    const struct {
        ImportEntry entry;
        ImportEntryKind kind;
        bool notable;
        std::string english;
    } cases[] = {
        {imported.report.at(0), ImportEntryKind::Layout, false, "read as semicolon-separated text (decimal comma or point)"},
        {imported.report.at(2), ImportEntryKind::Taken, false, "line 2: channel 1 taken"},
        {imported.report.at(3), ImportEntryKind::Cleared, false, "line 3: channel 2 cleared"},
        {imported.report.at(1), ImportEntryKind::Note, true, "power: 1 row of Mid taken as high"},
        {imported.report.at(4), ImportEntryKind::Taken, true,
         "line 4: channel 3 taken; receive 455.00300 stored as 455.00000; transmit 455.00300 stored as 455.00000"},
        {imported.report.at(5), ImportEntryKind::Skipped, true,
         "line 5: skipped, channel 4 keeps what it had: Mode \"AM\" is neither FM nor NFM"},
        {imported.report.at(6), ImportEntryKind::Skipped, true, "line 6: skipped: channel 17: this radio has channels 1 to 16"},
        {imported.report.at(7), ImportEntryKind::AlsoChanged, true, "also changed: scan mode: carrier-operated -> off"},
        {pasted.report.at(0), ImportEntryKind::Taken, false, "line 2: channel 5 taken"},
        {leftOver.report.at(2), ImportEntryKind::Skipped, true, "line 4: skipped: no selected channel left for it"},
    };
    EXPECT_EQ(imported.report.size(), 8u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(c.entry.kind, c.kind);
        // Plain taken, cleared and layout entries are not notable; a taken entry that carries a
        // rounding note is.
        EXPECT_EQ(c.entry.Notable(), c.notable);
        EXPECT_EQ(FormatEntry(c.entry, EditorEnglish()), c.english);
    }
    EXPECT_EQ(English(ImportSummary(imported)), "3 taken, 2 skipped");
}

// The same entries with the Chinese interface's catalogue: no English word of the report is
// left, only the CSV's own column names and values.
TEST(ImportEntryTest, TheChineseInterfaceShowsTheReportInChinese) {
    AppState state = EditionState("q-ax1");
    state.LanguageOffset = kChineseOffset;
    const ImportOutcome outcome = ImportText(state,
                                             "Location\tFrequency\tPower\tMode\n"
                                             "3\t455.003\tMid\tFM\n"
                                             "4\t455.0\tHigh\tAM\n");
    const MessageLookup chinese = CatalogueLookup(state);
    std::vector<std::string> lines;
    // Each entry is formatted with the Chinese catalogue lookup; only the column name, the CSV
    // values and the separator name stay as the text has them.
    for (const ImportEntry& entry : outcome.report) lines.push_back(FormatEntry(entry, chinese));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "读取方式：TAB 分隔的文本（小数点或小数逗号）",
                         "功率：1 行的 Mid 按高处理",
                         "第 2 行：信道 3 已导入；接收 455.00300 存为 455.00000；发射 455.00300 存为 455.00000",
                         "第 3 行：已跳过，信道 4 保持原有数据：Mode 列的“AM”既不是 FM 也不是 NFM",
                         "另有改动：功率：可任选 -> 全部高功率",
                     }));
    // One row taken and one skipped, in the catalogue's Chinese wording of the summary.
    EXPECT_EQ(FormatText(ImportSummary(outcome), chinese), "导入 1 行，跳过 1 行");
}

// The kinds say what a compare line is about, so an import reports as "also changed"
// every line that is not about the channels themselves.
TEST(DiffEntryTest, KindsSayWhatALineIsAbout) {
    const AppState state = EditionState("q-ax1");
    // The target image changes channel 3, the scan mode and one byte outside both; a second image
    // changes only a byte of the empty channel 7.
    std::string to = state.CurrentImage;
    WriteChannelRecord(to, 3, testing::Record("00003045", "00003045", "FFFF", "FFFF", "DF"));
    WriteField(to, fields::ScanMode, "01");
    WriteField(to, Field{0x03E8, 1}, "5A");
    std::string emptyChanged = state.CurrentImage;
    // Offset 15 is the last byte of channel 7's 16-byte record; a changed byte in a channel not in
    // use is reported as channel bytes, not as a channel value.
    WriteField(emptyChanged, Field{ChannelRecordField(7).address + 15, 1}, "00");
    std::vector<DiffEntry> entries = DescribeImageDifferences(state, state.CurrentImage, to);
    const std::vector<DiffEntry> more = DescribeImageDifferences(state, state.CurrentImage, emptyChanged);
    // Entries of both compares are joined in order so one expectation covers all four kinds.
    entries.insert(entries.end(), more.begin(), more.end());
    std::vector<std::pair<DiffKind, std::string>> seen;
    for (const DiffEntry& entry : entries) seen.emplace_back(entry.kind, English(entry.text));
    EXPECT_EQ(seen, (std::vector<std::pair<DiffKind, std::string>>{
                        {DiffKind::ChannelValue,
                         "channel 3: empty -> receive 453.00000, transmit 453.00000, decode none, encode none, scan off, "
                         "narrow, low power"},
                        {DiffKind::Setting, "scan mode: off -> time-operated"},
                        {DiffKind::Bytes, "test data differ at 03E8"},
                        {DiffKind::ChannelBytes, "channel records differ at 007F"},
                    }));
}

}  // namespace
}  // namespace nvc

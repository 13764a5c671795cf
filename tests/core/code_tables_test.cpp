/*
 * Checks the squelch tone and code tables and both directions of their conversion. QtTones and
 * DqtCodes hold the raw lists that FullCodeList and SignallingList turn into texts a user picks
 * from. ParseListedCode with EncodeToneField stores a text as four field characters, and
 * DecodeToneField with FormatListedCode reads them back; the round-trip test ties the two
 * directions together over every entry. NormalizeCodeText completes or repairs typed text, with or
 * without codes outside the list.
 */
#include "core/editor/code_tables.h"
#include "core/image/tone_field.h"

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nvc {
namespace {

// Label for the no-code entry; the list and text functions take it as an argument, so the lists
// start with it and an unreadable field formats as it.
const std::string kNoCode = "None";

TEST(CodeLists, HoldTonesAndCodesInListOrder) {
    const std::array<int, 38>& tones = QtTones();
    EXPECT_EQ(tones.front(), 670);
    EXPECT_EQ(tones[7], 885);
    EXPECT_EQ(tones.back(), 2503);
    for (size_t i = 1; i < tones.size(); ++i) EXPECT_GT(tones[i], tones[i - 1]) << i;

    const std::array<const char*, 83>& codes = DqtCodes();
    EXPECT_STREQ(codes.front(), "023");
    EXPECT_STREQ(codes.back(), "754");
    for (size_t i = 1; i < codes.size(); ++i) EXPECT_GT(std::string(codes[i]), codes[i - 1]) << i;

    const std::vector<std::string> full = FullCodeList(kNoCode);
    // 205 is the label, the 38 tones and the 83 codes twice, normal then inverted: D023N sits at
    // 39, D754N at 121 and D023I at 122.
    ASSERT_EQ(full.size(), 205u);
    const struct {
        size_t index;
        const char* text;
    } entries[] = {{0, "None"},    {1, "67.0"},    {8, "88.5"},    {12, "100.0"},  {38, "250.3"},
                   {39, "D023N"},  {42, "D031N"},  {121, "D754N"}, {122, "D023I"}, {204, "D754I"}};
    for (const auto& e : entries) EXPECT_EQ(full[e.index], e.text) << e.index;

    const std::vector<std::string> signalling = SignallingList(kNoCode);
    // Only the label, the 38 tones and the first code, D023N.
    ASSERT_EQ(signalling.size(), 40u);
    EXPECT_EQ(signalling[0], kNoCode);
    EXPECT_EQ(signalling[38], "250.3");
    EXPECT_EQ(signalling[39], "D023N");
}

TEST(CodeField, EncodesTonesAndCodesLowByteFirst) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"D754I", "54C7"}, {"254.1", "4125"}, {"67.0", "7006"},  {"88.5", "8508"}, {"250.3", "0325"},
        {"D023N", "2380"}, {"D023I", "23C0"}, {"69.3", "9306"},  {" 69.3", "9306"}, {"100.0", "0010"},
        {"None", "FFFF"},  {"", "FFFF"},      {"  ", "FFFF"},    {"88.5 Hz", "8508"},
        {"D023", "23C0"},  // a last character other than N means inverted
        {"Dxyz", "FFFF"},  // not a code: nothing is stored rather than non-hex text
        {"D7", "FFFF"},
        {"-67", "FFFF"},
    };
    // Tones are stored in tenths as four digits, low byte first: 100.0 is 1000, stored 0010; 67.0
    // is 0670, stored 7006. Text that does not parse stores FFFF.
    for (const auto& c : cases) EXPECT_EQ(EncodeToneField(ParseListedCode(c.text, kNoCode)), c.stored) << '"' << c.text << '"';
}

TEST(CodeField, DecodesStoredCharacters) {
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"FFFF", "None"}, {"2380", "D023N"}, {"23C0", "D023I"}, {"23B0", "D023N"},  // bits 5 and 4 ignored
        {"54C7", "D754I"}, {"9306", "69.3"}, {"0325", "250.3"}, {"7006", "67.0"},
        {"ffff", "None"},  {"FF", "None"},   {"ZZZZ", "None"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatListedCode(DecodeToneField(c.stored), kNoCode), c.text) << c.stored;
    // The image layer knows no label: no code is the empty text there.
    EXPECT_EQ(FormatSquelchCode(DecodeToneField("FFFF")), "");
    EXPECT_EQ(FormatSquelchCode(DecodeToneField("2380")), "D023N");
}

TEST(CodeField, EveryListEntrySurvivesTheRoundTrip) {
    for (const std::string& entry : FullCodeList(kNoCode)) {
        // Every entry must store as exactly four characters and format back unchanged, so no list
        // entry is lost by storing it.
        const std::string stored = EncodeToneField(ParseListedCode(entry, kNoCode));
        ASSERT_EQ(stored.size(), 4u) << entry;
        EXPECT_EQ(FormatListedCode(DecodeToneField(stored), kNoCode), entry) << entry << " stored as " << stored;
    }
}

TEST(NormalizeCodeText, WithoutIllegalCodesPicksAListEntry) {
    const std::vector<std::string> list = FullCodeList(kNoCode);
    const struct {
        const char* typed;
        const char* text;
        int selection;
    } cases[] = {
        {"88", "88.5", 8},      {"xyz", "None", 0},    {"d03", "D031N", 42}, {"1", "100.0", 12},
        {"d023i", "D023I", 122}, {"D754I", "D754I", 204}, {"", "None", 0},    {"69.3", "None", 0},
        {"none", "None", 0},
    };
    for (const auto& c : cases) {
        // Typed text is matched without regard to case against the start of each entry and the
        // first match wins, as d03 picks D031N at 42; text with no match, or 69.3 which is no
        // listed tone, gives the label at 0.
        const NormalizedCode result = NormalizeCodeText(c.typed, list, false, kNoCode);
        EXPECT_EQ(result.text, c.text) << c.typed;
        EXPECT_EQ(result.selection, c.selection) << c.typed;
    }
}

TEST(NormalizeCodeText, WithIllegalCodesRepairsTheText) {
    const std::vector<std::string> list = FullCodeList(kNoCode);
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"d23", "D023N"},   {"D9", "D007N"},      {"D023x", "D023N"}, {"D0I", "D000I"},
        {"d8i", "D007I"},   {"D1234N", "D123N"},  {"D-5", "D005N"},   {"DX", "D000N"},
        {"D", "D000N"},     {"60", "67.0"},       {"300", "254.1"},   {"254.2", "254.1"},
        {"254.1", "254.1"}, {"69.3", " 69.3"},    {"67", " 67.0"},    {"x", "67.0"},
        {"None", "None"},   {"", "None"},         {"123.45", "123.4"},
    };
    for (const auto& c : cases) {
        const NormalizedCode result = NormalizeCodeText(c.typed, list, true, kNoCode);
        EXPECT_EQ(result.text, c.text) << c.typed;
        EXPECT_EQ(result.selection, -1) << c.typed;
    }
}

TEST(CodeField, ReadsNumbersWithTheDecimalPointOfTheProcessLocale) {
    // The locale name is copied because a later setlocale call may overwrite the returned text;
    // the copy restores the locale at the end.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8",
                                 "German_Germany.1252", "de-DE"};
    const char* chosen = nullptr;
    for (const char* name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // With a decimal comma the point ends the number, so 88.5 is read as 88 and stored as 8008.
    EXPECT_EQ(EncodeToneField(ParseSquelchCode("88.5")), "8008");  // reads as 88
    EXPECT_EQ(EncodeToneField(ParseSquelchCode("88,5")), "8508");
    std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
}  // namespace nvc

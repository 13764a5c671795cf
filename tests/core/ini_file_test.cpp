/*
 * Checks the INI reader and writer and the settings layer built on them. ReadProfileString matches
 * section and key names without regard to case, trims values and returns empty for anything
 * missing. WriteProfileString edits a file line by line, keeps every other line, and refuses names
 * or values that would add lines or sections. LoadMessage reads message texts from language.sys in
 * the program folder, keyed by number plus language offset, and rereads the file when its size,
 * modification time or identity changes; ReadSetting and WriteSetting use system.ini there.
 */
#include "core/app/ini_file.h"

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/app/edition.h"
#include "core/app/platform_files.h"
#include "core/app/settings_store.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

class IniFileTest : public testing::ScratchDir {
protected:
    // Reads a.ini in the scratch directory; before a test writes it, reads return empty.
    std::string Read(const std::string& section, const std::string& key) {
        return ReadProfileString(Path("a.ini"), section, key);
    }
};

TEST_F(IniFileTest, NamesMatchWithoutCaseAndValuesAreTrimmed) {
    // CR LF line ends, a comment line and blanks around names and values do not affect lookup.
    WriteBytes("a.ini",
               "; comment line\r\n"
               "[computer]\r\n"
               "  com =  com3  \r\n"
               "[Option]\r\n"
               "allow_illegal_qtdqt=YES\r\n"
               "auto_close_rw_window=yes\r\n");
    EXPECT_EQ(Read("Computer", "COM"), "com3");
    EXPECT_EQ(Read("computer", "com"), "com3");
    EXPECT_EQ(Read("option", "Auto_Close_RW_Window"), "yes");
    // The value keeps its case: an exact comparison with "yes" is the caller's and fails.
    EXPECT_EQ(Read("option", "allow_illegal_qtdqt"), "YES");
    EXPECT_NE(Read("option", "allow_illegal_qtdqt"), "yes");
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty) {
    EXPECT_EQ(Read("computer", "com"), "");
    WriteBytes("a.ini", "[computer]\ncom=com1\n[option]\n");
    EXPECT_EQ(Read("file", "file_path"), "");
    EXPECT_EQ(Read("option", "com"), "");  // a key of another section is not found
    // A key must match in full; a prefix of it is not found.
    EXPECT_EQ(Read("computer", "co"), "");
}

TEST_F(IniFileTest, KeyIsLookedUpOnlyInsideItsSection) {
    WriteBytes("a.ini", "[one]\nkey=1\n[two]\nkey=2\n[three]\n");
    EXPECT_EQ(Read("one", "key"), "1");
    EXPECT_EQ(Read("two", "key"), "2");
    EXPECT_EQ(Read("three", "key"), "");
}

// Values are capped at 511 bytes, so the 600 x are cut there.
TEST_F(IniFileTest, LongValuesAreCutTo511CharactersWithoutSplittingACharacter) {
    WriteBytes("a.ini", "[s]\nplain=" + std::string(600, 'x') + "\nwide=" + std::string(510, 'y') + "\xE4\xB8\xAD\n");
    EXPECT_EQ(Read("s", "plain"), std::string(511, 'x'));
    // The three bytes of the last character would cross the limit: the character is left out.
    EXPECT_EQ(Read("s", "wide"), std::string(510, 'y'));
}

// From these cases, the cut backs up only to a lead byte among the last few bytes whose character
// would run past 511 bytes. Runs of 0x80-0xBF bytes, and a lead byte four bytes back, are cut at
// 511. A two-byte lead at offset 510 or a four-byte lead at offset 508 drops that character.
TEST_F(IniFileTest, ALongValueInAnotherEncodingLosesAtMostThreeBytes) {
    struct Case {
        const char* what;
        std::string value;
        size_t kept;
    };
    const auto pairs = [](const char* pair, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += pair;
        return text;
    };
    const Case cases[] = {
        // Bytes 0x80-0xBF are continuation bytes in UTF-8 but whole characters in a legacy code page.
        {"a run of 0x80-0xBF", std::string(600, '\xA1'), 511},
        {"GB2312 pairs of two such bytes", pairs("\xB0\xA1", 300), 511},
        {"GB2312 pairs that look like UTF-8 leads", pairs("\xC4\xA1", 300), 510},
        {"a lead byte too far back", std::string(507, 'y') + "\xE4" + std::string(20, '\xB0'), 511},
        {"a four-byte character across the limit", std::string(508, 'y') + "\xF0\x9F\x98\x80z", 508},
        {"a two-byte character ending at the limit", std::string(509, 'y') + "\xC3\xA9" + "z", 511},
        {"a two-byte character across the limit", std::string(510, 'y') + "\xC3\xA9", 510},
    };
    // All cases sit in one section as k0, k1 and so on, so one file serves them all.
    std::string file = "[s]\n";
    for (size_t i = 0; i < std::size(cases); ++i) file += "k" + std::to_string(i) + "=" + cases[i].value + "\n";
    WriteBytes("a.ini", file);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Read("s", "k" + std::to_string(i)), cases[i].value.substr(0, cases[i].kept)) << cases[i].what;
}

// The byte-order mark before the first header does not hide that section, and the value's bytes
// come back unchanged.
TEST_F(IniFileTest, Utf8TextAndByteOrderMarkPassThrough) {
    WriteBytes("a.ini", "\xEF\xBB\xBF[language]\n103020=\xE6\x89\x93\xE5\xBC\x80\xE5\xA4\xB1\xE8\xB4\xA5\n");
    EXPECT_EQ(Read("language", "103020"), "\xE6\x89\x93\xE5\xBC\x80\xE5\xA4\xB1\xE8\xB4\xA5");
}

// A missing file is created with LF line ends, and a new section is appended after the last one.
TEST_F(IniFileTest, WriteCreatesTheFileAndTheSection) {
    ASSERT_TRUE(WriteProfileString(Path("a.ini"), "computer", "com", "com2"));
    EXPECT_EQ(Read("Computer", "com"), "com2");
    ASSERT_TRUE(WriteProfileString(Path("a.ini"), "option", "auto_close_rw_window", "no"));
    EXPECT_EQ(ReadBytes("a.ini"), "[computer]\ncom=com2\n[option]\nauto_close_rw_window=no\n");
}

// The header keeps its spelling and the file keeps CR LF, but the replaced line takes the key as
// passed (com, not COM); other = kept keeps its blanks.
TEST_F(IniFileTest, WriteReplacesTheKeyInPlaceAndKeepsEveryOtherLine) {
    const std::string before =
        "; settings\r\n"
        "[Computer]\r\n"
        "COM=com1\r\n"
        "other = kept \r\n"
        "\r\n"
        "[option]\r\n"
        "auto_close_rw_window=yes\r\n";
    WriteBytes("a.ini", before);
    ASSERT_TRUE(WriteProfileString(Path("a.ini"), "computer", "com", "com7"));
    EXPECT_EQ(ReadBytes("a.ini"),
              "; settings\r\n[Computer]\r\ncom=com7\r\nother = kept \r\n\r\n[option]\r\n"
              "auto_close_rw_window=yes\r\n");
    // A new key goes to the end of its section, before the blank line that separates sections.
    ASSERT_TRUE(WriteProfileString(Path("a.ini"), "COMPUTER", "baud", "9600"));
    EXPECT_EQ(ReadBytes("a.ini"),
              "; settings\r\n[Computer]\r\ncom=com7\r\nother = kept \r\nbaud=9600\r\n\r\n[option]\r\n"
              "auto_close_rw_window=yes\r\n");
}

// A last line without a line end gets LF before the new key follows it.
TEST_F(IniFileTest, WriteAddsALineEndToAFileThatLacksOne) {
    WriteBytes("a.ini", "[s]\na=1");
    ASSERT_TRUE(WriteProfileString(Path("a.ini"), "s", "b", "2"));
    EXPECT_EQ(ReadBytes("a.ini"), "[s]\na=1\nb=2\n");
}

// A line break in the value, = in the key, ] in the section or an empty section name is refused,
// and the file is left as it was.
TEST_F(IniFileTest, WriteRefusesTextThatWouldChangeTheFileStructure) {
    WriteBytes("a.ini", "[s]\na=1\n");
    EXPECT_FALSE(WriteProfileString(Path("a.ini"), "s", "a", "2\n[evil]\nx=1"));
    EXPECT_FALSE(WriteProfileString(Path("a.ini"), "s", "a=b", "1"));
    EXPECT_FALSE(WriteProfileString(Path("a.ini"), "s]x", "a", "1"));
    EXPECT_FALSE(WriteProfileString(Path("a.ini"), "", "a", "1"));
    EXPECT_EQ(ReadBytes("a.ini"), "[s]\na=1\n");
}

// The writer does not create a missing folder, so the failure leaves nothing on disk.
TEST_F(IniFileTest, FailedWriteLeavesNoFileBehind) {
    EXPECT_FALSE(WriteProfileString(Path("missing-folder/a.ini"), "s", "a", "1"));
    EXPECT_FALSE(std::filesystem::exists(Path("missing-folder")));
}

// Points ProgramDir at the scratch directory, where language.sys and system.ini are looked up.
class SettingsStoreTest : public testing::ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        state_.ProgramDir = dir_.string();
    }
    AppState state_;
};

// Message 3020 is read under key 203020 with kEnglishOffset and 103020 with kChineseOffset, so
// those offsets are 200000 and 100000 here.
TEST_F(SettingsStoreTest, MessagesAreKeyedByNumberPlusLanguageOffset) {
    WriteBytes("language.sys", "[language]\n103020=\xE5\x86\x99\n203020=Write failed\n");
    state_.LanguageOffset = kEnglishOffset;
    EXPECT_EQ(LoadMessage(state_, 3020), "Write failed");
    state_.LanguageOffset = kChineseOffset;
    EXPECT_EQ(LoadMessage(state_, 3020), "\xE5\x86\x99");
    EXPECT_EQ(LoadMessage(state_, 3021), "");  // missing: empty, not the number
}

// OK and Confirm differ in length, so the size change alone forces the second reread.
TEST_F(SettingsStoreTest, CatalogueIsReadAfreshOnEveryCall) {
    EXPECT_EQ(LoadMessage(state_, 90000), "");  // no catalogue at all
    WriteBytes("language.sys", "[language]\n290000=OK\n");
    EXPECT_EQ(LoadMessage(state_, 90000), "OK");
    WriteBytes("language.sys", "[language]\n290000=Confirm\n");
    EXPECT_EQ(LoadMessage(state_, 90000), "Confirm");
}

TEST_F(SettingsStoreTest, CatalogueIsReadOncePerChangeOfSizeTimeOrIdentity) {
    const auto justNow = std::filesystem::file_time_type::clock::now();
    // The next modification time the file system can tell apart (MinGW's library sets
    // modification times in whole seconds).
    const auto later = kWindowsHost ? std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                                          std::chrono::seconds(2))
                                    : std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                                          std::chrono::milliseconds(1));
    const auto setModified = [this](std::filesystem::file_time_type time) {
        std::filesystem::last_write_time(Path("language.sys"), time);
    };
    WriteBytes("language.sys", "[language]\n290000=OK\n");
    setModified(justNow);
    EXPECT_EQ(LoadMessage(state_, 90000), "OK");

    // Rewritten in place with the same size and modification time: the file is not read
    // again, however young it is.
    WriteBytes("language.sys", "[language]\n290000=NO\n");
    setModified(justNow);
    EXPECT_EQ(LoadMessage(state_, 90000), "OK");
    // A new modification time, a new size, or another file under the same name is read.
    setModified(justNow + later);
    EXPECT_EQ(LoadMessage(state_, 90000), "NO");
    // Yes is one byte longer than NO and the time is set to the same value as before, so only the
    // size differs.
    WriteBytes("language.sys", "[language]\n290000=Yes\n");
    setModified(justNow + later);
    EXPECT_EQ(LoadMessage(state_, 90000), "Yes");
    // Abc has the length of Yes and gets the same time, so after the rename only the file's
    // identity differs.
    WriteBytes("replacement", "[language]\n290000=Abc\n");
    std::filesystem::last_write_time(Path("replacement"), justNow + later);
    std::filesystem::rename(Path("replacement"), Path("language.sys"));
    EXPECT_EQ(LoadMessage(state_, 90000), "Abc");
}

// ProgramFile joins the program folder and the name; the new file keeps the section spelled as
// written, with LF line ends.
TEST_F(SettingsStoreTest, SettingsLiveInSystemIniOfTheProgramFolder) {
    EXPECT_EQ(PathFromUtf8(ProgramFile(state_, "system.ini")), PathFromUtf8(Path("system.ini")));
    ASSERT_TRUE(WriteSetting(state_, "Computer", "com", "com4"));
    EXPECT_EQ(ReadSetting(state_, "computer", "COM"), "com4");
    EXPECT_EQ(ReadBytes("system.ini"), "[Computer]\ncom=com4\n");
    // Another folder has its own settings.
    AppState elsewhere;
    // A folder without a system.ini of its own reads empty.
    elsewhere.ProgramDir = Path("elsewhere");
    EXPECT_EQ(ReadSetting(elsewhere, "computer", "com"), "");
}

// Lookup is case-sensitive and the empty key matches nothing. nvc18's owner and model lines are
// empty strings, which EXPECT_STREQ compares as text.
TEST(Editions, SixEditionsFoundByExactKey) {
    size_t count = 0;
    const Edition* all = Editions(&count);
    ASSERT_EQ(count, 6u);
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(FindEdition(all[i].key), &all[i]);
    EXPECT_EQ(FindEdition("NVC446"), nullptr);
    EXPECT_EQ(FindEdition(""), nullptr);
    const Edition* built = FindEdition("nvc446");
    ASSERT_NE(built, nullptr);
    EXPECT_STREQ(built->modelLine, "For: LM-20(K2)/LM-46");
    EXPECT_STREQ(built->releaseLine, "Release: 08/01/2005");
    const Edition* norvista = FindEdition("norvista");
    ASSERT_NE(norvista, nullptr);
    EXPECT_STREQ(norvista->titleName, "HLX11");
    EXPECT_STREQ(norvista->productName, "NorVista");
    EXPECT_STREQ(FindEdition("nvc18")->ownerLine, "");
    EXPECT_STREQ(FindEdition("nvc18")->modelLine, "");
}

}  // namespace
}  // namespace nvc

// The copy of the radio kept before a write: its name, its folder, and that it never
// replaces an earlier copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/image/hex_codec.h"
#include "core/link/link_messages.h"
#include "core/link/radio_backup.h"
#include "core/link/transfer_report.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

// Renders a CoreText with the English link texts, so error results can be printed on failure and
// matched by prefix.
std::string English(const CoreText& text) { return FormatText(text, EnglishLookup({kLinkTexts})); }

TEST(RadioBackupTest, NameIsBandDateAndTime) {
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields give 20261213 and 101500 in the
    // name.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 13;
    time.tm_hour = 10;
    time.tm_min = 15;
    time.tm_sec = 0;
    // Named after the band as the user knows it, in characters every file system takes.
    EXPECT_EQ(BackupFileName("UHF:450-470MHz", time), "UHF-450-470MHz-20261213-101500.dat");
    EXPECT_EQ(BackupFileName("UHF:446MHz", time), "UHF-446MHz-20261213-101500.dat");
    // A space becomes a hyphen too.
    EXPECT_EQ(BackupFileName("Custom Band", time), "Custom-Band-20261213-101500.dat");
    // An empty label gives "unknown".
    EXPECT_EQ(BackupFileName("", time), "unknown-20261213-101500.dat");
    AppState state;
    state.ProgramDir = "/opt/nvc";
    // Backups go to a "backups" folder inside the program directory.
    EXPECT_EQ(DefaultBackupFolder(state), "/opt/nvc/backups");
}

TEST(TransferReportTest, NamesTheRadiosBandByItsLabel) {
    AppState state;
    // No catalogue can be found under this folder, and the summaries below come out in English.
    state.ProgramDir = "/nonexistent/nvc";
    state.EditionKey = "nvc446";
    TransferResult result;
    result.seconds = 5.3;
    result.radioBandKey = "custom";
    // Under edition nvc446 the key "custom" is labelled UHF:446MHz, and the time shows one
    // decimal.
    EXPECT_EQ(TransferSummary(state, kMsgDoneRead, result), "read: band UHF:446MHz, 5.3 s");
    result.radioBandKey = "450";
    EXPECT_EQ(TransferSummary(state, kMsgDoneWritten, result), "written: band UHF:450-470MHz, 5.3 s");
    result.radioBandKey.clear();
    // An empty band key reports "unknown band" in place of a label.
    EXPECT_EQ(TransferSummary(state, kMsgDoneRead, result), "read: unknown band, 5.3 s");
}

// With the catalogue of the Chinese interface the line is Chinese; the band label stays.
TEST(TransferReportTest, TheChineseInterfaceReportsInChinese) {
    AppState state;
    // NVC_SOURCE_DIR is joined by literal concatenation, so the state points at the res folder of
    // the source tree, where the Chinese catalogue is read.
    state.ProgramDir = NVC_SOURCE_DIR "/res";
    state.EditionKey = "nvc446";
    state.LanguageOffset = kChineseOffset;
    WriteResult result;
    result.status = TransferStatus::Completed;
    result.seconds = 5.3;
    result.radioBandKey = "custom";
    result.verified = true;
    EXPECT_EQ(TransferSummary(state, kMsgDoneRead, result), "已读取：频段 UHF:446MHz，5.3 秒");
    // A completed write with verified set reports written and verified, with the band.
    EXPECT_EQ(WriteOutcome(state, result), "已写入并校验：频段 UHF:446MHz，5.3 秒");
    result.status = TransferStatus::Refused;
    // A refused write reports only that nothing was written, with no band or time.
    EXPECT_EQ(WriteOutcome(state, result), "未写入");
}

class RadioBackupFileTest : public testing::ScratchDir {};

TEST_F(RadioBackupFileTest, BackupsAreSavedInANewFolderAndNeverReplaced) {
    // The nested folder does not exist yet; the save must create both levels.
    const std::string folder = Path("backups/nested");
    const std::string first = RepeatText("11", 2048);
    const std::string second = RepeatText("22", 2048);
    // Two saves with the same band can fall in the same second; the second must get a different
    // name rather than replace the first.
    const BackupResult a = SaveBackup(folder, "UHF:400-420MHz", first);
    const BackupResult b = SaveBackup(folder, "UHF:400-420MHz", second);
    ASSERT_TRUE(a.path) << English(a.error);
    ASSERT_TRUE(b.path) << English(b.error);
    EXPECT_NE(*a.path, *b.path);
    // The optional "-N" before ".dat" accepts the suffix that separates same-second names.
    const std::regex name(R"(UHF-400-420MHz-\d{8}-\d{6}(-\d+)?\.dat)");
    for (const std::string& path : {*a.path, *b.path}) {
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(folder));
        EXPECT_TRUE(std::regex_match(std::filesystem::path(path).filename().string(), name)) << path;
    }
    // Reading both files back shows the first copy kept its content after the second save.
    EXPECT_EQ(ReadBytes("backups/nested/" + std::filesystem::path(*a.path).filename().string()), first);
    EXPECT_EQ(ReadBytes("backups/nested/" + std::filesystem::path(*b.path).filename().string()), second);
}

TEST_F(RadioBackupFileTest, AFolderThatCannotBeCreatedIsReported) {
    // A plain file named "taken" stops the backups folder from being created under it.
    WriteBytes("taken", "a file, not a folder");
    const BackupResult result = SaveBackup(Path("taken/backups"), "UHF:450-470MHz", RepeatText("11", 2048));
    EXPECT_FALSE(result.path);
    // rfind at position 0 checks that the English error starts with the folder message.
    EXPECT_EQ(English(result.error).rfind("cannot create the folder " + Path("taken/backups") + ": ", 0), 0u)
        << English(result.error);
}

}  // namespace
}  // namespace nvc

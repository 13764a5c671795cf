/*
 * Tests loading and saving parameter files inside a scratch folder from the ScratchDir fixture. A
 * file that starts with the ten identifier bytes is read as 12-byte write records and applied to
 * the default image built from the fixture's AppState. Any other file is taken as text without
 * checks. Each load returns a LoadResult with an ok flag, the image, catalogue message numbers and
 * an open-file flag. The save tests check that SaveParameterFile replaces the file in one step,
 * keeps links, permissions and UTF-8 names, refuses read-only files and leaves the old file whole
 * when it fails.
 */
#include "core/alignment/default_image.h"
#include "core/alignment/parameter_load.h"
#include "core/image/parameter_file.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "core/app/ini_file.h"
#include "core/app/platform_files.h"
#include "core/app/replace_file.h"
#include "core/app/settings_store.h"
#include "core/image/load_failure.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "scratch_dir.h"

namespace nvc {
using namespace std::string_literals;
namespace {

// The ten identifier bytes of a record file.
const std::string kIdentifier = "DivazAviro";

// A write record: 'W', address high and low, length 8, eight data bytes.
std::string Record(int address, const std::string& data8) {
    // Splits the address into its high and low byte, e.g. 0x03E8 gives 0x03 then 0xE8, so each
    // record is 4 header bytes plus 8 data bytes, 12 in all.
    std::string record = {'W', char(address >> 8), char(address & 0xFF), 8};
    return record + data8;
}

const std::string kData1 = "\x11\x22\x33\x44\x55\x66\x77\x88";
const std::string kData2 = "\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8";

// The fixture's Path, ReadBytes, WriteBytes and dir_ all refer to the scratch folder.
class ParameterFileTest : public testing::ScratchDir {
protected:
    std::string DefaultImage() const {
        std::string image;
        // The record tests compare against this image with only the written fields changed.
        BuildDefaultImage(state_, image);
        return image;
    }
    LoadResult Load(const std::string& name) const { return LoadParameterFile(state_, Path(name)); }

    // The same default state feeds DefaultImage, Load and SaveFailureLines, so the expected and
    // loaded images come from one source.
    AppState state_;
};

TEST_F(ParameterFileTest, SavedImageLoadsBackUnchanged) {
    // The return value is the number of bytes written, here the six characters stored as they
    // stand.
    EXPECT_EQ(SaveParameterFile(Path("a.dat"), "0102FF"), 6);
    EXPECT_EQ(ReadBytes("a.dat"), "0102FF");
    const LoadResult loaded = Load("a.dat");
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.image, "0102FF");
    EXPECT_TRUE(loaded.messages.empty());
    EXPECT_FALSE(loaded.openFileError);

    const std::string full = DefaultImage();
    ASSERT_EQ(full.size(), size_t(kImageChars));
    EXPECT_EQ(SaveParameterFile(Path("full.dat"), full), kImageChars);
    // Writing kImageChars bytes gives a file of 2 * kMemoryBytes, so the image holds two
    // characters per memory byte.
    EXPECT_EQ(std::filesystem::file_size(Path("full.dat")), size_t(2 * kMemoryBytes));
    EXPECT_EQ(Load("full.dat").image, full);
}

TEST_F(ParameterFileTest, EmptyFileLoadsAsAnEmptyImageWithoutMessage) {
    WriteBytes("empty.dat", "");
    const LoadResult loaded = Load("empty.dat");
    // An empty file still counts as a successful load, not a failed one.
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.image, "");
    EXPECT_TRUE(loaded.messages.empty());
}

TEST_F(ParameterFileTest, ParameterFileContentIsNotChecked) {
    // A character that is not a hex digit still comes back unchanged, because a non-record file is
    // never checked.
    WriteBytes("odd.dat", "12x");
    EXPECT_EQ(Load("odd.dat").image, "12x");
}

TEST_F(ParameterFileTest, FileThatCannotBeOpenedGivesMessage2011) {
    // A folder named like the file fails to open just as a missing file does.
    std::filesystem::create_directory(Path("folder.dat"));
    for (const char* name : {"missing.dat", "folder.dat"}) {
        const LoadResult loaded = Load(name);
        EXPECT_FALSE(loaded.ok) << name;
        EXPECT_EQ(loaded.messages, std::vector<int>{kMsgFileCannotBeOpened}) << name;
        // Both failures give only message kMsgFileCannotBeOpened and leave openFileError unset.
        EXPECT_FALSE(loaded.openFileError) << name;
    }
    EXPECT_FALSE(ReadFileAsHex(Path("missing.dat")).ok);
    EXPECT_FALSE(ReadFileAsText(Path("missing.dat")).ok);
}

TEST_F(ParameterFileTest, HexReadingAcrossTheChunkBoundary) {
    // The sizes fall one below, on and one past 4096 bytes, and 8193 passes two such boundaries.
    for (size_t size : {4095u, 4096u, 4097u, 8193u}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 % 256);
        WriteBytes("bin", bytes);
        const HexFileContent content = ReadFileAsHex(Path("bin"));
        ASSERT_TRUE(content.ok);
        EXPECT_EQ(content.byteCount, int64_t(size));
        EXPECT_EQ(content.hex, BytesToHex(reinterpret_cast<const uint8_t*>(bytes.data()), size)) << size;
    }
    // The edge byte values show that every byte becomes two uppercase hex digits with a leading
    // zero kept.
    WriteBytes("bin", "\x00\x7F\x80\xFF"s);
    EXPECT_EQ(ReadFileAsHex(Path("bin")).hex, "007F80FF");
}

TEST_F(ParameterFileTest, TextReadingEndsABlockAtAZeroByte) {
    // The s suffix makes a string that keeps the zero byte; reading stops there, so only "0102" is
    // returned.
    WriteBytes("z.dat", "0102\0" "FFFF"s);
    EXPECT_EQ(ReadFileAsText(Path("z.dat")).text, "0102");
    // A file longer than one block keeps every block.
    const std::string big(0x4FFFD + 10, 'A');
    WriteBytes("big.dat", big);
    EXPECT_EQ(ReadFileAsText(Path("big.dat")).text, big);
}

TEST_F(ParameterFileTest, RecordFilePlacesEachRecordOnTheDefaultImage) {
    // Two records at 0x0010 and 0x03E8 must each land on the default image without touching the
    // other fields.
    WriteBytes("r.dat", kIdentifier + Record(0x0010, kData1) + Record(0x03E8, kData2));
    const LoadResult loaded = Load("r.dat");
    ASSERT_TRUE(loaded.ok);
    std::string expected = DefaultImage();
    // Character offset is twice the address and the field is 16 characters, one hex pair per data
    // byte.
    expected = ReplaceField(expected, 2 * 0x0010, 16, "1122334455667788");
    expected = ReplaceField(expected, 2 * 0x03E8, 16, "A1A2A3A4A5A6A7A8");
    EXPECT_EQ(loaded.image, expected);
    EXPECT_TRUE(loaded.messages.empty());
}

TEST_F(ParameterFileTest, IdentifierAloneGivesTheDefaultImage) {
    WriteBytes("r.dat", kIdentifier);
    EXPECT_EQ(Load("r.dat").image, DefaultImage());
}

TEST_F(ParameterFileTest, RecordNotStartingWithWRejectsTheFile) {
    std::string second = Record(0x0018, kData2);
    // Changing the type byte of the second record makes the whole file invalid, so the valid first
    // record is lost too and the image is empty.
    second[0] = 'R';
    WriteBytes("r.dat", kIdentifier + Record(0x0010, kData1) + second);
    const LoadResult loaded = Load("r.dat");
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.messages, std::vector<int>{kMsgInvalidRecordFile});
    EXPECT_EQ(loaded.image, "");
}

TEST_F(ParameterFileTest, IdentifierFollowedByTextIsStillARecordFile) {
    // After the identifier, text is still parsed as records, and its first byte is not 'W'.
    WriteBytes("r.dat", kIdentifier + "0102FF0102FF0102FF0102FF");
    const LoadResult loaded = Load("r.dat");
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.messages, std::vector<int>{kMsgInvalidRecordFile});
}

TEST_F(ParameterFileTest, FullRecordFor0258EndsTheConversion) {
    // The record at 0x0258 stops the conversion: neither it nor the 0x0020 record after it reaches
    // the image.
    WriteBytes("r.dat", kIdentifier + Record(0x0010, kData1) + Record(0x0258, kData2) + Record(0x0020, kData2));
    const LoadResult loaded = Load("r.dat");
    ASSERT_TRUE(loaded.ok);
    const std::string expected = ReplaceField(DefaultImage(), 2 * 0x0010, 16, "1122334455667788");
    EXPECT_EQ(loaded.image, expected);
}

TEST_F(ParameterFileTest, RecordFor03C0IsFollowedByOneSkippedByte) {
    // The byte after the 0x03C0 record is skipped; it is not 'W', so it would make the file
    // invalid if it were read as a record start.
    WriteBytes("r.dat", kIdentifier + Record(0x03C0, kData1) + "\x5A" + Record(0x0010, kData2));
    const LoadResult loaded = Load("r.dat");
    ASSERT_TRUE(loaded.ok);
    std::string expected = ReplaceField(DefaultImage(), 2 * 0x03C0, 16, "1122334455667788");
    expected = ReplaceField(expected, 2 * 0x0010, 16, "A1A2A3A4A5A6A7A8");
    EXPECT_EQ(loaded.image, expected);
}

TEST_F(ParameterFileTest, TruncatedLastRecordIsNotApplied) {
    const std::string whole = kIdentifier + Record(0x0010, kData1);
    // Each cut from 1 to 11 bytes leaves a partial record, which is dropped, while the load still
    // succeeds with a full-size image.
    for (size_t cut = 1; cut < 12; ++cut) {
        WriteBytes("r.dat", whole + Record(0x0020, kData2).substr(0, cut));
        const LoadResult loaded = Load("r.dat");
        ASSERT_TRUE(loaded.ok) << cut;
        EXPECT_EQ(loaded.image.size(), size_t(kImageChars)) << cut;
        EXPECT_EQ(loaded.image, ReplaceField(DefaultImage(), 2 * 0x0010, 16, "1122334455667788")) << cut;
    }
}

TEST_F(ParameterFileTest, RecordOutsideTheMemoryIsSkipped) {
    // The records at 0x03FC and 0xFFF0 are dropped without failing the load, and the record after
    // them is still applied.
    WriteBytes("r.dat", kIdentifier + Record(0x03FC, kData1) + Record(0xFFF0, kData1) + Record(0x0010, kData2));
    const LoadResult loaded = Load("r.dat");
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.image, ReplaceField(DefaultImage(), 2 * 0x0010, 16, "A1A2A3A4A5A6A7A8"));
}

// Counts every entry, folders included, so leftover temporary files would show up.
size_t FilesIn(const std::filesystem::path& dir) {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

TEST_F(ParameterFileTest, SaveReplacesTheFileInOneStep) {
    WriteBytes("a.dat", "OLD");
    // The stream is opened before the save so the test can check what happens to a file that is
    // still held open.
    std::ifstream reader(PathFromUtf8(Path("a.dat")), std::ios::binary);  // opened before the save
    if (kWindowsHost) {
        // Windows replaces no file that another program holds open: the save waits a
        // moment, then fails and leaves the old file whole; once it is let go, it succeeds.
        EXPECT_EQ(SaveParameterFile(Path("a.dat"), "0102FF"), -1);
        EXPECT_EQ(ReadBytes("a.dat"), "OLD");
        reader.close();
        ASSERT_EQ(SaveParameterFile(Path("a.dat"), "0102FF"), 6);
    } else {
        // An unusual mode such as 0640 shows whether the replacement file keeps the old file's
        // permissions.
        std::filesystem::permissions(Path("a.dat"), std::filesystem::perms(0640));
        ASSERT_EQ(SaveParameterFile(Path("a.dat"), "0102FF"), 6);
        // The old file was replaced by a new one, not rewritten in place: the reader still sees it.
        std::string seen;
        // The old stream still reads "OLD", so the file was replaced, not rewritten in place.
        reader >> seen;
        EXPECT_EQ(seen, "OLD");
        EXPECT_EQ(std::filesystem::status(Path("a.dat")).permissions(), std::filesystem::perms(0640));
    }
    EXPECT_EQ(ReadBytes("a.dat"), "0102FF");
    // Nothing else is left in the folder.
    EXPECT_EQ(FilesIn(dir_), 1u);
}

// A virus scanner or a backup tool holds a file for a moment; the save waits for it.
TEST_F(ParameterFileTest, SaveOutlastsAReaderThatSoonLetsGo) {
    WriteBytes("a.dat", "OLD");
    // The stream is kept in a unique_ptr so the other thread can close it by resetting the
    // pointer.
    auto reader = std::make_unique<std::ifstream>(PathFromUtf8(Path("a.dat")), std::ios::binary);
    std::thread letGo([&reader] {
        // The save must keep retrying for longer than this 150 ms hold to succeed where an open
        // file blocks replacement.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        reader.reset();
    });
    const int64_t written = SaveParameterFile(Path("a.dat"), "0102FF");
    // The thread is joined before the checks so the stream is closed by then.
    letGo.join();
    EXPECT_EQ(written, 6);
    EXPECT_EQ(ReadBytes("a.dat"), "0102FF");
}

// File names come as UTF-8 from the desktop; line ends are written as they stand.
TEST_F(ParameterFileTest, SaveKeepsTheNameAndEveryByte) {
    const std::string name = "\xE9\xA2\x91\xE9\x81\x93 K\xC3\xBChlwagen.dat";  // 频道 Kühlwagen.dat
    const std::string text = "01\n02\r\n03";
    ASSERT_EQ(SaveParameterFile(Path(name), text), int64_t(text.size()));
    ASSERT_EQ(FilesIn(dir_), 1u);
    // The name read back from the folder, turned into UTF-8 again, must equal the name that was
    // given.
    EXPECT_EQ(Utf8FromPath(std::filesystem::directory_iterator(dir_)->path().filename()), name);
    EXPECT_EQ(ReadBytes(name), text);
    const LoadResult loaded = Load(name);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.image, text);
    ASSERT_EQ(SaveParameterFile(Path(name), "AB"), 2);  // over the existing file
    EXPECT_EQ(ReadBytes(name), "AB");
}

TEST_F(ParameterFileTest, SaveThroughALinkKeepsTheLink) {
    WriteBytes("target.dat", "OLD");
    std::error_code error;
    // The error_code overload reports failure without throwing, so the test can skip where links
    // cannot be made.
    std::filesystem::create_symlink(PathFromUtf8(Path("target.dat")), PathFromUtf8(Path("link.dat")), error);
    if (error) {
        // Windows lets only privileged users make links; elsewhere this is a fault.
        ASSERT_TRUE(kWindowsHost) << error.message();
        GTEST_SKIP() << "no privilege to make a symbolic link: " << error.message();
    }
    ASSERT_EQ(SaveParameterFile(Path("link.dat"), "AB"), 2);
    // The link stays a link and the new content reaches its target.
    EXPECT_TRUE(std::filesystem::is_symlink(PathFromUtf8(Path("link.dat"))));
    EXPECT_EQ(ReadBytes("target.dat"), "AB");
}

// A file marked read-only (also through a link), or one this user may not write, is left as it
// is: nothing is replaced, nothing is left beside it, and the reason names the file.
TEST_F(ParameterFileTest, AReadOnlyFileIsNeverReplaced) {
    namespace fs = std::filesystem;
    // Only read bits are set, so neither the owner nor anyone else may write.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    WriteBytes("ro.dat", "OLD");
    fs::permissions(PathFromUtf8(Path("ro.dat")), readOnly);
    EXPECT_TRUE(IsReadOnlyFile(Path("ro.dat")));
    EXPECT_EQ(SaveParameterFile(Path("ro.dat"), "0102FF"), -1);
    std::error_code error;
    // A link to the read-only file must be refused in the same way, and the link itself left in
    // place.
    fs::create_symlink(PathFromUtf8(Path("ro.dat")), PathFromUtf8(Path("link.dat")), error);
    if (!error) {
        EXPECT_EQ(SaveParameterFile(Path("link.dat"), "0102FF"), -1);
        EXPECT_TRUE(fs::is_symlink(PathFromUtf8(Path("link.dat"))));
        fs::remove(PathFromUtf8(Path("link.dat")));
    }
    // For a read-only file the catalogue message is followed by a line that names the file.
    EXPECT_EQ(SaveFailureLines(state_, Path("ro.dat")),
              (std::vector<std::string>{LoadMessage(state_, kMsgFileCannotBeSaved),
                                        Path("ro.dat") + " is read-only and was left unchanged. Save under another "
                                                         "name, or make it writable first."}));
    // Settings kept in a read-only file stay as they are too.
    WriteBytes("ro.ini", "[computer]\r\ncom=com1\r\n");
    fs::permissions(PathFromUtf8(Path("ro.ini")), readOnly);
    // The settings writer returns false and leaves the file as it was.
    EXPECT_FALSE(WriteProfileString(Path("ro.ini"), "computer", "com", "com2"));
    // Owner write is added back so the folder can be cleaned and the later save can succeed.
    fs::permissions(PathFromUtf8(Path("ro.dat")), fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(PathFromUtf8(Path("ro.ini")), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes("ro.dat"), "OLD");
    EXPECT_EQ(ReadBytes("ro.ini"), "[computer]\r\ncom=com1\r\n");
    // Only ro.dat and ro.ini remain, so no refused write left a temporary file.
    EXPECT_EQ(FilesIn(dir_), 2u);
    // Writable again, it is saved as ever; a file of no one's is not read-only.
    EXPECT_FALSE(IsReadOnlyFile(Path("ro.dat")));
    // A file that does not exist is not reported as read-only.
    EXPECT_FALSE(IsReadOnlyFile(Path("none.dat")));
    EXPECT_EQ(SaveParameterFile(Path("ro.dat"), "0102FF"), 6);
    // Once writable, the failure text is the catalogue message alone.
    EXPECT_EQ(SaveFailureLines(state_, Path("ro.dat")),
              std::vector<std::string>{LoadMessage(state_, kMsgFileCannotBeSaved)});
}

TEST_F(ParameterFileTest, FailedSaveKeepsTheOldFile) {
    WriteBytes("a.dat", "OLD");
    // A missing folder in the path makes the save fail.
    EXPECT_EQ(SaveParameterFile(Path("no-such-folder/a.dat"), "0102FF"), -1);
    // A folder in the file's place cannot be replaced.
    std::filesystem::create_directory(PathFromUtf8(Path("folder.dat")));
    EXPECT_EQ(SaveParameterFile(Path("folder.dat"), "0102FF"), -1);
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(Path("folder.dat"))));
#ifndef _WIN32
    // A file size limit makes the write fail half way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored, so going over the limit makes the write fail instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int64_t result = SaveParameterFile(Path("a.dat"), std::string(kImageChars, 'A'));
    // The limit and the signal handler are put back right away, before any check can stop the
    // test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
#endif
    EXPECT_EQ(ReadBytes("a.dat"), "OLD");
    // Only a.dat and the folder remain after all three failed saves.
    EXPECT_EQ(FilesIn(dir_), 2u);
}

}  // namespace
}  // namespace nvc

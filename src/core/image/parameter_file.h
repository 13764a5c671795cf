#pragma once
// Parameter files (the image text as it stands, extension "dat") and the read-only record
// files (a write transfer's 'W' frames after a ten-byte identifier). Failures are returned
// with the message numbers the window shows; nothing here shows or prints anything.
#include <cstdint>
#include <string>
#include <vector>

namespace nvc {

// Hex form of the ASCII identifier "DivazAviro" that starts a record file.
inline constexpr const char* kRecordFileIdentifierHex = "446976617A417669726F";
inline constexpr const char* kParameterFileExtension = "dat";
// Fixed text shown before message 2011 when the file cannot be read as text.
inline constexpr const char* kOpenFileErrorText = "Open File Error!";

inline constexpr int kMsgFileCannotBeOpened = 2011;
inline constexpr int kMsgFileFilter = 2013;
inline constexpr int kMsgFileCannotBeSaved = 2014;
inline constexpr int kMsgInvalidRecordFile = 2015;

struct HexFileContent {
    bool ok = false;  // false: the file cannot be opened
    std::string hex;  // "%02X" of every byte
    int64_t byteCount = 0;
};
// The file's bytes as upper-case hex text, read in chunks of 4096 bytes.
HexFileContent ReadFileAsHex(const std::string& path);

struct TextFileContent {
    bool ok = false;  // false: the file cannot be opened ("Open File Error!")
    std::string text;
};
// The file's bytes as text, in blocks of up to 327677 bytes; a zero byte ends its block's text.
TextFileContent ReadFileAsText(const std::string& path);

// The image rebuilt from the records of a record file's hex text, starting from
// `baseImage` (the edition's default image); empty when a record does not begin with 'W'.
std::string ConvertRecordFile(const std::string& baseImage, const std::string& hexText);

struct LoadResult {
    bool ok = false;
    std::string image;
    // Shown in this order when loading fails: kOpenFileErrorText first when set, then the messages.
    bool openFileError = false;
    std::vector<int> messages;
};
// A parameter file as it stands, or a record file converted onto `baseImage`.
LoadResult ReadParameterFile(const std::string& path, const std::string& baseImage);

// Writes the image text to a temporary file beside the target, flushes it to disk and renames
// it over the target. Returns the number of characters written, or -1 (message 2014) when
// the file cannot be written; the old file then stays as it was.
int64_t SaveParameterFile(const std::string& path, const std::string& image);

}  // namespace nvc

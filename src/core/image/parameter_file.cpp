#include "core/image/parameter_file.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "core/app/platform_files.h"
#include "core/app/replace_file.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

constexpr size_t kHexChunkBytes = 4096;
constexpr size_t kTextBlockBytes = 0x4FFFD;

// Record layout in characters: 'W', address, length byte, eight data bytes.
constexpr size_t kRecordChars = 24;
constexpr size_t kAddressAt = 2, kAddressChars = 4, kDataAt = 8, kDataChars = 16;
// The record at 03C0 carries one byte more than the others.
constexpr const char* kLongRecordAddress = "03C0";
constexpr size_t kLongRecordExtraChars = 2;
// A complete record for 0258 ends the conversion.
constexpr const char* kStopAddress = "0258";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens for binary reading; a folder or device counts as a file that cannot be opened.
FilePtr OpenRegularFile(const std::string& path) {
    const std::filesystem::path file = PathFromUtf8(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    return FilePtr(OpenFile(file, "rb"));
}

// True when eight bytes at this address lie inside the radio memory.
bool IsRecordAddress(const std::string& addressText) {
    if (addressText.size() != kAddressChars || !IsHexText(addressText)) return false;
    return HexToInt(addressText) + static_cast<int>(kDataChars / 2) <= kMemoryBytes;
}

}  // namespace

HexFileContent ReadFileAsHex(const std::string& path) {
    HexFileContent content;
    FilePtr file = OpenRegularFile(path);
    if (!file) return content;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return content;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return content;

    content.hex.reserve(static_cast<size_t>(size) * 2);
    uint8_t chunk[kHexChunkBytes];
    size_t remaining = static_cast<size_t>(size);
    while (remaining > 0) {
        const size_t wanted = remaining < kHexChunkBytes ? remaining : kHexChunkBytes;
        const size_t got = std::fread(chunk, 1, wanted, file.get());
        content.hex += BytesToHex(chunk, got);
        content.byteCount += static_cast<int64_t>(got);
        if (got < wanted) break;  // the file shrank while being read
        remaining -= got;
    }
    content.ok = true;
    return content;
}

TextFileContent ReadFileAsText(const std::string& path) {
    TextFileContent content;
    FilePtr file = OpenRegularFile(path);
    if (!file) return content;
    std::string block(kTextBlockBytes, '\0');
    for (;;) {
        const size_t got = std::fread(block.data(), 1, kTextBlockBytes, file.get());
        if (got == 0) break;
        // Each block is taken as a zero-terminated text.
        const size_t zero = block.find('\0');
        content.text.append(block, 0, zero < got ? zero : got);
        if (got < kTextBlockBytes) break;
    }
    content.ok = true;
    return content;
}

std::string ConvertRecordFile(const std::string& baseImage, const std::string& hexText) {
    std::string image = baseImage;
    const size_t length = hexText.size();
    size_t position = std::string(kRecordFileIdentifierHex).size();
    while (position < length) {
        const std::string record = hexText.substr(position, kRecordChars);
        if (record.compare(0, 2, "57") != 0) return {};
        const std::string address = record.substr(kAddressAt, kAddressChars);
        const std::string data = record.size() > kDataAt ? record.substr(kDataAt, kDataChars) : std::string();
        if (address == kStopAddress && data.size() != kDataChars / 2) return image;
        // A truncated last record would shift every later field; it is not applied.
        if (data.size() < kDataChars) return image;
        if (address == kLongRecordAddress) position += kLongRecordExtraChars;
        // A record outside the memory would lengthen the image; it is skipped.
        if (IsRecordAddress(address)) WriteField(image, address, kDataChars / 2, data);
        position += kRecordChars;
    }
    return image;
}

LoadResult ReadParameterFile(const std::string& path, const std::string& baseImage) {
    LoadResult result;
    const HexFileContent hex = ReadFileAsHex(path);
    if (!hex.ok) {
        result.messages = {kMsgFileCannotBeOpened};
        return result;
    }
    if (hex.hex.compare(0, std::string(kRecordFileIdentifierHex).size(), kRecordFileIdentifierHex) == 0) {
        result.image = ConvertRecordFile(baseImage, hex.hex);
        if (result.image.empty()) {
            result.messages = {kMsgInvalidRecordFile};
            return result;
        }
        result.ok = true;
        return result;
    }
    const TextFileContent text = ReadFileAsText(path);
    if (!text.ok) {
        result.openFileError = true;
        result.messages = {kMsgFileCannotBeOpened};
        return result;
    }
    result.image = text.text;
    result.ok = true;
    return result;
}

int64_t SaveParameterFile(const std::string& path, const std::string& image) {
    if (!WriteFileReplacing(path, image)) return -1;
    return static_cast<int64_t>(image.size());
}

}  // namespace nvc

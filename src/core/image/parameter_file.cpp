#include "core/image/parameter_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    FilePtr file(std::fopen(path.c_str(), "rb"));
    struct stat info {};
    if (file && (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))) file.reset();
    return file;
}

// True when eight bytes at this address lie inside the radio memory.
bool IsRecordAddress(const std::string& addressText) {
    if (addressText.size() != kAddressChars || !IsHexText(addressText)) return false;
    return HexToInt(addressText) + static_cast<int>(kDataChars / 2) <= kMemoryBytes;
}

// The target itself when the path names a link, so that saving keeps the link.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return path;
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// Creates a new file beside the target; its name is returned in `tempPath`.
int CreateTempBeside(const std::string& target, std::string* tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = target + ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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
    const std::string target = ResolvedTarget(path);
    std::string temp;
    const int fd = CreateTempBeside(target, &temp);
    if (fd < 0) return -1;
    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    const bool written = WriteAll(fd, image) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return -1;
    }
    // Make the rename itself durable.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return static_cast<int64_t>(image.size());
}

}  // namespace nvc

/*
 * Converts the radio's memory to and from hex image text, and moves it to and from disk. Loading
 * tries the trimmed content as an image text first and falls back to a raw dump of exactly the
 * memory's size. Saving always writes the image text through the parameter-file writer.
 */
#include "sim/radio_memory_file.h"

#include <fstream>
#include <iterator>

#include "core/app/platform_files.h"
#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/parameter_file.h"

namespace nvc::sim {

bool MemoryFromImage(const std::string& image, Memory& memory) {
    if (image.size() < static_cast<size_t>(kImageChars)) return false;
    // Only the first kImageChars characters must be hex; anything after them is ignored. Byte i
    // comes from characters 2i and 2i+1, so byte 3 is read from characters 6 and 7.
    if (!IsHexText(image.substr(0, kImageChars))) return false;
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<uint8_t>(HexToInt(image.substr(2 * i, 2)));
    return true;
}

std::string ImageFromMemory(const Memory& memory) { return BytesToHex(memory.data(), memory.size()); }

std::string LoadRadioMemory(const std::string& path, Memory& memory) {
    std::ifstream file(PathFromUtf8(path), std::ios::binary);
    if (!file) return "cannot open " + path;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only the image check sees trimmed text; the raw fallback compares the untrimmed size, so raw
    // bytes that happen to be whitespace are kept.
    if (MemoryFromImage(TrimText(content), memory)) return {};
    if (content.size() == memory.size()) {
        std::copy(content.begin(), content.end(), memory.begin());
        return {};
    }
    return path + " holds neither an image of 2048 hex digits nor 1024 raw bytes";
}

bool SaveRadioMemory(const std::string& path, const Memory& memory) {
    // Any non-negative result from SaveParameterFile counts as a successful save.
    return SaveParameterFile(path, ImageFromMemory(memory)) >= 0;
}

}  // namespace nvc::sim

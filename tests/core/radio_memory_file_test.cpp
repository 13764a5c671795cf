// The virtual radio's memory files: parameter file text or raw dump in, parameter file out.
#include <gtest/gtest.h>

#include "core/image/hex_codec.h"
#include "scratch_dir.h"
#include "sim/radio_memory_file.h"

namespace nvc::sim {
namespace {

class RadioMemoryFileTest : public nvc::testing::ScratchDir {};

// The raw image is 1024 bytes, byte i holding i*7 kept to eight bits, and its hex text is 2048
// characters. The hex text, the hex text followed by CRLF, and the raw bytes all load. A short
// text, a short dump, or a non-hex last character is refused.
TEST_F(RadioMemoryFileTest, LoadsParameterTextOrRawBytesAndRejectsTheRest) {
    std::string raw(1024, '\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7);
    const std::string image = BytesToHex(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
    const struct {
        std::string content;
        bool ok;
    } cases[] = {
        {image, true},
        {image + "\r\n", true},
        {raw, true},
        {image.substr(0, 2046), false},
        {raw.substr(0, 1023), false},
        {image.substr(0, 2047) + "G", false},
    };
    for (const auto& c : cases) {
        WriteBytes("memory.dat", c.content);
        Memory memory{};
        const std::string error = LoadRadioMemory(Path("memory.dat"), memory);
        EXPECT_EQ(error.empty(), c.ok) << c.content.size() << " " << error;
        if (c.ok) {
            // Every accepted form must load to the same memory, whose image equals the hex text.
            EXPECT_EQ(ImageFromMemory(memory), image);
        }
    }
    Memory memory{};
    // A missing file is an error, not empty memory.
    EXPECT_FALSE(LoadRadioMemory(Path("missing.dat"), memory).empty());
}

TEST_F(RadioMemoryFileTest, SavesTheImageTextTheToolReads) {
    Memory memory{};
    memory.fill(0xFF);
    memory[0x3D2] = 0xF4;
    ASSERT_TRUE(SaveRadioMemory(Path("saved.dat"), memory));
    const std::string text = ReadBytes("saved.dat");
    // The saved file is exactly the 2048 hex characters, with no line ending.
    EXPECT_EQ(text.size(), 2048u);
    // Byte 0x3D2 sits four characters into the eight read from offset 2*0x3D0.
    EXPECT_EQ(text.substr(2 * 0x3D0, 8), "FFFFF4FF");
    Memory loaded{};
    EXPECT_EQ(LoadRadioMemory(Path("saved.dat"), loaded), "");
    EXPECT_EQ(loaded, memory);
    // Saving into a folder that does not exist fails; the folder is not created.
    EXPECT_FALSE(SaveRadioMemory(Path("no-such-dir/saved.dat"), memory));
}

}  // namespace
}  // namespace nvc::sim

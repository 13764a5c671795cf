// Every stored fuzz input replayed through its entry in the ordinary build, so that an input
// a fuzzer once found stays a regression test: no crash, no sanitizer report, no broken
// invariant.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_entries.h"

namespace nvc::fuzz {
namespace {

class CorpusReplay : public ::testing::TestWithParam<NamedEntry> {};

}  // namespace

void PrintTo(const NamedEntry& named, std::ostream* out) { *out << named.input; }

namespace {

TEST_P(CorpusReplay, EveryStoredInputKeepsTheInvariants) {
    const std::filesystem::path folder = std::filesystem::path(NVC_FUZZ_CORPUS) / GetParam().input;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no seed inputs in " << folder;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            EXPECT_EQ(GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << file;
        } catch (const FuzzFailure& failure) {
            ADD_FAILURE() << file << ": " << failure.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(FuzzEntries()),
                         [](const ::testing::TestParamInfo<NamedEntry>& info) { return std::string(info.param.input); });

}  // namespace
}  // namespace nvc::fuzz

#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/app/platform_files.h"

namespace nvc::testing {

// A new, empty folder in the system's temporary folder; its name starts with `prefix`.
inline std::filesystem::path MakeUniqueDir(const std::string& prefix) {
    std::random_device random;
    for (;;) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        if (std::filesystem::create_directory(dir)) return dir;
    }
}

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeUniqueDir("nvc-test-");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    // UTF-8, as the programs pass file names.
    std::string Path(const std::string& name) const { return Utf8FromPath(dir_ / PathFromUtf8(name)); }

    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(PathFromUtf8(Path(name)), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(PathFromUtf8(Path(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
};

}  // namespace nvc::testing

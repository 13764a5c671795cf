// The stored language choice: the range the language commands write, read back at start-up.
#include <gtest/gtest.h>

#include "core/app/language_choice.h"
#include "core/app/settings_store.h"
#include "scratch_dir.h"

namespace nvc {
namespace {

// Only the exact text "100000" selects the Chinese offset; an empty value, "200000", a longer
// number, trailing letters or a leading sign each fall back to the English offset.
TEST(LanguageChoiceTest, OnlyTheChineseRangeSelectsChineseEverythingElseIsEnglish) {
    const struct {
        const char* value;
        int offset;
    } cases[] = {{"100000", kChineseOffset}, {"200000", kEnglishOffset}, {"", kEnglishOffset},
                 {"300000", kEnglishOffset}, {"1000000", kEnglishOffset}, {"chinese", kEnglishOffset},
                 {"100000x", kEnglishOffset}, {"-100000", kEnglishOffset}};
    // The value is streamed after a failure so the message names the failing case.
    for (const auto& c : cases) EXPECT_EQ(LanguageOffsetFromSetting(c.value), c.offset) << c.value;
}

// The fixture's dir_ serves as the program directory, so settings are written and read there.
class StoredLanguageTest : public testing::ScratchDir {};

TEST_F(StoredLanguageTest, WhatTheLanguageCommandWritesIsWhatTheNextStartReads) {
    AppState state;
    state.ProgramDir = dir_.string();
    EXPECT_EQ(StoredLanguageOffset(state), kEnglishOffset);  // no settings file
    // Writing Chinese and then English checks that a later write replaces the stored value rather
    // than the first one sticking.
    for (const int offset : {kChineseOffset, kEnglishOffset}) {
        ASSERT_TRUE(WriteSetting(state, kLanguageSection, kLanguageKey, std::to_string(offset)));
        EXPECT_EQ(StoredLanguageOffset(state), offset);
    }
}

}  // namespace
}  // namespace nvc

/*
 * Pins the rules that EditionProfile returns for each edition key: band list, default band, PMR446
 * and echoing-cable flags, title word, test table and model labels, plus the neutral rules given
 * for an unknown key.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/edition.h"

namespace nvc {
namespace {

// Copies the span's C strings into std::string, so band lists compare by text rather than by
// pointer.
std::vector<std::string> Keys(std::span<const char* const> keys) { return {keys.begin(), keys.end()}; }

struct ProfileCase {
    const char* key;
    std::vector<std::string> bandKeys;
    const char* defaultBand;
    bool pmr446;
    bool echoes;
    const char* titleWord;
};

TEST(EditionProfile, EachEditionIsOneRowOfRules) {
    const std::vector<std::string> four = {"136", "146", "400", "450", "custom"};
    const std::vector<std::string> six = {"136", "146", "350", "370", "400", "450", "custom"};
    const ProfileCase cases[] = {
        {"nvc446", {}, "custom", true, false, "NVC446"},
        {"q-ax1", four, "450", false, false, "Q-AX1"},
        {"solvane16", four, "450", false, false, "SOLVANE16"},
        {"norvista", four, "146", false, true, "HLX11"},
        {"qrt11", four, "450", false, false, "QRT11"},
        {"nvc18", six, "450", false, false, "NVC18"},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.key);
        const Edition& edition = EditionProfile(c.key);
        // EditionProfile must return the very entry that FindEdition finds, compared by address,
        // not a copy.
        EXPECT_EQ(&edition, FindEdition(c.key));
        EXPECT_EQ(Keys(edition.bandKeys), c.bandKeys);
        EXPECT_STREQ(edition.defaultBandKey, c.defaultBand);
        EXPECT_EQ(edition.pmr446, c.pmr446);
        EXPECT_EQ(edition.echoingCable, c.echoes);
        EXPECT_EQ(TitleWordOf(c.key), c.titleWord);
        // Only the PMR446 edition brings its own test table; the others take their band's.
        EXPECT_EQ(edition.defaultTestTable != nullptr, c.pmr446);
    }
}

TEST(EditionProfile, ModelLabelsByBandOrOneForAll) {
    EXPECT_STREQ(EditionProfile("q-ax1").modelLabelsByBand[2], "LM20S(1)");
    EXPECT_STREQ(EditionProfile("solvane16").modelLabelsByBand[4], "Custom Model");
    // An edition either labels models per band index or has one label for all bands. norvista has
    // no per-band list and the single label "FR 150".
    EXPECT_TRUE(EditionProfile("norvista").modelLabelsByBand.empty());
    EXPECT_STREQ(EditionProfile("norvista").modelLabel, "FR 150");
    EXPECT_STREQ(EditionProfile("nvc18").modelLabel, "");
}

// FindEdition gives null for an unknown key, but EditionProfile still returns neutral rules: no
// bands, default band 450, both flags off. The title word is the key upper-cased, so "x-99"
// becomes "X-99".
TEST(EditionProfile, UnknownKeyGetsNeutralRules) {
    const Edition& unknown = EditionProfile("x-99");
    EXPECT_EQ(FindEdition("x-99"), nullptr);
    EXPECT_TRUE(unknown.bandKeys.empty());
    EXPECT_STREQ(unknown.defaultBandKey, "450");
    EXPECT_FALSE(unknown.pmr446);
    EXPECT_FALSE(unknown.echoingCable);
    EXPECT_EQ(TitleWordOf("x-99"), "X-99");
}

}  // namespace
}  // namespace nvc

#include "core/image/frequency.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/edition.h"

namespace nvc {
namespace {

constexpr std::int64_t kMax = Frequency::kMaxUnits;

TEST(ParseFrequency, ReadsTheLeadingNumberInTenHertzUnits) {
    const struct {
        const char* text;
        char mark;
        std::optional<std::int64_t> units;
        size_t used;
    } cases[] = {
        {"446.00625", '.', 44600625, 9},
        {"446,00625", ',', 44600625, 9},
        {"446,00625", '.', 44600000, 3},  // the other mark ends the number
        {"460.0125", ',', 46000000, 3},
        {"  446.1  ", '.', 44610000, 7},  // blanks before it; what follows is left
        {"446.", '.', 44600000, 4},
        {".5", '.', 50000, 2},
        {"+143.1", '.', 14310000, 6},
        {"-5", '.', -500000, 2},
        {"7 MHz", '.', 700000, 1},
        {"410.0xyz", '.', 41000000, 5},
        // A sixth decimal rounds the fifth, a half away from zero; later ones do not count.
        {"446.006255", '.', 44600626, 10},
        {"446.006254999", '.', 44600625, 13},
        {"446.999995", '.', 44700000, 10},
        {"-446.006255", '.', -44600626, 11},
        {"0.000004", '.', 0, 8},
        // Exponents as a C runtime reads them.
        {"4.46e2", '.', 44600000, 6},
        {"1E3", '.', 100000000, 3},
        {"44600625e-5", '.', 44600625, 11},
        {"446e", '.', 44600000, 3},  // no digits after it: not an exponent
        // Held far above any radio, far below overflow.
        {"99999999999999999999999999", '.', kMax, 26},
        {"-99999999999999999999999999", '.', -kMax, 27},
        {"1e999", '.', kMax, 5},
        {"1e-999", '.', 0, 6},
        // No number at all.
        {"", '.', std::nullopt, 0},
        {"   ", '.', std::nullopt, 0},
        {"abc", '.', std::nullopt, 0},
        {".", '.', std::nullopt, 0},
        {"-", '.', std::nullopt, 0},
        {"nan", '.', std::nullopt, 0},
        {"inf", '.', std::nullopt, 0},
        {"0x1A", '.', 0, 1},  // no hexadecimal numbers: the leading 0 only
    };
    for (const auto& c : cases) {
        size_t used = 0;
        const std::optional<Frequency> parsed = ParseFrequency(c.text, c.mark, &used);
        ASSERT_EQ(parsed.has_value(), c.units.has_value()) << '"' << c.text << '"';
        if (!parsed) continue;
        EXPECT_EQ(parsed->Units(), *c.units) << '"' << c.text << '"';
        EXPECT_EQ(used, c.used) << '"' << c.text << '"';
    }
}

TEST(ParseFrequency, NeverReadsTheProcessLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C"}) {
        if (!std::setlocale(LC_NUMERIC, name)) continue;
        EXPECT_EQ(ParseFrequency("446.00625", '.')->Units(), 44600625) << name;
        EXPECT_EQ(ParseFrequency("446,00625", ',')->Units(), 44600625) << name;
        EXPECT_EQ(FormatMHz(Frequency::FromUnits(44600625), '.'), "446.00625") << name;
        EXPECT_EQ(FormatMHz(Frequency::FromUnits(44600625), ','), "446,00625") << name;
        EXPECT_EQ(Frequency::FromMHz(446.00625)->Units(), 44600625) << name;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(FormatMHz, PrintsNineCharactersWithFiveDecimals) {
    const struct {
        std::int64_t units;
        char mark;
        const char* text;
    } cases[] = {
        {44600625, '.', "446.00625"}, {44600625, ',', "446,00625"}, {5000000, '.', " 50.00000"},
        {0, '.', "  0.00000"},        {1, '.', "  0.00001"},        {99999999, '.', "999.99999"},
        {123456789, '.', "1234.56789"}, {-500000, '.', " -5.00000"}, {kMax, '.', "1000000000000.00000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMHz(Frequency::FromUnits(c.units), c.mark), c.text) << c.units;
}

std::string Printf(double mhz) {
    char text[64];
    std::snprintf(text, sizeof text, "%9.5f", mhz);
    return text;
}

// Over the whole range a field holds: the text parses back to the same frequency with
// either mark, and it is what printf made of the same value in MHz before.
TEST(FormatMHz, ParsesBackAndMatchesPrintfOverTheFieldRange) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    for (std::int64_t units = 0; units <= 99999999; units += (units >= 44600000 && units < 44610000) ? 1 : 997) {
        const Frequency frequency = Frequency::FromUnits(units);
        const std::string text = FormatMHz(frequency, '.');
        ASSERT_EQ(ParseFrequency(text, '.'), frequency) << text;
        std::string comma = text;
        comma[comma.size() - 6] = ',';
        ASSERT_EQ(ParseFrequency(comma, ','), frequency) << comma;
        ASSERT_EQ(text, Printf(frequency.MHz())) << units;
        ASSERT_EQ(Frequency::FromMHz(frequency.MHz()), frequency) << units;
        ASSERT_EQ(Frequency::FromMHz(static_cast<double>(units) * 0.00001), frequency) << units;  // decoded fields
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// The raster rule as it was computed in MHz doubles: the reference the integer rule must
// give again.
bool PrintsWhole(double product) {
    const std::string text = Printf(product);
    return text.size() >= 5 && text.compare(text.size() - 5, 5, "00000") == 0;
}

double DoubleSnap(double v, int& flag) {
    const double steps625 = v * 160, steps5 = v * 200;
    if (PrintsWhole(steps625)) return flag = 1, steps625 * 0.00625;
    if (PrintsWhole(steps5)) return flag = 0, steps5 * 0.005;
    const double g = std::trunc(steps625) * 0.00625, f = std::trunc(steps5) * 0.005;
    if (std::fabs(f - v) > std::fabs(g - v)) return flag = 1, g;
    return flag = 0, f;
}

struct BandRange {
    std::string name;
    std::int64_t lower, upper;  // units
};

// Every band of the six editions: their band lists, their default band, and the PMR446
// edition's fixed band.
std::vector<BandRange> EditionBands() {
    std::vector<BandRange> bands;
    size_t count = 0;
    const Edition* editions = Editions(&count);
    for (size_t e = 0; e < count; ++e) {
        std::vector<std::string> keys(editions[e].bandKeys.begin(), editions[e].bandKeys.end());
        keys.push_back(editions[e].defaultBandKey);
        for (const std::string& key : keys) {
            const Band* band = FindBand(key);
            if (band && band->upper > 0)
                bands.push_back({std::string(editions[e].key) + " " + key, Frequency::FromMHz(band->lower)->Units(),
                                 Frequency::FromMHz(band->upper)->Units()});
        }
        if (editions[e].pmr446) bands.push_back({editions[e].key, 44600000, 44699375});
    }
    return bands;
}

TEST(SnapToRaster, IntegerRuleGivesWhatTheDoubleRuleGaveForEveryRasterStepOfEveryBand) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    const std::vector<BandRange> bands = EditionBands();
    ASSERT_GE(bands.size(), 7u);
    for (const BandRange& band : bands) {
        SCOPED_TRACE(band.name);
        for (std::int64_t units = band.lower; units <= band.upper; ++units) {
            const bool onRaster = units % 625 == 0 || units % 500 == 0;
            // Every raster point, and a spread of the values between them.
            if (!onRaster && units % 499 != 3) continue;
            const Frequency typed = Frequency::FromUnits(units);
            const SnappedFrequency snapped = SnapToRaster(typed);
            int flag = -1;
            const double old = DoubleSnap(typed.MHz(), flag);
            ASSERT_EQ(FormatMHz(snapped.frequency, '.'), Printf(old)) << units;
            // Below a point of both rasters the double rule's flag was a matter of rounding
            // noise; the integer rule reports 5 kHz there, as for any other tie.
            const bool bothBelow = units / 625 * 625 == units / 500 * 500;
            if (onRaster || !bothBelow) ASSERT_EQ(snapped.raster, flag) << units;
            else ASSERT_EQ(snapped.raster, 0) << units;
        }
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(NormaliseFrequency, ThePmr446EditionKeepsItsEightChannelsAndTheirNumbers) {
    AppState pmr;
    pmr.EditionKey = "nvc446";
    const std::array<Frequency, 8>& channels = PmrChannels();
    for (size_t n = 0; n < channels.size(); ++n) {
        EXPECT_EQ(FormatMHz(channels[n], '.'), Printf(PmrChannelTable()[n]));
        const SnappedFrequency kept = NormaliseFrequency(pmr, channels[n]);
        EXPECT_EQ(kept.frequency, channels[n]);
        EXPECT_EQ(kept.raster, 1);
        EXPECT_EQ(NormaliseFrequency(pmr, Frequency::FromKHz(1000 * static_cast<std::int64_t>(n + 1))).frequency, channels[n]);
    }
    EXPECT_EQ(NormaliseFrequency(pmr, Frequency::FromKHz(446100)).frequency, channels[0]);
    EXPECT_EQ(NormaliseFrequency(pmr, Frequency::FromUnits(-kMax)).frequency, channels[0]);
    EXPECT_EQ(NormaliseFrequency(pmr, Frequency::FromUnits(kMax)).frequency, channels[0]);

    AppState wide;
    wide.EditionKey = "q-ax1";
    EXPECT_EQ(NormaliseFrequency(wide, Frequency::FromUnits(kMax)).frequency, Frequency::FromKHz(999000));
    EXPECT_EQ(NormaliseFrequency(wide, Frequency::FromUnits(-kMax)).frequency, Frequency::FromKHz(100000));
}

}  // namespace
}  // namespace nvc

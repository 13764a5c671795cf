/*
 * Checks the band logic of the alignment core against hex images that this test builds itself from
 * the memory layout. An image is 1024 bytes held as 2048 hex characters, so byte offset n sits at
 * character 2 * n. BuildDefaultImage fills a whole image for an edition. ApplyBand writes a band's
 * test table and identifier into it. DetectBand reads the identifier, and for a custom band the
 * limits block, back into the AppState key and limits. Later tests cover the test table derived
 * from the state's band, snapping to the 5 and 6.25 kHz rasters, per-edition clamping and holding,
 * the PMR channels, band labels and the title.
 */
#include "core/alignment/band_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/alignment/default_image.h"
#include "core/alignment/frequency_rules.h"
#include "core/alignment/title.h"
#include "core/app/number_text.h"
#include "core/app/settings_store.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "english_text.h"

namespace nvc {
namespace {

// ---- Expected images, assembled here from the documented layout -------------------------

std::string Bytes(const char* byteText, int count) { return RepeatText(byteText, 2 * count); }

// The stored FrequencyField of a decimal MHz text such as "149.975": eight digits in 10 Hz
// units, byte pairs reversed. Done on the text, independent of the code under test.
std::string StoredFrequency(const std::string& mhz) {
    const size_t point = mhz.find('.');
    std::string whole = mhz.substr(0, point);
    // With no point, substr(0, npos) keeps the whole text and the fraction is empty, so "410"
    // gives whole "410" and fraction "00000".
    std::string fraction = point == std::string::npos ? "" : mhz.substr(point + 1);
    // Pads the whole MHz to three digits, so "50" would become "050".
    whole.insert(0, 3 - whole.size(), '0');
    // Cutting or padding to five fraction digits gives 10 Hz units: "149.975" keeps "97500" and
    // "143.1" becomes "10000".
    fraction.resize(5, '0');
    const std::string digits = whole + fraction;
    // Reverses the four byte pairs: "149.975" gives digits "14997500" and is stored as "00759914".
    return digits.substr(6, 2) + digits.substr(4, 2) + digits.substr(2, 2) + digits.substr(0, 2);
}

// One test-table record: receive and transmit frequencies as decimal MHz text.
struct Pair {
    const char* rx;
    const char* tx;
};

std::string TableText(const std::vector<Pair>& pairs) {
    std::string text;
    // Each record is 16 bytes, 32 characters: eight for receive, eight for transmit, then eight
    // bytes of F.
    for (const Pair& p : pairs) text += StoredFrequency(p.rx) + StoredFrequency(p.tx) + Bytes("F", 8);
    // The table area is 256 bytes, so 512 characters hold 16 records; records past the given pairs
    // stay all F.
    text.resize(512, 'F');
    return text;
}

// The default test table of a fixed band, record by record as documented.
std::string ExpectedTable(const std::string& key) {
    // In every fixed band the second and third records sit just inside the lower and upper limits,
    // records four to eight use one frequency for both receive and transmit, and records five and
    // seven are equal.
    if (key == "136")
        return TableText({{"143.1", "143.0"}, {"136.1", "136.0"}, {"149.9", "149.975"}, {"143.5", "143.5"},
                          {"143.55", "143.55"}, {"143.6", "143.6"},
                          {"143.55", "143.55"}, {"143.65", "143.65"}});
    if (key == "146")
        return TableText({{"162.1", "162.0"}, {"150.1", "150.0"}, {"173.9", "173.975"}, {"162.5", "162.5"},
                          {"162.55", "162.55"}, {"162.6", "162.6"},
                          {"162.55", "162.55"}, {"162.65", "162.65"}});
    if (key == "350")
        return TableText({{"360.1", "360.0"}, {"350.1", "350.0"}, {"369.9", "369.975"}, {"360.3", "360.3"},
                          {"360.35", "360.35"}, {"360.4", "360.4"},
                          {"360.35", "360.35"}, {"360.45", "360.45"}});
    if (key == "370")
        return TableText({{"380.1", "380.0"}, {"370.1", "370.0"}, {"389.9", "389.975"}, {"380.5", "380.5"},
                          {"380.55", "380.55"}, {"380.6", "380.6"},
                          {"380.55", "380.55"}, {"380.65", "380.65"}});
    if (key == "400")
        return TableText({{"410.1", "410.0"}, {"400.1", "400.0"}, {"419.9", "419.975"}, {"410.5", "410.5"},
                          {"410.55", "410.55"}, {"410.6", "410.6"},
                          {"410.55", "410.55"}, {"410.65", "410.65"}});
    if (key == "450")
        return TableText({{"460.1", "460.0"}, {"450.1", "450.0"}, {"469.9", "469.975"}, {"460.3", "460.3"},
                          {"460.35", "460.35"}, {"460.4", "460.4"},
                          {"460.35", "460.35"}, {"460.45", "460.45"}});
    // Any other key, "custom", "999" or "" alike, expects an all-F table.
    return Bytes("F", 256);
}

// The identifier as stored at 0x03D0: eight bytes as 16 hex characters. An unknown key expects all
// F, which BandKeyFromIdentifier maps back to no band.
const char* StoredIdentifierOf(const std::string& key) {
    if (key == "136") return "0000F13032583651";
    if (key == "146") return "0000F03032583651";
    if (key == "350") return "0000FE3032583751";
    if (key == "370") return "0000FD3032583751";
    if (key == "400") return "0000F83032583751";
    if (key == "450") return "0000F43032583751";
    if (key == "custom") return "0000FC3032583751";
    return "FFFFFFFFFFFFFFFF";
}

// The trailing comments give each block's starting byte offset, and the sizes add up: 16 + 256 +
// 256 + 64 bytes reach 0x0250, and the last 32 bytes end at 0x0400.
std::string ExpectedImage(const std::string& table, const std::string& storedIdentifier) {
    std::string image;
    image += Bytes("F", 16);                            // 0000
    image += Bytes("F", 256);                           // 0010 channels
    image += table;                                     // 0110 test table
    image += Bytes("F", 64);                            // 0210
    // Thirteen bytes; the DetectBand tests read its first eight bytes as the custom band's lower
    // and upper limits in stored frequency form.
    image += "25066044759360446551FFFF00";              // 0250 custom band block
    image += Bytes("F", 3);                             // 025D
    image += "0000050606";                              // 0260 scan settings
    image += Bytes("F", 11);                            // 0265
    // This block is zeros, not F like its neighbours.
    image += Bytes("0", 16);                            // 0270 scan list
    image += Bytes("F", 320);                           // 0280
    image += "FF090302FD000000FFFFFFFFFFFFFFFF";        // 03C0 options and keys
    // The eight identifier bytes are followed by eight bytes of F to fill the 16-byte row.
    image += storedIdentifier + Bytes("F", 8);          // 03D0 band identifier
    image += Bytes("F", 32);                            // 03E0
    return image;
}

// Only edition and version are set; the band key and limits keep AppState's own starting values.
// The version reappears in the title as "V2.13".
AppState StateOf(const std::string& edition) {
    AppState state;
    state.EditionKey = edition;
    state.ProgramVersion = "2.13";
    return state;
}

// Six editions; the default-image test below gives each its expected default band.
const std::vector<std::string> kEditions = {"nvc446", "q-ax1", "solvane16", "norvista", "qrt11", "nvc18"};
const std::vector<std::string> kFixedBands = {"136", "146", "350", "370", "400", "450"};

// ---- Default image and bands --------------------------------------------------------------

TEST(DefaultImage, IsByteExactForEveryEdition) {
    // The PMR edition's default table holds one record with equal receive and transmit fields; the
    // other 15 records are all F.
    std::string pmrTable = "7543604475436044";
    pmrTable.resize(512, 'F');
    for (const std::string& edition : kEditions) {
        SCOPED_TRACE(edition);
        std::string expected;
        // nvc446 defaults to the custom band, norvista to 146, and every other edition to 450.
        if (edition == "nvc446")
            expected = ExpectedImage(pmrTable, StoredIdentifierOf("custom"));
        else if (edition == "norvista")
            expected = ExpectedImage(ExpectedTable("146"), StoredIdentifierOf("146"));
        else
            expected = ExpectedImage(ExpectedTable("450"), StoredIdentifierOf("450"));
        // Guards the expected layout itself: 1024 bytes as 2048 characters.
        ASSERT_EQ(expected.size(), 2048u);

        // Text of another length checks that BuildDefaultImage replaces the whole string rather
        // than writing into it or appending to it.
        std::string image = "stale text of another length";
        BuildDefaultImage(StateOf(edition), image);
        EXPECT_EQ(image, expected);
    }
}

TEST(DefaultImage, RecordOneOfTable450IsAsDocumented) {
    std::string image;
    BuildDefaultImage(StateOf("q-ax1"), image);
    // Records are 16 bytes, so 0x0110 is record one and 0x0130 record three. Read back through the
    // pair reversal, "00000146" is 460.10000.
    EXPECT_EQ(image.substr(2 * 0x0110, 32), "0000014600000046FFFFFFFFFFFFFFFF");
    EXPECT_EQ(image.substr(2 * 0x0130, 32), "0000994600759946FFFFFFFFFFFFFFFF");  // 469.9 / 469.975
}

TEST(ApplyBand, WritesIdentifierAndTableOfEveryBand) {
    for (const std::string& edition : {std::string("nvc446"), std::string("qrt11")}) {
        // "custom", "999" and "" are keys without a fixed table. All three get an all-F table;
        // custom gets its own identifier and the two unknown keys an all-F one.
        for (const std::string key : {"136", "146", "350", "370", "400", "450", "custom", "999", ""}) {
            SCOPED_TRACE(edition + " band " + key);
            std::string defaults;
            BuildDefaultImage(StateOf(edition), defaults);
            std::string expected = defaults;
            // ApplyBand must yield the edition's full default image with only the test table and
            // the identifier changed.
            expected.replace(2 * 0x0110, 512, ExpectedTable(key));
            expected.replace(2 * 0x03D0, 16, StoredIdentifierOf(key));

            // A 100-character image, far shorter than a real one, must still come out as the full
            // default image.
            std::string image(100, '0');
            ApplyBand(StateOf(edition), image, key);
            EXPECT_EQ(image, expected);
        }
    }
}

TEST(DetectBand, SetsKeyAndLimitsOfEveryFixedBand) {
    // Limits in MHz, one row per entry of kFixedBands, in the same order.
    const double limits[][2] = {{136, 150}, {146, 174}, {350, 370}, {370, 390}, {400, 420}, {450, 470}};
    for (size_t i = 0; i < kFixedBands.size(); ++i) {
        SCOPED_TRACE(kFixedBands[i]);
        AppState state = StateOf("nvc446");
        std::string image;
        // ApplyBand on an empty image followed by DetectBand is a round trip through the stored
        // identifier.
        ApplyBand(state, image, kFixedBands[i]);
        DetectBand(state, image);
        EXPECT_EQ(state.CurrentBandKey, kFixedBands[i]);
        EXPECT_EQ(state.BandLowerLimit, limits[i][0]);
        EXPECT_EQ(state.BandUpperLimit, limits[i][1]);
    }
}

TEST(DetectBand, CustomLimitsComeFromTheImageExceptInThePmrEdition) {
    AppState pmr = StateOf("nvc446");
    std::string image;
    BuildDefaultImage(pmr, image);  // custom band, 0250 holds 446.00625 .. 446.09375
    DetectBand(pmr, image);
    EXPECT_EQ(pmr.CurrentBandKey, "custom");
    // In the PMR edition the custom limits are fixed at 446.0 and 446.99375, whatever the 0250
    // block holds.
    EXPECT_DOUBLE_EQ(pmr.BandLowerLimit, 446.0);
    EXPECT_DOUBLE_EQ(pmr.BandUpperLimit, 446.99375);

    AppState other = StateOf("solvane16");
    DetectBand(other, image);
    EXPECT_EQ(other.CurrentBandKey, "custom");
    // Other editions take the custom limits from the 0250 block, so changing the block changes the
    // limits.
    EXPECT_NEAR(other.BandLowerLimit, 446.00625, 1e-9);
    EXPECT_NEAR(other.BandUpperLimit, 446.09375, 1e-9);

    image.replace(2 * 0x0250, 16, "0000004000000042");  // 400.0 .. 420.0
    DetectBand(other, image);
    EXPECT_NEAR(other.BandLowerLimit, 400.0, 1e-9);
    EXPECT_NEAR(other.BandUpperLimit, 420.0, 1e-9);

    image.replace(2 * 0x0250, 16, Bytes("F", 8));  // never set: both limits read as 0
    DetectBand(other, image);
    EXPECT_EQ(other.BandLowerLimit, 0.0);
    EXPECT_EQ(other.BandUpperLimit, 0.0);
}

TEST(BandLabel, NamesTheBandAsTheBandListDoesNeverByItsKey) {
    AppState withCatalogue = StateOf("q-ax1");
    // ProgramDir points at the res directory under NVC_SOURCE_DIR, where LoadMessage finds the
    // message catalogue.
    withCatalogue.ProgramDir = std::string(NVC_SOURCE_DIR) + "/res";
    const struct {
        const char* edition;
        const char* key;
        bool catalogue;
        std::string label;
    } cases[] = {
        {"q-ax1", "136", false, "VHF:136-150MHz"},
        {"nvc18", "370", false, "UHF:370-390MHz"},
        {"nvc446", "custom", false, "UHF:446MHz"},
        {"q-ax1", "custom", true, LoadMessage(withCatalogue, 4027)},
        {"q-ax1", "custom", false, "Custom band"},  // no catalogue beside the command line
        {"q-ax1", "", false, ""},
        {"q-ax1", "999", false, ""},
    };
    for (const auto& c : cases) {
        AppState state = StateOf(c.edition);
        // A directory that does not exist gives no catalogue, so the custom label falls back to
        // built-in text. Unknown and empty keys give an empty label either way.
        state.ProgramDir = c.catalogue ? withCatalogue.ProgramDir : "/nonexistent/nvc";
        EXPECT_EQ(BandLabel(state, c.key), c.label) << c.edition << " " << c.key;
    }
    // The catalogue text differs in case from the fallback "Custom band", so the cases above show
    // which source each label came from.
    EXPECT_EQ(LoadMessage(withCatalogue, 4027), "Custom Band");
}

TEST(DetectBand, UnknownIdentifierEmptiesTheKeyAndKeepsTheLimits) {
    AppState state = StateOf("q-ax1");
    // The key and limits are preset so the checks show which of them DetectBand changes.
    state.CurrentBandKey = "400";
    state.BandLowerLimit = 400;
    state.BandUpperLimit = 420;
    std::string image;
    // An unknown key writes an all-F identifier, which matches no band.
    ApplyBand(state, image, "no such band");
    DetectBand(state, image);
    EXPECT_EQ(state.CurrentBandKey, "");
    EXPECT_EQ(state.BandLowerLimit, 400);
    EXPECT_EQ(state.BandUpperLimit, 420);

    DetectBand(state, "0123");  // a short image has no identifier at all
    EXPECT_EQ(state.CurrentBandKey, "");
    EXPECT_EQ(state.BandLowerLimit, 400);
}

TEST(BandIdentifier, RecognisesStoredAndForwardFormsInTableOrder) {
    const struct {
        const char* field;
        const char* key;
    } cases[] = {
        {"0000F43032583751", "450"},  // stored form
        {"5137583230F40000", "450"},  // forward form
        {"0000f13032583651", "136"},  // lower-case digits
        {"0000FC3032583751", "custom"},
        {"0000FC3032F13751", "136"},  // FC at byte 2, F1 at byte 5: the table order decides
        {"0000F83032FE3751", "350"},
        {"FFFFFFFFFFFFFFFF", ""},
        {"0000000000000000", ""},
        {"0000F4", "450"},  // byte 2 present, byte 5 missing
        {"", ""},
    };
    // A band matches when its code is found at byte 2 or byte 5, in either byte order and letter
    // case. When the two bytes name different bands, the band earlier in the table wins: FC with
    // F1 gives 136, F8 with FE gives 350.
    for (const auto& c : cases) EXPECT_EQ(BandKeyFromIdentifier(c.field), c.key) << c.field;

    // IdentifierOfBand gives a six-byte forward form, and only for an exact key; a text that
    // merely starts with a valid key gives "".
    EXPECT_EQ(IdentifierOfBand("450"), "5137583230F4");
    EXPECT_EQ(IdentifierOfBand("136"), "5136583230F1");
    EXPECT_EQ(IdentifierOfBand("custom"), "5137583230FC");
    EXPECT_EQ(IdentifierOfBand("455"), "");
    EXPECT_EQ(IdentifierOfBand(""), "");
    EXPECT_EQ(IdentifierOfBand("450 and more text"), "");

    // FindBand returns a pointer to the band's entry, or nullptr for an unknown key.
    ASSERT_NE(FindBand("146"), nullptr);
    EXPECT_STREQ(FindBand("146")->label, "VHF:146-174MHz");
    EXPECT_EQ(FindBand("146")->lower, 146);
    EXPECT_EQ(FindBand("xyz"), nullptr);
}

// ---- Test table of the current band -------------------------------------------------------

TEST(DefaultTestTable, CustomBandIsComputedFromItsLimits) {
    AppState state = StateOf("q-ax1");
    state.CurrentBandKey = "custom";
    state.BandLowerLimit = 400;
    state.BandUpperLimit = 420;
    std::string image;
    BuildDefaultImage(state, image);
    std::string expected = image;
    // A custom band gets three records: lower + 0.15 / lower + 0.05, middle + 0.15 / middle +
    // 0.05, and upper − 0.05 / upper − 0.15 MHz. With 400..420 the middle is 410.
    expected.replace(2 * 0x0110, 512,
                     TableText({{"400.15", "400.05"}, {"410.15", "410.05"}, {"419.95", "419.85"}}));
    DefaultTestTable(state, image);
    EXPECT_EQ(image, expected);

    // An off-raster middle is snapped: (446 + 446.99375) / 2 lies nearest to 446.495.
    state.EditionKey = "nvc446";
    // The middle is (446 + 446.99375) / 2 = 446.496875. The 5 kHz point below it is 446.495 and
    // the 6.25 kHz point 446.49375, so the second record becomes 446.645 / 446.545.
    state.BandLowerLimit = 446.0;
    state.BandUpperLimit = 446.99375;
    DefaultTestTable(state, image);
    EXPECT_EQ(image.substr(2 * 0x0110, 512),
              TableText({{"446.15", "446.05"}, {"446.645", "446.545"}, {"446.94375", "446.84375"}}));
}

TEST(DefaultTestTable, CustomBandWithoutLimitsStillWritesOnlyHexDigits) {
    // A custom identifier with a never-set 0250 block gives limits of 0 MHz; the records near
    // 0 MHz must not put blanks or signs into the image.
    AppState state = StateOf("qrt11");
    // Only the state carries the custom key; the image keeps the qrt11 default identifier, so the
    // records below show that DefaultTestTable works from the state.
    state.CurrentBandKey = "custom";
    std::string image;
    BuildDefaultImage(state, image);
    DefaultTestTable(state, image);
    const std::string table = image.substr(2 * 0x0110, 512);
    EXPECT_TRUE(IsHexText(table));
    // 0.15 MHz has the digits "00015000", stored with the pairs reversed as "00500100".
    EXPECT_EQ(table.substr(0, 32), "0050010000500000FFFFFFFFFFFFFFFF");  // 0.15 / 0.05 MHz
    // The third record would be 0 − 0.05 MHz; below zero, the whole 16-byte record stays F.
    EXPECT_EQ(table.substr(64, 32), Bytes("F", 16));                     // below 0 MHz: no frequency
    EXPECT_EQ(image.size(), 2048u);
}

TEST(DefaultTestTable, FixedBandAndEmptyKey) {
    AppState state = StateOf("nvc18");
    std::string image;
    BuildDefaultImage(state, image);
    state.CurrentBandKey = "370";
    DefaultTestTable(state, image);
    // A fixed key writes the same eight records that ApplyBand writes for that band.
    EXPECT_EQ(image.substr(2 * 0x0110, 512), ExpectedTable("370"));

    state.CurrentBandKey = "";
    DefaultTestTable(state, image);
    // An empty key resets the whole table area to F and keeps the image at 2048 characters.
    EXPECT_EQ(image.substr(2 * 0x0110, 512), Bytes("F", 256));
    EXPECT_EQ(image.size(), 2048u);
}

// ---- Frequency rules ----------------------------------------------------------------------

TEST(SnapToRaster, KeepsRasterPointsAndTakesTheNearerPointBelow) {
    // The snapped text is "%9.5f", nine wide, which is why zero reads "  0.00000". Flag 1 means
    // the 6.25 kHz raster and 0 the 5 kHz raster. For 438.1234, 438.12000 is 0.0034 away and
    // 438.11875 is 0.00465 away, so 438.12000 with flag 0.
    const struct {
        const char* typed;
        const char* snapped;
        int flag;
    } cases[] = {
        {"446.00625", "446.00625", 1},
        {"146.010", "146.01000", 0},
        {"136.02500", "136.02500", 1},  // on both rasters: reported as 6.25 kHz
        {"145.0099", "145.00625", 1},   // 145.01 lies above the value and does not compete
        {"145.0031", "145.00000", 0},   // both candidates are 145.0: a tie goes to 5 kHz
        {"145.007", "145.00625", 1},
        {"438.1234", "438.12000", 0},
        {"438.125", "438.12500", 1},
        {"438.13", "438.13000", 0},
        {"  410", "410.00000", 1},
        {"410.0xyz", "410.00000", 1},  // only the leading number counts
        {"", "  0.00000", 1},
        {"abc", "  0.00000", 1},
        {"0x1A", "  0.00000", 1},  // no hexadecimal numbers
        {"nan", "  0.00000", 1},
    };
    for (const auto& c : cases) {
        // The flag starts at -1, so a call that leaves it unset fails the check.
        int flag = -1;
        EXPECT_EQ(SnapToRaster(c.typed, &flag), c.snapped) << c.typed;
        EXPECT_EQ(flag, c.flag) << c.typed;
    }
    EXPECT_EQ(SnapToRaster("145.0099"), "145.00625");  // the flag is optional
}

TEST(SnapToRaster, EveryRasterPointOfABandIsKeptWithItsFlag) {
    // Whole products that land a hair off in floating point must still count as whole.
    for (int step = 0; step <= 20 * 160; ++step) {
        const std::string text = FormatDouble("%9.5f", 136.0 + step * 0.00625);
        int flag = -1;
        ASSERT_EQ(SnapToRaster(text, &flag), text);
        ASSERT_EQ(flag, 1) << text;
    }
    for (int step = 0; step <= 20 * 200; ++step) {
        // Such points report flag 1, as 136.02500 and 410 show above.
        if (step % 5 == 0) continue;  // every 25 kHz lies on both rasters
        // 4000 steps of 5 kHz cover 450 to 470 MHz, each expected with flag 0.
        const std::string text = FormatDouble("%9.5f", 450.0 + step * 0.005);
        int flag = -1;
        ASSERT_EQ(SnapToRaster(text, &flag), text);
        ASSERT_EQ(flag, 0) << text;
    }
}

TEST(ClampFrequency, HoldsTheEditionsLegalSet) {
    // MHz as a frequency; beyond FromMHz's range it is held as a typed text is.
    const auto clamp = [](const AppState& state, double mhz) {
        return ClampFrequency(state, Frequency::FromMHz(mhz).value_or(Frequency::FromUnits(Frequency::kMaxUnits))).MHz();
    };
    const AppState wide = StateOf("q-ax1");
    // The wide editions hold 100 to 999 MHz. Values outside go to the nearer limit, and values
    // inside are kept.
    EXPECT_EQ(clamp(wide, 50), 100);
    EXPECT_EQ(clamp(wide, 1200), 999);
    EXPECT_EQ(clamp(wide, 438.12), 438.12);
    EXPECT_EQ(clamp(wide, 100), 100);
    EXPECT_EQ(clamp(wide, 999), 999);

    const AppState pmr = StateOf("nvc446");
    const struct {
        double typed;
        double clamped;
    } cases[] = {
        {3, 446.03125},         {446.05, 446.00625}, {446.05625, 446.05625}, {5, 446.05625},
        {446.1, 446.00625},     {1, 446.00625},      {8, 446.09375},         {8.9, 446.09375},
        {9, 446.00625},         {0, 446.00625},      {-3, 446.00625},        {446.09375, 446.09375},
        {446.04375, 446.04375}, {1e300, 446.00625},
    };
    // For PMR, values 1 to 8 are channel numbers, with 8.9 counting as channel 8, and an exact
    // channel frequency is kept. Anything else, such as 0, 9, 446.05 or the largest frequency,
    // becomes channel 1 (446.00625). Channel 3 is 446.00625 + 2 × 0.0125 = 446.03125.
    for (const auto& c : cases) EXPECT_EQ(clamp(pmr, c.typed), c.clamped) << c.typed;
}

TEST(ClampFrequency, ClampsTheValueOfTheText) {
    const struct {
        const char* edition;
        const char* typed;
        const char* text;
    } cases[] = {
        {"qrt11", "50", "100.00000"},        {"qrt11", "1200", "999.00000"},
        {"qrt11", "438.1234", "438.12340"},  {"qrt11", "", "100.00000"},
        {"qrt11", "1e999", "999.00000"},     {"nvc446", "5", "446.05625"},
        {"nvc446", "446.1", "446.00625"},    {"nvc446", "446.08125", "446.08125"},
        {"nvc446", "7 MHz", "446.08125"},    {"nvc446", "", "446.00625"},
    };
    // The frequency read from the text is clamped: an empty text ends as 100.00000 in qrt11 and
    // 446.00625 in nvc446, "1e999" as 999.00000, and "7 MHz" as channel 7, 446.08125.
    for (const auto& c : cases)
        EXPECT_EQ(ShowMHz(ClampFrequency(StateOf(c.edition), ReadShownFrequency(c.typed).value_or(Frequency()))), c.text)
            << c.edition << " " << c.typed;
}

// What a file or the command line may store: refused where the dialog's clamp would move
// the frequency, snapped and noted where it stays on its channel.
TEST(HoldFrequency, RefusesWhatTheEditionCannotHoldAndNotesWhatItSnaps) {
    const auto banded = [](const char* edition, double lower, double upper) {
        AppState state = StateOf(edition);
        state.BandLowerLimit = lower;
        state.BandUpperLimit = upper;
        return state;
    };
    // PMR with its fixed limits, a 450-470 MHz UHF band, and limits 0..0 for an unrecognised band.
    const AppState pmr = banded("nvc446", 446, 446.99375), uhf = banded("q-ax1", 450, 470);
    const AppState unknown = banded("qrt11", 0, 0);  // an unrecognised band
    const std::string pmrChoices = "is not one of this radio's channels: 446.00625, 446.01875, 446.03125, 446.04375, 446.05625, 446.06875, 446.08125, 446.09375";
    const struct {
        AppState state;
        double mhz;
        const char* text;
        std::string refusal;
        const char* note;
    } cases[] = {
        {pmr, 446.03125, "446.03125", "", ""},
        {pmr, 446.0312, "446.03125", "", "446.03120 stored as 446.03125"},
        {pmr, 446.0343, "446.03125", "", "446.03430 stored as 446.03125"},
        {pmr, 3, "446.03125", "", "channel number 3 stored as 446.03125"},
        {pmr, 446.10625, "", "446.10625 MHz " + pmrChoices, ""},
        {pmr, 446.0125, "", "446.01250 MHz " + pmrChoices, ""},
        {pmr, 9, "", "9.00000 MHz " + pmrChoices, ""},
        {uhf, 455.003, "455.00000", "", "455.00300 stored as 455.00000"},
        {uhf, 470, "470.00000", "", ""},
        {uhf, 146.52, "", "146.52000 MHz lies outside the band 450-470 MHz", ""},
        {uhf, 470.00625, "", "470.00625 MHz lies outside the band 450-470 MHz", ""},
        {unknown, 50, "", "50.00000 MHz lies outside this radio's range 100-999 MHz", ""},
        {unknown, 146.52, "146.52000", "", ""},
    };
    // The value is snapped to the raster first, and PMR then holds it only if the result is a
    // channel. For 446.0343, 446.03125 is 0.00305 away and beats 446.030, so it is held with a
    // note; 446.0125 is already a raster point but no channel, so it is refused. The band limits
    // themselves are held: 470 is kept, 470.00625 refused.
    for (const auto& c : cases) {
        const FrequencyHold hold = HoldFrequency(c.state, *Frequency::FromMHz(c.mhz));
        EXPECT_EQ(hold.held ? ShowMHz(hold.held->frequency) : "", c.text) << c.mhz;
        // English renders the refusal and the note as text for comparison; an empty string means
        // none.
        EXPECT_EQ(testing::English(hold.refusal), c.refusal) << c.mhz;
        EXPECT_EQ(testing::English(hold.note), c.note) << c.mhz;
    }
}

TEST(BandLimitsText, PrintsEveryDigitOfTheLimits) {
    AppState state = StateOf("nvc446");
    state.BandLowerLimit = 446;
    state.BandUpperLimit = 446.99375;
    // Limits are printed with only the digits they need, so 446 shows no fraction and 446.99375
    // keeps all five.
    EXPECT_EQ(BandLimitsText(state), "446-446.99375");
    state.BandLowerLimit = 400.0125;
    state.BandUpperLimit = 419.99;
    EXPECT_EQ(BandLimitsText(state), "400.0125-419.99");
    EXPECT_EQ(FormatLimitMHz(0), "0");
    EXPECT_EQ(FixedBandHolding(Frequency::FromKHz(146000)), "136");  // the table order decides between two bands
    EXPECT_EQ(FixedBandHolding(Frequency::FromKHz(160000)), "146");
    // 446.1 MHz lies in no fixed band, so the key is empty.
    EXPECT_EQ(FixedBandHolding(Frequency::FromKHz(446100)), "");
}

TEST(PmrChannels, AreTheEightChannelsIn12Point5KilohertzSteps) {
    const std::array<double, 8>& channels = PmrChannelTable();
    // Channel n is 446.00625 + 0.0125 × (n − 1), so channel 8 is 446.09375.
    for (int n = 1; n <= 8; ++n) EXPECT_NEAR(channels[n - 1], 446.00625 + 0.0125 * (n - 1), 1e-9);
    EXPECT_EQ(FormatDouble("%9.5f", channels[7]), "446.09375");
}

// A value within a hertz of a limit is the limit itself once it is a frequency.
TEST(OutOfBand, TheLimitsThemselvesLieInTheBand) {
    AppState state = StateOf("q-ax1");
    state.BandLowerLimit = 450;
    state.BandUpperLimit = 470;
    const auto outside = [&](double mhz) { return OutOfBand(state, *Frequency::FromMHz(mhz)); };
    EXPECT_FALSE(outside(450));
    // 470.0000009 is 0.9 Hz above the limit and counts as in band; 470.00001, 10 Hz above, lies
    // outside.
    EXPECT_FALSE(outside(470.0000009));
    EXPECT_FALSE(outside(449.9999991));
    EXPECT_TRUE(outside(470.00001));
    EXPECT_TRUE(outside(449.99));
}

// ---- Title ---------------------------------------------------------------------------------

TEST(TitleText, ShowsEditionVersionAndBand) {
    const struct {
        const char* edition;
        double lower;
        double upper;
        const char* title;
    } cases[] = {
        {"nvc446", 446.0, 446.99375, "NVC446 V2.13    [UHF:446MHz]"},
        {"nvc18", 136, 150, "NVC18 V2.13    [VHF:136-150MHz]"},
        {"norvista", 146, 174, "HLX11 V2.13    [VHF:146-174MHz]"},
        {"q-ax1", 350, 360.5, "Q-AX1 V2.13    [UHF:350-360.5MHz]"},  // exactly 350 is UHF
        {"solvane16", 349.99375, 400.0125, "SOLVANE16 V2.13    [VHF:349.99375-400.0125MHz]"},  // all digits
        {"qrt11", 0, 0, "QRT11 V2.13    [VHF:0-0MHz]"},
    };
    for (const auto& c : cases) {
        AppState state = StateOf(c.edition);
        state.BandLowerLimit = c.lower;
        state.BandUpperLimit = c.upper;
        // The title is the edition name, a space, "V" with the version, four spaces and the label
        // in brackets. nvc446 shows "UHF:446MHz". Other editions print both limits as
        // BandLimitsText does, with VHF or UHF chosen by the lower limit: 349.99375 gives VHF and
        // 350 gives UHF.
        EXPECT_EQ(TitleText(state), c.title);
    }
}

}  // namespace
}  // namespace nvc

#include "core/alignment/default_image.h"

#include "core/alignment/band_table.h"
#include "core/alignment/frequency_rules.h"
#include "core/app/edition.h"
#include "core/app/number_text.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

struct TestPair {
    double rx;
    double tx;
};

// The default test table of a fixed band: eight receive / transmit pairs in MHz.
struct BandTestTable {
    const char* key;
    TestPair records[8];
};

constexpr BandTestTable kTestTables[] = {
    {"136", {{143.1, 143.0}, {136.1, 136.0}, {149.9, 149.975}, {143.5, 143.5},
             {143.55, 143.55}, {143.6, 143.6}, {143.55, 143.55}, {143.65, 143.65}}},
    {"146", {{162.1, 162.0}, {150.1, 150.0}, {173.9, 173.975}, {162.5, 162.5},
             {162.55, 162.55}, {162.6, 162.6}, {162.55, 162.55}, {162.65, 162.65}}},
    {"350", {{360.1, 360.0}, {350.1, 350.0}, {369.9, 369.975}, {360.3, 360.3},
             {360.35, 360.35}, {360.4, 360.4}, {360.35, 360.35}, {360.45, 360.45}}},
    {"370", {{380.1, 380.0}, {370.1, 370.0}, {389.9, 389.975}, {380.5, 380.5},
             {380.55, 380.55}, {380.6, 380.6}, {380.55, 380.55}, {380.65, 380.65}}},
    {"400", {{410.1, 410.0}, {400.1, 400.0}, {419.9, 419.975}, {410.5, 410.5},
             {410.55, 410.55}, {410.6, 410.6}, {410.55, 410.55}, {410.65, 410.65}}},
    {"450", {{460.1, 460.0}, {450.1, 450.0}, {469.9, 469.975}, {460.3, 460.3},
             {460.35, 460.35}, {460.4, 460.4}, {460.35, 460.35}, {460.45, 460.45}}},
};

constexpr const char* kCustomBandDefaults = "25066044759360446551FFFF00";  // 0250..025C
constexpr const char* kScanDefaults = "0000050606";                       // 0260..0264
constexpr const char* kOptionDefaults = "FF090302FD000000FFFFFFFFFFFFFFFF";  // 03C0..03CF

std::string Filler(const char* byteText, int bytes) { return RepeatText(byteText, 2 * bytes); }

// A test channel record of two frequencies and eight unused FF bytes.
std::string TestRecord(const std::string& rxText, const std::string& txText) {
    return EncodeFrequencyField(rxText) + EncodeFrequencyField(txText) + Filler("F", 8);
}

// The default table text of a fixed band, or empty for custom and unknown keys.
std::string FixedBandTestTable(const std::string& bandKey) {
    for (const BandTestTable& table : kTestTables) {
        if (bandKey != table.key) continue;
        std::string text;
        for (const TestPair& pair : table.records) text += TestRecord(FormatMHz(pair.rx), FormatMHz(pair.tx));
        return text;
    }
    return {};
}

// The custom band's three records: near the lower edge, the middle and the upper edge.
std::string CustomTestTable(double lower, double upper) {
    const double middle = ReadDecimal(SnapToRaster(FormatMHz((upper + lower) * 0.5)));
    return TestRecord(FormatMHz(lower + 0.15), FormatMHz(lower + 0.05)) +
           TestRecord(FormatMHz(middle + 0.15), FormatMHz(middle + 0.05)) +
           TestRecord(FormatMHz(upper - 0.05), FormatMHz(upper - 0.15));
}

// The band identifier field of a band; FF bytes for an unknown key.
std::string StoredIdentifier(const std::string& bandKey) {
    const std::string field = EncodeBandIdField(IdentifierOfBand(bandKey));
    return field.empty() ? Filler("F", fields::BandIdField.length) : field;
}

}  // namespace

void BuildDefaultImage(const AppState& state, std::string& image) {
    const Edition& edition = EditionProfile(state.EditionKey);
    const std::string bandKey = edition.defaultBandKey;
    const std::string testTable =
        edition.defaultTestTable ? edition.defaultTestTable : FixedBandTestTable(bandKey);

    image = Filler("F", kMemoryBytes);
    WriteField(image, fields::TestChannelTable, testTable);
    WriteField(image, fields::CustomBandBlock, kCustomBandDefaults);
    WriteField(image, Field{fields::ScanMode.address, 5}, kScanDefaults);  // scan settings
    WriteField(image, fields::ScanMemberTable, Filler("0", 16));
    WriteField(image, Field{fields::FunctionBits.address, 16}, kOptionDefaults);  // options and keys
    WriteField(image, fields::BandIdField, StoredIdentifier(bandKey));
}

void ApplyBand(const AppState& state, std::string& image, const std::string& bandKey) {
    BuildDefaultImage(state, image);
    WriteField(image, fields::BandIdField, StoredIdentifier(bandKey));
    WriteField(image, fields::TestChannelTable, FixedBandTestTable(bandKey));
}

void DefaultTestTable(const AppState& state, std::string& image) {
    const std::string& key = state.CurrentBandKey;
    const std::string table = key == "custom" ? CustomTestTable(state.BandLowerLimit, state.BandUpperLimit)
                                              : FixedBandTestTable(key);
    WriteField(image, fields::TestChannelTable, table);
}

}  // namespace nvc

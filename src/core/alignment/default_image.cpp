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
    std::int64_t rxKHz;
    std::int64_t txKHz;
};

// The default test table of a fixed band: eight receive / transmit pairs in kHz.
struct BandTestTable {
    const char* key;
    TestPair records[8];
};

constexpr BandTestTable kTestTables[] = {
    {"136", {{143100, 143000}, {136100, 136000}, {149900, 149975}, {143500, 143500},
             {143550, 143550}, {143600, 143600}, {143550, 143550}, {143650, 143650}}},
    {"146", {{162100, 162000}, {150100, 150000}, {173900, 173975}, {162500, 162500},
             {162550, 162550}, {162600, 162600}, {162550, 162550}, {162650, 162650}}},
    {"350", {{360100, 360000}, {350100, 350000}, {369900, 369975}, {360300, 360300},
             {360350, 360350}, {360400, 360400}, {360350, 360350}, {360450, 360450}}},
    {"370", {{380100, 380000}, {370100, 370000}, {389900, 389975}, {380500, 380500},
             {380550, 380550}, {380600, 380600}, {380550, 380550}, {380650, 380650}}},
    {"400", {{410100, 410000}, {400100, 400000}, {419900, 419975}, {410500, 410500},
             {410550, 410550}, {410600, 410600}, {410550, 410550}, {410650, 410650}}},
    {"450", {{460100, 460000}, {450100, 450000}, {469900, 469975}, {460300, 460300},
             {460350, 460350}, {460400, 460400}, {460350, 460350}, {460450, 460450}}},
};

constexpr const char* kCustomBandDefaults = "25066044759360446551FFFF00";  // 0250..025C
constexpr const char* kScanDefaults = "0000050606";                       // 0260..0264
constexpr const char* kOptionDefaults = "FF090302FD000000FFFFFFFFFFFFFFFF";  // 03C0..03CF

std::string Filler(const char* byteText, int bytes) { return RepeatText(byteText, 2 * bytes); }

// A test channel record of two frequencies and eight unused FF bytes.
std::string TestRecord(Frequency rx, Frequency tx) {
    return EncodeFrequencyField(rx) + EncodeFrequencyField(tx) + Filler("F", 8);
}

// The default table text of a fixed band, or empty for custom and unknown keys.
std::string FixedBandTestTable(const std::string& bandKey) {
    for (const BandTestTable& table : kTestTables) {
        if (bandKey != table.key) continue;
        std::string text;
        for (const TestPair& pair : table.records)
            text += TestRecord(Frequency::FromKHz(pair.rxKHz), Frequency::FromKHz(pair.txKHz));
        return text;
    }
    return {};
}

// The custom band's three records: near the lower edge, the middle and the upper edge. A
// middle half way between two 10 Hz units is rounded up; the snap makes the direction
// matter only for limits that lie on neither raster.
std::string CustomTestTable(Frequency lower, Frequency upper) {
    const std::int64_t sum = lower.Units() + upper.Units();
    const Frequency middle = SnapToRaster(Frequency::FromUnits((sum + 1) / 2)).frequency;
    constexpr Frequency near = Frequency::FromKHz(50), nearer = Frequency::FromKHz(150);
    return TestRecord(lower + nearer, lower + near) + TestRecord(middle + nearer, middle + near) +
           TestRecord(upper - near, upper - nearer);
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
    const auto limit = [](double mhz) { return Frequency::FromMHz(mhz).value_or(Frequency()); };
    const std::string table = key == "custom" ? CustomTestTable(limit(state.BandLowerLimit), limit(state.BandUpperLimit))
                                              : FixedBandTestTable(key);
    WriteField(image, fields::TestChannelTable, table);
}

}  // namespace nvc

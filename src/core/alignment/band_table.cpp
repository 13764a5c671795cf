#include "core/alignment/band_table.h"

#include "core/app/edition.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

constexpr Band kBands[] = {
    {"136", "VHF:136-150MHz", "5136583230F1", 136, 150},
    {"146", "VHF:146-174MHz", "5136583230F0", 146, 174},
    {"350", "UHF:350-370MHz", "5137583230FE", 350, 370},
    {"370", "UHF:370-390MHz", "5137583230FD", 370, 390},
    {"400", "UHF:400-420MHz", "5137583230F8", 400, 420},
    {"450", "UHF:450-470MHz", "5137583230F4", 450, 470},
    {"custom", "", "5137583230FC", 0, 0},
};

// The fixed limits of the custom band in the PMR446 edition.
constexpr double kPmrLower = 446.0;
constexpr double kPmrUpper = 446.99375;

}  // namespace

const Band* FindBand(const std::string& key) {
    for (const Band& band : kBands)
        if (key == band.key) return &band;
    return nullptr;
}

std::string BandLabel(const AppState& state, const std::string& bandKey) {
    const Band* band = FindBand(bandKey);
    if (!band) return {};
    if (bandKey != "custom") return band->label;
    if (EditionProfile(state.EditionKey).pmr446) return kPmrBandLabel;
    const std::string name = LoadMessage(state, kMsgCustomBand);
    return name.empty() ? "Custom band" : name;
}

std::string BandKeyFromIdentifier(const std::string& field16) {
    // The band byte stands at byte 2 in the stored (reversed) form and at byte 5 in the
    // forward form; either place is accepted, and the table order decides between two hits.
    const std::string atByte5 = field16.size() >= 12 ? UpperText(field16.substr(10, 2)) : std::string();
    const std::string atByte2 = field16.size() >= 6 ? UpperText(field16.substr(4, 2)) : std::string();
    for (const Band& band : kBands) {
        const std::string bandByte = std::string(band.identifier).substr(10, 2);
        if (atByte5 == bandByte || atByte2 == bandByte) return band.key;
    }
    return {};
}

std::string IdentifierOfBand(const std::string& bandKey) {
    const Band* band = FindBand(bandKey.substr(0, 12));
    return band ? band->identifier : std::string();
}

void DetectBand(AppState& state, const std::string& image) {
    const std::string key = BandKeyFromIdentifier(ReadField(image, fields::BandIdField));
    state.CurrentBandKey = key;
    if (key.empty()) return;
    if (key != "custom") {
        const Band* band = FindBand(key);
        state.BandLowerLimit = band->lower;
        state.BandUpperLimit = band->upper;
    } else if (EditionProfile(state.EditionKey).pmr446) {
        state.BandLowerLimit = kPmrLower;
        state.BandUpperLimit = kPmrUpper;
    } else {
        // A never-set limit (FFFFFFFF) counts as 0 MHz.
        state.BandLowerLimit = DecodeFrequencyField(ReadField(image, fields::CustomLowerLimit)).value_or(0.0);
        state.BandUpperLimit = DecodeFrequencyField(ReadField(image, fields::CustomUpperLimit)).value_or(0.0);
    }
}

std::string FixedBandHolding(Frequency frequency) {
    for (const Band& band : kBands)
        if (band.upper > 0 && frequency >= Frequency::FromMHz(band.lower) && frequency <= Frequency::FromMHz(band.upper))
            return band.key;
    return {};
}

std::string BandLimitsText(const AppState& state) {
    return FormatLimitMHz(state.BandLowerLimit) + "-" + FormatLimitMHz(state.BandUpperLimit);
}

const std::array<double, 8>& PmrChannelTable() {
    // Written out rather than computed, so that a typed "446.05625" compares equal.
    static const std::array<double, 8> channels = {446.00625, 446.01875, 446.03125, 446.04375,
                                                   446.05625, 446.06875, 446.08125, 446.09375};
    return channels;
}

}  // namespace nvc

namespace nvc {

const std::array<Frequency, 8>& PmrChannels() {
    static const std::array<Frequency, 8> channels = [] {
        std::array<Frequency, 8> typed{};
        for (size_t i = 0; i < typed.size(); ++i) typed[i] = *Frequency::FromMHz(PmrChannelTable()[i]);
        return typed;
    }();
    return channels;
}

bool OutOfBand(const AppState& state, Frequency frequency) {
    // The limits are whole 10 Hz values, so the tolerance of the MHz test is no unit at all.
    const Frequency lower = Frequency::FromMHz(state.BandLowerLimit).value_or(Frequency());
    const Frequency upper = Frequency::FromMHz(state.BandUpperLimit).value_or(Frequency());
    return frequency < lower || frequency > upper;
}

bool InBand(const AppState& state, Frequency frequency) { return state.BandUpperLimit <= 0 || !OutOfBand(state, frequency); }

}  // namespace nvc

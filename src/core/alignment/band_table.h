#pragma once
// The radio's bands: their keys, list labels, identifiers and limits, and how the band of
// an image is recognised from its identifier at 03D0.
#include <array>
#include <string>

#include "core/app/app_state.h"
#include "core/image/frequency.h"

namespace nvc {

struct Band {
    const char* key;         // "136", "146", "350", "370", "400", "450", "custom"
    const char* label;       // band list text; custom's text comes from the catalogue
    const char* identifier;  // 12 hex digits, forward order
    double lower;            // MHz; 0 for custom (taken from the image)
    double upper;
};

// The band with this key, or nullptr.
const Band* FindBand(const std::string& key);

inline constexpr int kMsgCustomBand = 4027;
inline constexpr const char* kPmrBandLabel = "UHF:446MHz";
// The band as the user knows it from the band list: "VHF:136-150MHz", "UHF:446MHz" for the
// PMR446 edition's band, the catalogue's name of the custom band in the other editions;
// empty for no band. The internal key ("custom") is never shown.
std::string BandLabel(const AppState& state, const std::string& bandKey);

// Sets CurrentBandKey from 03D0 of the image and, for a recognised key, the limits.
void DetectBand(AppState& state, const std::string& image);

std::string BandKeyFromIdentifier(const std::string& field16);
std::string IdentifierOfBand(const std::string& bandKey);

// The key of the first fixed band (not custom) whose limits hold the frequency, or "".
std::string FixedBandHolding(Frequency frequency);
// The current band's limits with all their digits: "450-470", "446-446.99375".
std::string BandLimitsText(const AppState& state);

// The eight PMR446 channel frequencies.
const std::array<double, 8>& PmrChannelTable();
// The same as frequencies.
const std::array<Frequency, 8>& PmrChannels();
// True when the frequency lies outside the current band's limits.
bool OutOfBand(const AppState& state, Frequency frequency);
// True when it lies inside them, or when no band is known (upper limit 0).
bool InBand(const AppState& state, Frequency frequency);

}  // namespace nvc

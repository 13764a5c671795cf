#pragma once
// The radio's bands, their identifiers, the default image of each edition and the
// frequency rules (raster, legal range) that every editor shares.
#include <array>
#include <string>

#include "core/app/app_state.h"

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

// Replaces `image` with the default image of state.EditionKey.
void BuildDefaultImage(const AppState& state, std::string& image);
// Default image, then the band's identifier at 03D0 and its default test table at 0110.
void ApplyBand(const AppState& state, std::string& image, const std::string& bandKey);
// Sets CurrentBandKey from 03D0 of the image and, for a recognised key, the limits.
void DetectBand(AppState& state, const std::string& image);
// Writes the default test table of CurrentBandKey at 0110 (custom: from the limits).
void DefaultTestTable(const AppState& state, std::string& image);

std::string BandKeyFromIdentifier(const std::string& field16);
std::string IdentifierOfBand(const std::string& bandKey);

// Snaps to the nearer of the 6.25 kHz and 5 kHz raster points at or below the value;
// rasterFlag is 1 for 6.25 kHz and 0 for 5 kHz. Returns "%9.5f".
std::string SnapToRaster(const std::string& frequencyText, int* rasterFlag = nullptr);
double ClampFrequency(const AppState& state, double mhz);
std::string NormaliseFrequencyText(const AppState& state, const std::string& frequencyText);
// The eight PMR446 channel frequencies of edition nvc446.
const std::array<double, 8>& PmrChannelTable();
// True when the frequency lies outside [lower - 0.000001, upper + 0.000001].
bool OutOfBand(const AppState& state, double mhz);

// The main window title that RefreshTitle sets, e.g. "NVC446 V2.13    [UHF:446MHz]".
std::string TitleText(const AppState& state);

}  // namespace nvc

#include "core/alignment/frequency_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/alignment/alignment_messages.h"
#include "core/alignment/band_table.h"
#include "core/app/edition.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// The two channel rasters in 10 Hz units.
constexpr std::int64_t k625Raster = 625;
constexpr std::int64_t k5Raster = 500;

std::int64_t Distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

SnappedFrequency SnapToRaster(Frequency frequency) {
    const std::int64_t units = frequency.Units();
    if (units % k625Raster == 0) return {frequency, 1};
    if (units % k5Raster == 0) return {frequency, 0};
    // Only the raster points at or below the value (towards zero) compete; a tie goes to 5 kHz.
    const std::int64_t below625 = units / k625Raster * k625Raster;
    const std::int64_t below5 = units / k5Raster * k5Raster;
    if (Distance(below5, units) > Distance(below625, units)) return {Frequency::FromUnits(below625), 1};
    return {Frequency::FromUnits(below5), 0};
}

std::string SnapToRaster(const std::string& frequencyText, int* rasterFlag) {
    const SnappedFrequency snapped =
        SnapToRaster(ReadShownFrequency(frequencyText).value_or(Frequency()));
    if (rasterFlag) *rasterFlag = snapped.raster;
    return ShowMHz(snapped.frequency);
}

Frequency ClampFrequency(const AppState& state, Frequency frequency) {
    if (!EditionProfile(state.EditionKey).pmr446) {
        constexpr Frequency lowest = Frequency::FromKHz(100000), highest = Frequency::FromKHz(999000);
        return std::clamp(frequency, lowest, highest);
    }
    // PMR446: only the eight channel frequencies are legal; a typed channel number 1..8
    // selects that channel and anything else falls back to channel 1.
    const std::array<Frequency, 8>& channels = PmrChannels();
    for (Frequency channel : channels)
        if (frequency == channel) return frequency;
    const std::int64_t n = frequency.Units() / Frequency::kUnitsPerMHz;
    if (n >= 1 && n <= 8) return channels[static_cast<size_t>(n - 1)];
    return channels[0];
}

double ClampFrequency(const AppState& state, double mhz) {
    if (!EditionProfile(state.EditionKey).pmr446) return std::clamp(mhz, 100.0, 999.0);
    const std::array<double, 8>& channels = PmrChannelTable();
    for (double channel : channels)
        if (mhz == channel) return mhz;
    const int n = ReadInteger(FormatMHz(mhz));
    if (n >= 1 && n <= 8) return channels[static_cast<size_t>(n - 1)];
    return channels[0];
}

SnappedFrequency NormaliseFrequency(const AppState& state, Frequency typed) {
    return SnapToRaster(ClampFrequency(state, typed));
}

SnappedFrequency NormaliseFrequencyText(const AppState& state, const std::string& typed) {
    return NormaliseFrequency(state, ReadShownFrequency(typed).value_or(Frequency()));
}

namespace {

constexpr double kHalfRasterMHz = 0.003125;  // half of the 6.25 kHz raster

std::string MHzText(double mhz) { return TrimText(FormatMHz(mhz)); }

// The PMR446 channel the frequency stands for, or nothing: a channel number 1..8 as the
// dialog reads it, or the channel within half a raster step.
std::optional<double> PmrChannelOf(double mhz) {
    const std::array<double, 8>& channels = PmrChannelTable();
    const int n = ReadInteger(FormatMHz(mhz));
    if (n >= 1 && n <= 8 && mhz < 9) return channels[static_cast<size_t>(n - 1)];
    for (double channel : channels)
        if (std::fabs(mhz - channel) < kHalfRasterMHz - 1e-9) return channel;
    return std::nullopt;
}

bool InBand(const AppState& state, double mhz) { return state.BandUpperLimit <= 0 || !OutOfBand(state, mhz); }

// A number from a file or the command line: its sixth decimal rounds the fifth.
Frequency FromFileValue(double mhz) {
    char text[64];
    const auto printed = std::to_chars(text, text + sizeof text, mhz, std::chars_format::fixed, 6);
    return ParseFrequency(std::string_view(text, static_cast<size_t>(printed.ptr - text)), '.').value_or(Frequency());
}

}  // namespace

FrequencyHold HoldFrequency(const AppState& state, double mhz) {
    FrequencyHold hold;
    const CoreText given = Lit(MHzText(mhz));
    double target = mhz;
    if (EditionProfile(state.EditionKey).pmr446) {
        const std::optional<double> channel = PmrChannelOf(mhz);
        if (!channel) {
            const std::array<double, 8>& channels = PmrChannelTable();
            hold.refusal = Msg(kMsgNotPmrChannel, {given, Lit(MHzText(channels.front())), Lit(MHzText(channels.back()))});
            return hold;
        }
        target = *channel;
    } else if (!InBand(state, mhz)) {
        hold.refusal = Msg(kMsgHoldOutsideBand, {given, Lit(BandLimitsText(state))});
        return hold;
    } else if (ClampFrequency(state, mhz) != mhz) {
        hold.refusal = Msg(kMsgHoldOutsideRange, {given, Lit(FormatLimitMHz(ClampFrequency(state, 0))),
                                                  Lit(FormatLimitMHz(ClampFrequency(state, 1e9)))});
        return hold;
    }
    const SnappedFrequency held = NormaliseFrequency(state, FromFileValue(target));
    if (!InBand(state, held.frequency)) {
        hold.refusal = Msg(kMsgHoldOutsideBand, {given, Lit(BandLimitsText(state))});
        return hold;
    }
    hold.held = held;
    if (held.frequency != Frequency::FromMHz(mhz))
        hold.note = Msg(kMsgStoredAs, {mhz < 9 ? Msg(kMsgChannelNumber, {Lit(ReadInteger(FormatMHz(mhz)))}) : Lit(MHzText(mhz)),
                                       Lit(TrimText(ShowMHz(held.frequency)))});
    return hold;
}

}  // namespace nvc

#include "core/alignment/frequency_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/alignment/alignment_messages.h"
#include "core/alignment/band_table.h"
#include "core/app/edition.h"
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

SnappedFrequency NormaliseFrequency(const AppState& state, Frequency typed) {
    return SnapToRaster(ClampFrequency(state, typed));
}

SnappedFrequency NormaliseFrequencyText(const AppState& state, const std::string& typed) {
    return NormaliseFrequency(state, ReadShownFrequency(typed).value_or(Frequency()));
}

namespace {

// Half of the 6.25 kHz raster is 312.5 units: the channel within it is the one at most 312 away.
constexpr std::int64_t kWithinHalfRaster = 312;

std::string MHzText(Frequency frequency) { return TrimText(ShowMHz(frequency)); }

// The whole megahertz of a frequency below 9 MHz: a PMR446 channel number as the dialog
// reads one.
std::int64_t WholeMHz(Frequency frequency) { return frequency.Units() / Frequency::kUnitsPerMHz; }
bool BelowNineMHz(Frequency frequency) { return frequency < Frequency::FromKHz(9000); }

// The PMR446 channel the frequency stands for, or nothing: a channel number 1..8 as the
// dialog reads it, or the channel within half a raster step.
std::optional<Frequency> PmrChannelOf(Frequency frequency) {
    const std::array<Frequency, 8>& channels = PmrChannels();
    const std::int64_t n = WholeMHz(frequency);
    if (n >= 1 && n <= 8 && BelowNineMHz(frequency)) return channels[static_cast<size_t>(n - 1)];
    for (Frequency channel : channels)
        if (Distance(frequency.Units(), channel.Units()) <= kWithinHalfRaster) return channel;
    return std::nullopt;
}

}  // namespace

FrequencyHold HoldFrequency(const AppState& state, Frequency given) {
    FrequencyHold hold;
    const CoreText givenText = Lit(MHzText(given));
    Frequency target = given;
    if (EditionProfile(state.EditionKey).pmr446) {
        const std::optional<Frequency> channel = PmrChannelOf(given);
        if (!channel) {
            std::string channels;
            for (const Frequency channel : PmrChannels()) channels += (channels.empty() ? "" : ", ") + MHzText(channel);
            hold.refusal = Msg(kMsgNotPmrChannel, {givenText, Lit(channels)});
            return hold;
        }
        target = *channel;
    } else if (!InBand(state, given)) {
        hold.refusal = Msg(kMsgHoldOutsideBand, {givenText, Lit(BandLimitsText(state))});
        return hold;
    } else if (ClampFrequency(state, given) != given) {
        const Frequency lowest = ClampFrequency(state, Frequency()), highest = ClampFrequency(state, Frequency::FromKHz(1'000'000'000));
        hold.refusal = Msg(kMsgHoldOutsideRange, {givenText, Lit(FormatLimitMHz(lowest.MHz())), Lit(FormatLimitMHz(highest.MHz()))});
        return hold;
    }
    const SnappedFrequency held = NormaliseFrequency(state, target);
    if (!InBand(state, held.frequency)) {
        hold.refusal = Msg(kMsgHoldOutsideBand, {givenText, Lit(BandLimitsText(state))});
        return hold;
    }
    hold.held = held;
    if (held.frequency != given)
        hold.note = Msg(kMsgStoredAs, {BelowNineMHz(given) ? Msg(kMsgChannelNumber, {Lit(static_cast<int>(WholeMHz(given)))}) : givenText,
                                       Lit(MHzText(held.frequency))});
    return hold;
}

}  // namespace nvc

#include "core/alignment/frequency_rules.h"

#include <cmath>
#include <optional>

#include "core/alignment/alignment_messages.h"
#include "core/alignment/band_table.h"
#include "core/app/edition.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// True when the product prints as a whole number in "%9.5f": the frequency lies on that raster.
bool PrintsWhole(double product) {
    const std::string text = FormatDouble("%9.5f", product);
    return text.size() >= 5 && text.compare(text.size() - 5, 5, "00000") == 0;
}

double SnapValue(double v, int& flag) {
    const double steps625 = v * 160;  // 6.25 kHz steps
    const double steps5 = v * 200;    // 5 kHz steps
    if (PrintsWhole(steps625)) {
        flag = 1;
        return steps625 * 0.00625;
    }
    if (PrintsWhole(steps5)) {
        flag = 0;
        return steps5 * 0.005;
    }
    if (!std::isfinite(steps625) || !std::isfinite(steps5)) {
        flag = 0;  // too large for either raster; the callers clamp it afterwards
        return v;
    }
    // Only the raster points at or below the value compete; a tie goes to 5 kHz.
    const double g = std::trunc(steps625) * 0.00625;
    const double f = std::trunc(steps5) * 0.005;
    if (std::fabs(f - v) > std::fabs(g - v)) {
        flag = 1;
        return g;
    }
    flag = 0;
    return f;
}

}  // namespace

std::string SnapToRaster(const std::string& frequencyText, int* rasterFlag) {
    int flag = 0;
    const double snapped = SnapValue(ReadDecimal(frequencyText), flag);
    if (rasterFlag) *rasterFlag = flag;
    return FormatMHz(snapped);
}

double ClampFrequency(const AppState& state, double mhz) {
    if (!EditionProfile(state.EditionKey).pmr446) {
        if (mhz < 100) return 100;
        if (mhz > 999) return 999;
        return mhz;
    }
    // PMR446: only the eight channel frequencies are legal; a typed channel number 1..8
    // selects that channel and anything else falls back to channel 1.
    const std::array<double, 8>& channels = PmrChannelTable();
    for (double channel : channels)
        if (mhz == channel) return mhz;
    const int n = ReadInteger(FormatMHz(mhz));
    if (n >= 1 && n <= 8) return channels[static_cast<size_t>(n - 1)];
    return channels[0];
}

std::string NormaliseFrequencyText(const AppState& state, const std::string& frequencyText) {
    return FormatMHz(ClampFrequency(state, ReadDecimal(frequencyText)));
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
    const std::string text = SnapToRaster(NormaliseFrequencyText(state, FormatDouble("%.6f", target)));
    if (!InBand(state, ReadDecimal(text))) {
        hold.refusal = Msg(kMsgHoldOutsideBand, {given, Lit(BandLimitsText(state))});
        return hold;
    }
    hold.text = text;
    if (text != FormatMHz(mhz))
        hold.note = Msg(kMsgStoredAs, {mhz < 9 ? Msg(kMsgChannelNumber, {Lit(ReadInteger(FormatMHz(mhz)))}) : Lit(MHzText(mhz)),
                                       Lit(TrimText(text))});
    return hold;
}

}  // namespace nvc

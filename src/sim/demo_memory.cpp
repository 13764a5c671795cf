#include "sim/demo_memory.h"

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"

namespace nvc::sim {
namespace {

constexpr SquelchCode kNoCode{};
constexpr SquelchCode Qt(int tenths) { return SquelchCode::Tone(tenths); }
constexpr SquelchCode Dqt(int digits, bool inverted) { return SquelchCode::Dqt(digits, inverted); }

struct DemoChannel {
    SquelchCode decode;
    SquelchCode encode;
    bool transmits;
    bool busyLockout;
    bool beatShift;
    bool narrow;
    bool lowPower;
    bool scanned;
};

// One channel a line, in channel order.
constexpr DemoChannel kChannels[kDemoChannels] = {
    {kNoCode, kNoCode, true, false, false, false, false, true},                        // open channel
    {Qt(670), Qt(670), true, false, false, false, false, true},                        // QT tone 67.0
    {Qt(885), Qt(885), true, true, false, false, false, true},                         // 88.5, busy lockout
    {Dqt(0x023, false), Dqt(0x023, false), true, false, false, false, false, true},    // DQT code D023N
    {Dqt(0x754, true), Dqt(0x754, true), true, true, false, false, false, true},       // inverted D754I
    {Qt(1000), Qt(1000), true, false, false, true, true, false},                       // narrow, low power
    {kNoCode, kNoCode, false, false, false, false, false, false},                      // receive only
    {Qt(1514), Dqt(0x411, false), true, false, true, false, false, false},             // 151.4/D411N, beat shift
};

constexpr int kCarrierOperatedScan = 2;
constexpr int kPriorityChannel = 1;

// The frequency of demo channel n (1-based): the eight PMR446 channels where the edition
// has them, else steps of 25 kHz from one megahertz above the band's lower limit.
double ChannelMHz(const AppState& band, int n) {
    if (band.CurrentBandKey.empty() || band.BandUpperLimit - band.BandLowerLimit < 1.0)
        return PmrChannelTable()[static_cast<size_t>(n - 1)];
    return band.BandLowerLimit + 1.0 + 0.025 * (n - 1);
}

}  // namespace

std::string DemoImage(const AppState& state) {
    AppState band = state;
    std::string image;
    BuildDefaultImage(band, image);
    DetectBand(band, image);
    const bool pmr = band.BandUpperLimit - band.BandLowerLimit < 1.0;
    for (int n = 1; n <= kDemoChannels; ++n) {
        const DemoChannel& channel = kChannels[n - 1];
        ChannelSettings settings;
        settings.rxText = FormatMHz(ChannelMHz(band, n));
        settings.txText = channel.transmits ? settings.rxText : "";
        settings.decode = channel.decode;
        settings.encode = channel.encode;
        settings.busyLockout = channel.busyLockout;
        settings.beatShift = channel.beatShift;
        // PMR446 radios use narrow channels throughout.
        settings.wide = !pmr && !channel.narrow;
        settings.highPower = !channel.lowPower;
        settings.rxRaster = settings.txRaster = 1;
        WriteChannelRecord(image, n, BuildChannelRecord(settings));
        WriteScanMember(image, n, channel.scanned);
    }
    WriteByte(image, fields::ScanMode, kCarrierOperatedScan);
    WritePriorityChannel(image, kPriorityChannel);
    WritePowerSettings(image, PowerSettings{PowerChoice::Selectable, false});
    return image;
}

}  // namespace nvc::sim

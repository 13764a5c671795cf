#include "core/editor/image_diff.h"

#include <algorithm>
#include <functional>

#include "core/alignment/band_table.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/channel_record.h"
#include "core/image/custom_band_block.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"
#include "core/image/test_channels.h"
#include "core/image/test_data.h"
#include "core/image/tone_field.h"

namespace nvc {

namespace {

std::string OnOff(bool on) { return on ? "on" : "off"; }
std::string MHzText(const std::optional<double>& mhz) { return mhz ? TrimText(FormatMHz(*mhz)) : "none"; }
std::string CodeText(const std::string& field) { return DecodeCode(field, "none"); }

std::string ChoiceText(int value, std::initializer_list<const char*> names) {
    if (value >= 0 && value < static_cast<int>(names.size())) return *(names.begin() + value);
    return "value " + std::to_string(value);
}

std::string OffOrUnit(int value, int scale, const char* unit) {
    return value == 0 ? "off" : std::to_string(value * scale) + " " + unit;
}

std::string HalfSeconds(int value) { return value == 0 ? "none" : FormatDouble("%3.1f", value * 0.5) + " s"; }

std::string BandText(const AppState& state, const std::string& image) {
    const std::string label = BandLabel(state, BandKeyFromIdentifier(ReadField(image, fields::BandIdField)));
    return label.empty() ? "unknown" : label;
}

// Collects the lines and remembers which bytes they explain.
class Differ {
public:
    Differ(const std::string& from, const std::string& to) : from_(UpperText(from)), to_(UpperText(to)) {
        explained_.assign(static_cast<size_t>(std::max(from_.size(), to_.size()) / 2 + 1), false);
    }

    // A line when the value differs; a difference explains the bytes of `field`.
    void Compare(const std::string& what, Field field, const std::function<std::string(const std::string&)>& value) {
        const std::string a = value(from_), b = value(to_);
        if (a != b) Add(what + ": " + a + " -> " + b, field);
    }
    // The same for one value of a channel or test channel: "owner: what a -> b".
    void CompareIn(const std::string& owner, const std::string& what, Field field, const std::string& a,
                   const std::string& b) {
        if (a != b) Add(owner + ": " + what + " " + a + " -> " + b, field);
    }
    void Explain(Field field) {
        for (int i = 0; i < field.length; ++i)
            if (static_cast<size_t>(field.address + i) < explained_.size()) explained_[static_cast<size_t>(field.address + i)] = true;
    }
    void Add(const std::string& line, Field field) {
        lines_.push_back(line);
        Explain(field);
    }
    const std::string& From() const { return from_; }
    const std::string& To() const { return to_; }

    // Changed bytes no line explains, as address ranges named after their area.
    std::vector<std::string> Finish() {
        for (int address = 0; address < static_cast<int>(explained_.size()); ++address) {
            if (!Differs(address)) continue;
            int last = address;
            while (Differs(last + 1) && AreaName(last + 1) == AreaName(address)) ++last;
            lines_.push_back(AreaName(address) + " differ at " + ToHexField(address, 2) +
                             (last > address ? "-" + ToHexField(last, 2) : ""));
            address = last;
        }
        return lines_;
    }

private:
    bool Differs(int address) const {
        if (address < 0 || static_cast<size_t>(address) >= explained_.size() || explained_[static_cast<size_t>(address)])
            return false;
        const Field byte{address, 1};
        return ReadField(from_, byte) != ReadField(to_, byte);
    }
    static std::string AreaName(int address) {
        const auto in = [address](Field f) { return address >= f.address && address < f.address + f.length; };
        if (in(fields::ChannelBlock)) return "channel records";
        if (in(fields::TestChannelTable)) return "test channels";
        if (in(fields::CustomBandBlock)) return "custom band";
        if (in(fields::ScanMemberTable)) return "scan list";
        if (in(Field{0x0260, 5}) || in(Field{0x03C0, 8})) return "settings";
        if (in(fields::BandIdField)) return "band identifier";
        if (in(fields::TestDataBlock)) return "test data";
        return "unused bytes";
    }

    std::string from_, to_;
    std::vector<bool> explained_;
    std::vector<std::string> lines_;
};

std::string ChannelSummary(const ChannelRecord& r, bool scan) {
    if (!r.inUse) return "empty";
    return "receive " + MHzText(r.rxMHz) + ", transmit " + MHzText(r.txMHz) + ", decode " + CodeText(r.decodeField) +
           ", encode " + (r.txMHz ? CodeText(r.encodeField) : "none") + ", scan " + OnOff(scan) + ", " +
           (r.wide ? "wide" : "narrow") + ", " + (r.highPower ? "high" : "low") + " power";
}

void CompareChannel(Differ& d, int n) {
    const Field record = ChannelRecordField(n), scanByte = ScanMemberField(n);
    const ChannelRecord a = ParseChannelRecord(ReadField(d.From(), record));
    const ChannelRecord b = ParseChannelRecord(ReadField(d.To(), record));
    const bool scanA = ReadScanMember(d.From(), n), scanB = ReadScanMember(d.To(), n);
    const std::string name = "channel " + std::to_string(n);
    if (a.inUse != b.inUse) {
        d.Add(name + ": " + ChannelSummary(a, scanA) + " -> " + ChannelSummary(b, scanB), record);
        d.Explain(scanByte);
        return;
    }
    if (!a.inUse) return;  // both empty: any byte change is listed by address
    auto line = [&](const char* what, const std::string& x, const std::string& y, Field field) {
        d.CompareIn(name, what, field, x, y);
    };
    const Field rx{record.address, 4}, tx{record.address + 4, 4}, decode{record.address + 8, 2},
        encode{record.address + 10, 2}, flags{record.address + 12, 1};
    line("receive", MHzText(a.rxMHz), MHzText(b.rxMHz), rx);
    line("transmit", MHzText(a.txMHz), MHzText(b.txMHz), tx);
    line("decode", CodeText(a.decodeField), CodeText(b.decodeField), decode);
    line("encode", a.txMHz ? CodeText(a.encodeField) : "none", b.txMHz ? CodeText(b.encodeField) : "none", encode);
    line("busy lockout", OnOff(a.busyLockout), OnOff(b.busyLockout), flags);
    line("beat shift", OnOff(a.beatShift), OnOff(b.beatShift), flags);
    line("scan", OnOff(scanA), OnOff(scanB), scanByte);
    line("bandwidth", a.wide ? "wide" : "narrow", b.wide ? "wide" : "narrow", flags);
    line("power", a.highPower ? "high" : "low", b.highPower ? "high" : "low", flags);
}

void CompareSettings(const AppState& state, Differ& d) {
    auto byte = [](Field f) { return [f](const std::string& image) { return ReadByte(image, f); }; };
    d.Compare("band", fields::BandIdField, [&state](const std::string& i) { return BandText(state, i); });
    d.Compare("scan mode", fields::ScanMode, [&](const std::string& i) {
        return ChoiceText(byte(fields::ScanMode)(i), {"off", "time-operated", "carrier-operated"});
    });
    d.Compare("priority channel", fields::PriorityChannel, [](const std::string& i) {
        const int channel = ReadPriorityChannel(i);
        return channel == 0 ? std::string("none") : std::to_string(channel);
    });
    d.Compare("revert channel", fields::RevertChannel, [](const std::string& i) {
        return ChoiceText(ReadRevertListPosition(i),
                          {"selected", "selected + talk back", "last called", "last used", "priority",
                           "priority + talk back"});
    });
    d.Compare("transmit pause", fields::TxPauseTime, [&](const std::string& i) { return HalfSeconds(byte(fields::TxPauseTime)(i)); });
    d.Compare("scan dwell", fields::ScanDwellTime, [&](const std::string& i) { return HalfSeconds(byte(fields::ScanDwellTime)(i)); });
    d.Compare("key beep", fields::FunctionBits, [](const std::string& i) { return OnOff(ReadFunctionSettings(i).beep); });
    d.Compare("power save", fields::FunctionBits, [](const std::string& i) { return OnOff(ReadFunctionSettings(i).powerSave); });
    d.Compare("squelch level", fields::SquelchLevel, [&](const std::string& i) { return std::to_string(byte(fields::SquelchLevel)(i)); });
    d.Compare("monitor key", fields::MonitorKey, [&](const std::string& i) {
        return ChoiceText(byte(fields::MonitorKey)(i), {"off", "momentary", "latched", "squelch off"});
    });
    d.Compare("time-out timer", fields::TotTimer, [](const std::string& i) { return OffOrUnit(ReadTotTimer(i), 30, "s"); });
    d.Compare("time-out pre-alert", fields::TotPreAlert, [](const std::string& i) { return OffOrUnit(ReadTotPreAlert(i), 1, "s"); });
    d.Compare("time-out re-key", fields::TotRekeyTime, [](const std::string& i) { return OffOrUnit(ReadTotRekeyTime(i), 1, "s"); });
    d.Compare("time-out reset", fields::TotResetTime, [](const std::string& i) { return OffOrUnit(ReadTotResetTime(i), 1, "s"); });
    d.Compare("power", fields::PowerBits, [](const std::string& i) {
        return ChoiceText(static_cast<int>(ReadPowerSettings(i).choice), {"all high", "all low", "per channel"});
    });
    d.Compare("power switching", fields::PowerBits, [](const std::string& i) {
        return std::string(ReadPowerSettings(i).inhibitSwitching ? "inhibited" : "allowed");
    });
}

void CompareTestChannels(Differ& d) {
    for (int n = 1; n <= kTestChannelCount; ++n) {
        const Field record = TestChannelRecordField(n);
        const std::string name = "test channel " + std::to_string(n);
        const TestChannel a = ReadTestChannel(d.From(), n), b = ReadTestChannel(d.To(), n);
        auto text = [](const TestChannel& c, bool rx) { return c.empty ? std::string("none") : MHzText(rx ? c.rxMHz : c.txMHz); };
        d.CompareIn(name, "receive", Field{record.address, 4}, text(a, true), text(b, true));
        d.CompareIn(name, "transmit", Field{record.address + 4, 4}, text(a, false), text(b, false));
    }
}

void CompareCustomBand(Differ& d) {
    d.Compare("custom band lower limit", fields::CustomLowerLimit, [](const std::string& i) { return MHzText(ReadCustomBand(i).lowerMHz); });
    d.Compare("custom band upper limit", fields::CustomUpperLimit, [](const std::string& i) { return MHzText(ReadCustomBand(i).upperMHz); });
    d.Compare("first IF", fields::FirstIntermediateFrequency, [](const std::string& i) {
        const auto mhz = ReadCustomBand(i).firstIfMHz;
        return mhz ? FormatDouble("%5.2f", *mhz) : std::string("none");
    });
    d.Compare("high-side LO", fields::HighSideLocalOscillator, [](const std::string& i) { return OnOff(ReadCustomBand(i).highSideLo); });
}

// The alignment values by their names, as the alignment window shows them (un-inverted).
void CompareAlignment(Differ& d) {
    for (int item = 0; item < kAlignmentItemCount; ++item) {
        const AlignmentItem& entry = AlignmentItems()[static_cast<size_t>(item)];
        d.Compare(entry.name, entry.field, [item](const std::string& i) {
            const std::optional<int> value = ReadAlignmentValue(i, item);
            return value ? std::to_string(*value) : std::string("none");
        });
    }
}

}  // namespace

std::vector<std::string> DescribeImageDifferences(const AppState& state, const std::string& from,
                                                  const std::string& to) {
    Differ differ(from, to);
    for (int n = 1; n <= kChannelCount; ++n) CompareChannel(differ, n);
    CompareSettings(state, differ);
    CompareTestChannels(differ);
    CompareCustomBand(differ);
    CompareAlignment(differ);
    return differ.Finish();
}

}  // namespace nvc

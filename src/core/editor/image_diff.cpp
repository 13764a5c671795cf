/*
 * Compares two hex images field by field and returns one line per difference: channels first, then
 * settings, test channels, custom band and alignment values, then leftover changed bytes. Differ
 * holds both images in upper case and one flag per byte that records whether a line has already
 * explained it. Every line added through Compare, CompareIn or Add marks its field's bytes. Finish
 * runs last and turns bytes that still differ into address-range lines grouped by memory area.
 * Values are compared as rendered CoreText, so two raw values that display the same give no value
 * line.
 */
#include "core/editor/image_diff.h"

#include <algorithm>
#include <functional>

#include "core/alignment/band_table.h"
#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/editor/editor_messages.h"
#include "core/image/channel_record.h"
#include "core/image/custom_band_block.h"
#include "core/image/hex_codec.h"
#include "core/image/image_messages.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"
#include "core/image/test_channels.h"
#include "core/image/test_data.h"
#include "core/image/squelch_code.h"

namespace nvc {

namespace {

CoreText Word(int number) { return Msg(number); }
CoreText OnOff(bool on) { return Word(on ? kMsgDiffOn : kMsgDiffOff); }
CoreText MHzText(const std::optional<Frequency>& frequency) {
    // TrimText removes any surrounding spaces from ShowMHz's text. An absent frequency shows as
    // none.
    return frequency ? Lit(TrimText(ShowMHz(*frequency))) : Word(kMsgDiffNone);
}
CoreText CodeText(const SquelchCode& code) {
    return code.IsNone() ? Word(kMsgDiffNone) : Lit(FormatSquelchCode(code));
}
CoreText NumberOrNone(const std::optional<int>& value) { return value ? Lit(*value) : Word(kMsgDiffNone); }

CoreText ChoiceText(int value, std::initializer_list<int> names) {
    // The stored value indexes the word list, e.g. 1 with {off, time-operated, carrier-operated}
    // gives time-operated. A negative or too large value such as 5 gives "value 5".
    if (value >= 0 && value < static_cast<int>(names.size())) return Word(*(names.begin() + value));
    return Msg(kMsgDiffValueNumber, {Lit(value)});
}

CoreText OffOrSeconds(int value, int scale) {
    // Stored units times scale, e.g. a time-out timer of 4 with scale 30 shows "120 s". Zero means
    // off.
    return value == 0 ? Word(kMsgDiffOff) : Msg(kMsgDiffSeconds, {Lit(value * scale)});
}

CoreText HalfSeconds(int value) {
    // Half-second steps, e.g. 3 gives "1.5 s". Zero shows none rather than off.
    return value == 0 ? Word(kMsgDiffNone) : Msg(kMsgDiffSeconds, {Lit(FormatDouble("%3.1f", value * 0.5))});
}

CoreText BandText(const AppState& state, const std::string& image) {
    // An identifier with no band label shows unknown.
    const std::string label = BandLabel(state, BandKeyFromIdentifier(ReadField(image, fields::BandIdField)));
    return label.empty() ? Word(kMsgDiffUnknown) : Lit(label);
}

// Collects the lines and remembers which bytes they explain.
class Differ {
public:
    // Upper-casing keeps hex letter case from counting as a change. Two hex characters make one
    // byte, so the flags cover the longer image plus one.
    Differ(const std::string& from, const std::string& to) : from_(UpperText(from)), to_(UpperText(to)) {
        explained_.assign(static_cast<size_t>(std::max(from_.size(), to_.size()) / 2 + 1), false);
    }

    // A line when the value differs; a difference explains the bytes of `field`.
    void Compare(int what, Field field, const std::function<CoreText(const std::string&)>& value) {
        Compare(Word(what), field, value);
    }
    void Compare(const CoreText& what, Field field, const std::function<CoreText(const std::string&)>& value) {
        // When both sides render alike, the field is not marked, so any raw byte change inside it
        // is still listed by address in Finish.
        const CoreText a = value(from_), b = value(to_);
        if (a != b) Add(DiffKind::Setting, Msg(kMsgDiffSetting, {what, a, b}), field);
    }
    // The same for one value of a channel or test channel: "owner: what a -> b".
    void CompareIn(DiffKind kind, const CoreText& owner, int what, Field field, const CoreText& a, const CoreText& b) {
        if (a != b) Add(kind, Msg(kMsgDiffValue, {owner, Word(what), a, b}), field);
    }
    void Explain(Field field) {
        // Addresses beyond the flag vector are skipped.
        for (int i = 0; i < field.length; ++i)
            if (static_cast<size_t>(field.address + i) < explained_.size()) explained_[static_cast<size_t>(field.address + i)] = true;
    }
    void Add(DiffKind kind, CoreText text, Field field) {
        entries_.push_back({kind, std::move(text)});
        Explain(field);
    }
    const std::string& From() const { return from_; }
    const std::string& To() const { return to_; }

    // Changed bytes no line explains, as address ranges named after their area.
    std::vector<DiffEntry> Finish() {
        // Only unexplained bytes whose hex differs start a run.
        for (int address = 0; address < static_cast<int>(explained_.size()); ++address) {
            if (!Differs(address)) continue;
            // The run grows while the next byte also differs and lies in the same area, so one
            // range never spans two areas.
            int last = address;
            while (Differs(last + 1) && AreaName(last + 1) == AreaName(address)) ++last;
            // Bytes in the channel records get their own kind, so callers can tell them from other
            // byte lines.
            const DiffKind kind = AreaName(address) == kMsgDiffChannelRecords ? DiffKind::ChannelBytes : DiffKind::Bytes;
            entries_.push_back({kind, Msg(kMsgDiffBytes, {Word(AreaName(address)),
                                                          Lit(ToHexField(address, 2) + (last > address ? "-" + ToHexField(last, 2) : ""))})});
            // Continues after the run, so no byte is reported twice.
            address = last;
        }
        return entries_;
    }

private:
    bool Differs(int address) const {
        // Out-of-range and already explained bytes never count as different.
        if (address < 0 || static_cast<size_t>(address) >= explained_.size() || explained_[static_cast<size_t>(address)])
            return false;
        const Field byte{address, 1};
        return ReadField(from_, byte) != ReadField(to_, byte);
    }
    static int AreaName(int address) {
        // Each area is half-open, and the first matching test wins, with the channel block checked
        // first.
        const auto in = [address](Field f) { return address >= f.address && address < f.address + f.length; };
        if (in(fields::ChannelBlock)) return kMsgDiffChannelRecords;
        if (in(fields::TestChannelTable)) return kMsgDiffTestChannels;
        if (in(fields::CustomBandBlock)) return kMsgAreaCustomBand;
        if (in(fields::ScanMemberTable)) return kMsgAreaScanList;
        if (in(Field{0x0260, 5}) || in(Field{0x03C0, 8})) return kMsgDiffSettings;
        if (in(fields::BandIdField)) return kMsgAreaBandIdentifier;
        if (in(fields::TestDataBlock)) return kMsgAreaTestData;
        return kMsgDiffUnusedBytes;
    }

    std::string from_, to_;
    std::vector<bool> explained_;
    std::vector<DiffEntry> entries_;
};

CoreText ChannelSummary(const ChannelRecord& r, bool scan) {
    // An unused channel shows only the empty word.
    if (!r.inUse) return Word(kMsgDiffEmpty);
    return Msg(kMsgDiffChannelSummary,
               {MHzText(r.rx), MHzText(r.tx), CodeText(r.decode),
                r.tx ? CodeText(r.encode) : Word(kMsgDiffNone), OnOff(scan),
                Word(r.wide ? kMsgDiffWide : kMsgDiffNarrow), Word(r.highPower ? kMsgWordHigh : kMsgWordLow)});
}

void CompareChannel(Differ& d, int n) {
    // A channel's scan membership lives outside its record, so its byte is compared and explained
    // separately.
    const Field record = ChannelRecordField(n), scanByte = ScanMemberField(n);
    const ChannelRecord a = ParseChannelRecord(ReadField(d.From(), record));
    const ChannelRecord b = ParseChannelRecord(ReadField(d.To(), record));
    const bool scanA = ReadScanMember(d.From(), n), scanB = ReadScanMember(d.To(), n);
    const CoreText name = Msg(kMsgAreaChannel, {Lit(n)});
    // When one side is used and the other empty, a single summary line replaces the per-value
    // lines and explains the whole record and the scan byte.
    if (a.inUse != b.inUse) {
        d.Add(DiffKind::ChannelValue, Msg(kMsgDiffSetting, {name, ChannelSummary(a, scanA), ChannelSummary(b, scanB)}), record);
        d.Explain(scanByte);
        return;
    }
    if (!a.inUse) return;  // both empty: any byte change is listed by address
    auto line = [&](int what, const CoreText& x, const CoreText& y, Field field) {
        d.CompareIn(DiffKind::ChannelValue, name, what, field, x, y);
    };
    // Byte layout inside a record: receive 4 bytes at offset 0, transmit 4 at 4, decode 2 at 8,
    // encode 2 at 10 and a flag byte at 12. All four flag values share that byte, so any of their
    // lines explains it.
    const Field rx{record.address, 4}, tx{record.address + 4, 4}, decode{record.address + 8, 2},
        encode{record.address + 10, 2}, flags{record.address + 12, 1};
    // Without a transmit frequency the encode always shows none, so encode byte changes then
    // surface only as byte lines.
    const auto encodeText = [](const ChannelRecord& r) { return r.tx ? CodeText(r.encode) : Word(kMsgDiffNone); };
    const auto width = [](const ChannelRecord& r) { return Word(r.wide ? kMsgDiffWide : kMsgDiffNarrow); };
    const auto power = [](const ChannelRecord& r) { return Word(r.highPower ? kMsgWordHigh : kMsgWordLow); };
    line(kMsgDiffReceive, MHzText(a.rx), MHzText(b.rx), rx);
    line(kMsgDiffTransmit, MHzText(a.tx), MHzText(b.tx), tx);
    line(kMsgDiffDecode, CodeText(a.decode), CodeText(b.decode), decode);
    line(kMsgDiffEncode, encodeText(a), encodeText(b), encode);
    line(kMsgDiffBusyLockout, OnOff(a.busyLockout), OnOff(b.busyLockout), flags);
    line(kMsgDiffBeatShift, OnOff(a.beatShift), OnOff(b.beatShift), flags);
    line(kMsgDiffScan, OnOff(scanA), OnOff(scanB), scanByte);
    line(kMsgDiffBandwidth, width(a), width(b), flags);
    line(kMsgDiffPower, power(a), power(b), flags);
}

void CompareSettings(const AppState& state, Differ& d) {
    // Returns a reader that takes one raw byte of field f from an image.
    auto byte = [](Field f) { return [f](const std::string& image) { return ReadByte(image, f); }; };
    d.Compare(kMsgDiffBand, fields::BandIdField, [&state](const std::string& i) { return BandText(state, i); });
    d.Compare(kMsgDiffScanMode, fields::ScanMode, [&](const std::string& i) {
        return ChoiceText(byte(fields::ScanMode)(i), {kMsgDiffOff, kMsgDiffTimeOperated, kMsgDiffCarrierOperated});
    });
    d.Compare(kMsgDiffPriorityChannel, fields::PriorityChannel, [](const std::string& i) {
        const int channel = ReadPriorityChannel(i);
        // A stored 0 means no priority channel.
        return channel == 0 ? Word(kMsgDiffNone) : Lit(channel);
    });
    d.Compare(kMsgDiffRevertChannel, fields::RevertChannel, [](const std::string& i) {
        return ChoiceText(ReadRevertListPosition(i),
                          {kMsgDiffRevertSelected, kMsgDiffRevertSelectedTalkBack, kMsgDiffRevertLastCalled,
                           kMsgDiffRevertLastUsed, kMsgDiffRevertPriority, kMsgDiffRevertPriorityTalkBack});
    });
    d.Compare(kMsgDiffTransmitPause, fields::TxPauseTime, [&](const std::string& i) { return HalfSeconds(byte(fields::TxPauseTime)(i)); });
    d.Compare(kMsgDiffScanDwell, fields::ScanDwellTime, [&](const std::string& i) { return HalfSeconds(byte(fields::ScanDwellTime)(i)); });
    d.Compare(kMsgDiffKeyBeep, fields::FunctionBits, [](const std::string& i) { return OnOff(ReadFunctionSettings(i).beep); });
    d.Compare(kMsgDiffPowerSave, fields::FunctionBits, [](const std::string& i) { return OnOff(ReadFunctionSettings(i).powerSave); });
    d.Compare(kMsgDiffSquelchLevel, fields::SquelchLevel, [&](const std::string& i) { return Lit(byte(fields::SquelchLevel)(i)); });
    d.Compare(kMsgDiffMonitorKey, fields::MonitorKey, [&](const std::string& i) {
        return ChoiceText(byte(fields::MonitorKey)(i),
                          {kMsgDiffOff, kMsgDiffMonitorMomentary, kMsgDiffMonitorLatched, kMsgDiffMonitorSquelchOff});
    });
    // The timer counts in 30-second steps, the other three time-out values in seconds.
    d.Compare(kMsgDiffTotTimer, fields::TotTimer, [](const std::string& i) { return OffOrSeconds(ReadTotTimer(i), 30); });
    d.Compare(kMsgDiffTotPreAlert, fields::TotPreAlert, [](const std::string& i) { return OffOrSeconds(ReadTotPreAlert(i), 1); });
    d.Compare(kMsgDiffTotRekey, fields::TotRekeyTime, [](const std::string& i) { return OffOrSeconds(ReadTotRekeyTime(i), 1); });
    d.Compare(kMsgDiffTotReset, fields::TotResetTime, [](const std::string& i) { return OffOrSeconds(ReadTotResetTime(i), 1); });
    d.Compare(kMsgDiffPower, fields::PowerBits, [](const std::string& i) {
        return ChoiceText(static_cast<int>(ReadPowerSettings(i).choice),
                          {kMsgDiffPowerAllHigh, kMsgDiffPowerAllLow, kMsgDiffPowerPerChannel});
    });
    d.Compare(kMsgDiffPowerSwitching, fields::PowerBits, [](const std::string& i) {
        return Word(ReadPowerSettings(i).inhibitSwitching ? kMsgDiffInhibited : kMsgDiffAllowed);
    });
}

void CompareTestChannels(Differ& d) {
    // Test channel lines use the Setting kind, not ChannelValue.
    for (int n = 1; n <= kTestChannelCount; ++n) {
        const Field record = TestChannelRecordField(n);
        const CoreText name = Msg(kMsgAreaTestChannel, {Lit(n)});
        const TestChannel a = ReadTestChannel(d.From(), n), b = ReadTestChannel(d.To(), n);
        // An empty test channel shows none for both frequencies.
        auto text = [](const TestChannel& c, bool rx) { return c.empty ? Word(kMsgDiffNone) : MHzText(rx ? c.rx : c.tx); };
        d.CompareIn(DiffKind::Setting, name, kMsgDiffReceive, Field{record.address, 4}, text(a, true), text(b, true));
        d.CompareIn(DiffKind::Setting, name, kMsgDiffTransmit, Field{record.address + 4, 4}, text(a, false), text(b, false));
    }
}

void CompareCustomBand(Differ& d) {
    d.Compare(kMsgDiffCustomLower, fields::CustomLowerLimit, [](const std::string& i) { return MHzText(ReadCustomBand(i).lower); });
    d.Compare(kMsgDiffCustomUpper, fields::CustomUpperLimit, [](const std::string& i) { return MHzText(ReadCustomBand(i).upper); });
    d.Compare(kMsgDiffFirstIf, fields::FirstIntermediateFrequency, [](const std::string& i) {
        const auto mhz = ReadCustomBand(i).firstIfMHz;
        // A missing first IF shows none. Otherwise it is shown with two decimals.
        return mhz ? Lit(FormatDouble("%5.2f", *mhz)) : Word(kMsgDiffNone);
    });
    d.Compare(kMsgDiffHighSideLo, fields::HighSideLocalOscillator, [](const std::string& i) { return OnOff(ReadCustomBand(i).highSideLo); });
}

// The alignment values by their names, as the alignment window shows them (un-inverted).
void CompareAlignment(Differ& d) {
    for (int item = 0; item < kAlignmentItemCount; ++item) {
        // The item index is passed to ReadAlignmentValue, so it must match the position in
        // AlignmentItems.
        const AlignmentItem& entry = AlignmentItems()[static_cast<size_t>(item)];
        // The alignment window's label for the value; its own English name where a lookup has none.
        CoreText name = Msg(entry.labelMessage);
        name.literal = entry.name;
        d.Compare(name, entry.field, [item](const std::string& i) { return NumberOrNone(ReadAlignmentValue(i, item)); });
    }
}

}  // namespace

std::vector<DiffEntry> DescribeImageDifferences(const AppState& state, const std::string& from,
                                                const std::string& to) {
    // The call order sets the line order. Finish must come last, because it relies on every
    // explained mark set by the comparisons.
    Differ differ(from, to);
    for (int n = 1; n <= kChannelCount; ++n) CompareChannel(differ, n);
    CompareSettings(state, differ);
    CompareTestChannels(differ);
    CompareCustomBand(differ);
    CompareAlignment(differ);
    return differ.Finish();
}

std::vector<std::string> FormatDifferences(const std::vector<DiffEntry>& entries, const MessageLookup& lookup) {
    std::vector<std::string> lines;
    // Each entry's text is resolved through the given lookup, e.g. EditorEnglish for the command
    // line.
    for (const DiffEntry& entry : entries) lines.push_back(FormatText(entry.text, lookup));
    return lines;
}

}  // namespace nvc

/*
 * Converts one channel's 32-character hex record into a ChannelRecord and back, and reads or
 * writes records, scan-list bytes and single flag bits in the hex image by channel number.
 * ParseChannelRecord cuts the text at fixed character offsets and decodes each part. Both
 * BuildChannelRecord overloads join the same parts in the same order, so a parsed record that is
 * built again keeps the layout it came from. Each channel-indexed access first checks
 * 1..kChannelCount; outside that range it reads as empty or false and writes nothing.
 */
#include "core/image/channel_record.h"

#include "core/app/text_helpers.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/tone_field.h"

namespace nvc {

namespace {

// A record, byte by byte:
//   0..3   receive frequency (frequency field)   4..7   transmit frequency (FFFFFFFF: off)
//   8..9   decode ToneField                      10..11 encode ToneField
//   12     flags (ChannelFlag)                   13     receive raster (01: 6.25 kHz, 00: 5 kHz)
//   14     transmit raster                       15     FF
// Offsets of the parts in characters.
constexpr int kRxAt = 0, kTxAt = 8, kDecodeAt = 16, kEncodeAt = 20, kFlagsAt = 24, kRxRasterAt = 26,
              kTxRasterAt = 28;
// The flags byte's offset in bytes within the record (24 characters / 2 = 12), so WriteChannelFlag
// can address that one byte in the image directly.
constexpr int kFlagsByte = kFlagsAt / 2;

// The enum values are the bit numbers GetBit and SetBit take, where 0 is the least significant
// bit.
int Bit(ChannelFlag flag) { return static_cast<int>(flag); }

// A kept field is used only when it is exactly four hex characters; an empty kept field, or
// anything else, falls back to encoding the code.
std::string CodeField(const SquelchCode& code, const std::string& kept) {
    return kept.size() == 4 && IsHexText(kept) ? kept : EncodeToneField(code);
}

// Any non-zero raster value becomes 01, so a raster read as 255 from an "FF" byte is stored as 01.
std::string RasterByte(int flag) { return flag ? "01" : "00"; }

bool IsChannel(int channel) { return channel >= 1 && channel <= kChannelCount; }

// The flags byte of a record's switches.
std::string FlagsByte(bool busyLockout, bool beatShift, bool wide, bool highPower) {
    // Starting from FF leaves bits 3, 4, 6 and 7, which no switch sets, at 1. For example, busy
    // lockout on, beat shift off, wide and low power give 11011010, which is "DA".
    std::string flags = "FF";
    SetBit(flags, Bit(ChannelFlag::BusyLockoutOff), busyLockout ? 0 : 1);
    SetBit(flags, Bit(ChannelFlag::BeatShiftOff), beatShift ? 0 : 1);
    SetBit(flags, Bit(ChannelFlag::Narrow), wide ? 0 : 1);
    SetBit(flags, Bit(ChannelFlag::HighPower), highPower ? 1 : 0);
    return flags;
}

}  // namespace

ChannelRecord ParseChannelRecord(const std::string& recordText) {
    ChannelRecord record;
    // A short text, an all-F or all-0 text, or an unreadable receive frequency all return the
    // default record. Characters past the 32nd are ignored.
    if (recordText.size() < kChannelRecordChars) return record;
    const std::string text = recordText.substr(0, kChannelRecordChars);
    if (text == RepeatText("F", kChannelRecordChars) || text == RepeatText("0", kChannelRecordChars))
        return record;
    record.rx = DecodeFrequency(text.substr(kRxAt, 8));
    // The record counts as in use only from here on; transmit stays empty when its field does not
    // decode.
    if (!record.rx) return record;
    record.inUse = true;
    record.tx = DecodeFrequency(text.substr(kTxAt, 8));
    // The raw fields are kept so that building the record again can write back a field that
    // encoding would not reproduce.
    record.decodeField = text.substr(kDecodeAt, 4);
    record.encodeField = text.substr(kEncodeAt, 4);
    record.decode = DecodeToneField(record.decodeField);
    record.encode = DecodeToneField(record.encodeField);
    const std::string flags = text.substr(kFlagsAt, 2);
    // Three bits mean "feature off" and high power means "on", so the tests are opposite. A
    // non-hex flags byte makes GetBit give -1, which reads as all four switches false.
    record.busyLockout = GetBit(flags, Bit(ChannelFlag::BusyLockoutOff)) == 0;
    record.beatShift = GetBit(flags, Bit(ChannelFlag::BeatShiftOff)) == 0;
    record.wide = GetBit(flags, Bit(ChannelFlag::Narrow)) == 0;
    record.highPower = GetBit(flags, Bit(ChannelFlag::HighPower)) == 1;
    // HexToInt gives the byte's value as it stands, for example 255 for "FF".
    record.rxRaster = HexToInt(text.substr(kRxRasterAt, 2));
    record.txRaster = HexToInt(text.substr(kTxRasterAt, 2));
    return record;
}

std::string BuildChannelRecord(const ChannelSettings& settings) {
    // A receive text of only blanks counts as empty and gives a blank record.
    if (TrimText(settings.rxText).empty()) return RepeatText("F", kChannelRecordChars);
    return EncodeFrequencyField(settings.rxText) + EncodeFrequencyField(settings.txText) +
           CodeField(settings.decode, settings.decodeField) + CodeField(settings.encode, settings.encodeField) +
           FlagsByte(settings.busyLockout, settings.beatShift, settings.wide, settings.highPower) +
           RasterByte(settings.rxRaster) + RasterByte(settings.txRaster) + "FF";
}

std::string BuildChannelRecord(const ChannelRecord& record) {
    if (!record.inUse || !record.rx) return RepeatText("F", kChannelRecordChars);
    // A stored field stays as it is while it still reads as the record's code.
    const auto field = [](const SquelchCode& code, const std::string& stored) {
        // A field such as one holding 546.8 Hz stays as stored while it decodes to the same code;
        // once the code is edited, the comparison fails and the new code is encoded.
        const bool reads = stored.size() == 4 && IsHexText(stored) && DecodeToneField(stored) == code;
        return reads ? stored : EncodeToneField(code);
    };
    return EncodeFrequencyField(record.rx) + EncodeFrequencyField(record.tx) + field(record.decode, record.decodeField) +
           field(record.encode, record.encodeField) +
           FlagsByte(record.busyLockout, record.beatShift, record.wide, record.highPower) +
           RasterByte(record.rxRaster) + RasterByte(record.txRaster) + "FF";
}

std::string ReadChannelRecord(const std::string& image, int channel) {
    if (!IsChannel(channel)) return {};
    return ReadField(image, ChannelRecordField(channel));
}

void WriteChannelRecord(std::string& image, int channel, const std::string& recordText) {
    if (!IsChannel(channel)) return;
    WriteField(image, ChannelRecordField(channel), recordText);
}

bool ReadScanMember(const std::string& image, int channel) {
    if (!IsChannel(channel)) return false;
    // Any non-zero byte counts as a member.
    return ReadByte(image, ScanMemberField(channel)) != 0;
}

void WriteScanMember(std::string& image, int channel, bool member) {
    if (!IsChannel(channel)) return;
    WriteByte(image, ScanMemberField(channel), member ? 1 : 0);
}

bool HoldsChannelBlock(const std::string& image) {
    // True only when the read yields the block's full character count.
    return ReadField(image, fields::ChannelBlock).size() == static_cast<size_t>(fields::ChannelBlock.Chars());
}

void WriteChannelFlag(std::string& image, int channel, ChannelFlag flag, bool set) {
    if (!IsChannel(channel)) return;
    // A one-byte field over the record's flags byte; WriteBit changes one bit and keeps the
    // others.
    const Field flags{ChannelRecordField(channel).address + kFlagsByte, 1};
    WriteBit(image, flags, Bit(flag), set ? 1 : 0);
}

void DeleteAllChannels(std::string& image) {
    WriteField(image, fields::ChannelBlock, RepeatText("F", fields::ChannelBlock.Chars()));
    WriteField(image, fields::ScanArea, RepeatText("0", fields::ScanArea.Chars()));
}

}  // namespace nvc

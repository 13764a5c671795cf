#include "core/image/channel_record.h"

#include "core/editor/code_tables.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

// Offsets of the parts of a record, in characters.
constexpr int kRxAt = 0, kTxAt = 8, kDecodeAt = 16, kEncodeAt = 20, kFlagsAt = 24, kRxRasterAt = 26,
              kTxRasterAt = 28;

// Flag bits of the channel flags byte.
constexpr int kBusyLockoutOffBit = 0, kBeatShiftOffBit = 1, kNarrowBit = 2, kHighPowerBit = 5;

std::string CodeField(const std::string& codeText, const std::string& noCodeLabel) {
    std::string field = EncodeCode(codeText, noCodeLabel);
    if (field.size() != 4 || !IsHexText(field)) return "FFFF";
    return field;
}

std::string RasterByte(int flag) { return flag ? "01" : "00"; }

bool IsChannel(int channel) { return channel >= 1 && channel <= kChannelCount; }

}  // namespace

ChannelRecord ParseChannelRecord(const std::string& recordText) {
    ChannelRecord record;
    if (recordText.size() < kChannelRecordChars) return record;
    const std::string text = recordText.substr(0, kChannelRecordChars);
    if (text == RepeatText("F", kChannelRecordChars) || text == RepeatText("0", kChannelRecordChars))
        return record;
    record.rxMHz = DecodeFrequencyField(text.substr(kRxAt, 8));
    if (!record.rxMHz) return record;
    record.inUse = true;
    record.txMHz = DecodeFrequencyField(text.substr(kTxAt, 8));
    record.decodeField = text.substr(kDecodeAt, 4);
    record.encodeField = text.substr(kEncodeAt, 4);
    const std::string flags = text.substr(kFlagsAt, 2);
    record.busyLockout = GetBit(flags, kBusyLockoutOffBit) == 0;
    record.beatShift = GetBit(flags, kBeatShiftOffBit) == 0;
    record.wide = GetBit(flags, kNarrowBit) == 0;
    record.highPower = GetBit(flags, kHighPowerBit) == 1;
    record.rxRaster = HexToInt(text.substr(kRxRasterAt, 2));
    record.txRaster = HexToInt(text.substr(kTxRasterAt, 2));
    return record;
}

std::string BuildChannelRecord(const ChannelSettings& settings, const std::string& noCodeLabel) {
    if (TrimText(settings.rxText).empty()) return RepeatText("F", kChannelRecordChars);
    std::string flags = "FF";
    SetBit(flags, kBusyLockoutOffBit, settings.busyLockout ? 0 : 1);
    SetBit(flags, kBeatShiftOffBit, settings.beatShift ? 0 : 1);
    SetBit(flags, kNarrowBit, settings.wide ? 0 : 1);
    SetBit(flags, kHighPowerBit, settings.highPower ? 1 : 0);
    return EncodeFrequencyField(settings.rxText) + EncodeFrequencyField(settings.txText) +
           CodeField(settings.decodeText, noCodeLabel) + CodeField(settings.encodeText, noCodeLabel) + flags +
           RasterByte(settings.rxRaster) + RasterByte(settings.txRaster) + "FF";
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
    return ReadByte(image, ScanMemberField(channel)) != 0;
}

void WriteScanMember(std::string& image, int channel, bool member) {
    if (!IsChannel(channel)) return;
    WriteByte(image, ScanMemberField(channel), member ? 1 : 0);
}

void DeleteAllChannels(std::string& image) {
    WriteField(image, fields::ChannelBlock, RepeatText("F", fields::ChannelBlock.Chars()));
    WriteField(image, fields::ScanArea, RepeatText("0", fields::ScanArea.Chars()));
}

}  // namespace nvc

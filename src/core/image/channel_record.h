#pragma once
// One channel's 16-byte record in the channel block, and its scan-list byte: decoded for
// display, and built from the values the channel editor holds.
#include <optional>
#include <string>

#include "core/image/frequency.h"
#include "core/image/squelch_code.h"

namespace nvc {

inline constexpr int kChannelRecordChars = 32;

// What a channel record holds. A record that is all FF, all 00 or has no receive
// frequency is not in use; then every other member keeps its default.
struct ChannelRecord {
    bool inUse = false;
    std::optional<Frequency> rx;
    std::optional<Frequency> tx;  // none: transmit off on this channel
    SquelchCode decode;
    SquelchCode encode;  // shown only while the channel transmits
    // The ToneFields as stored, four characters each: an editor that leaves a code alone
    // writes these back, since not every stored field is the encoding of its code.
    std::string decodeField = "FFFF";
    std::string encodeField = "FFFF";
    bool busyLockout = false;
    bool beatShift = false;
    bool wide = false;
    bool highPower = false;
    int rxRaster = 0;  // 1: 6.25 kHz raster, 0: 5 kHz raster
    int txRaster = 0;
};

// The values of the channel editor that make up a record.
struct ChannelSettings {
    std::string rxText;  // "%9.5f"; empty for a channel not in use
    std::string txText;  // "%9.5f"; empty when the channel does not transmit
    SquelchCode decode;
    SquelchCode encode;
    // Stored ToneFields written as they are instead of encoding the codes: a code the editor
    // kept as it came (a tone such as 546.8 Hz, which encoding would not give back). Empty:
    // encode the code.
    std::string decodeField;
    std::string encodeField;
    bool busyLockout = false;
    bool beatShift = false;
    bool wide = false;
    bool highPower = false;
    int rxRaster = 0;
    int txRaster = 0;
};

// Decodes the 32 characters of a record; a short text is a channel not in use.
ChannelRecord ParseChannelRecord(const std::string& recordText);
// The 32 characters of the record; a channel without receive text is 16 bytes FF.
std::string BuildChannelRecord(const ChannelSettings& settings);
// The same from typed values; a record not in use, or without a receive frequency, is
// 16 bytes FF. A stored code field is written back as it is while it still reads as the
// record's code (not every field is the encoding of its code), else the code is encoded.
std::string BuildChannelRecord(const ChannelRecord& record);

// Channel 1..16 of the image; other numbers read as empty and write nothing.
std::string ReadChannelRecord(const std::string& image, int channel);
void WriteChannelRecord(std::string& image, int channel, const std::string& recordText);
// Any non-zero scan-list byte counts as a member; a write stores 01 or 00.
bool ReadScanMember(const std::string& image, int channel);
void WriteScanMember(std::string& image, int channel, bool member);

// The bits of a record's flags byte (byte 12). The busy lockout, beat shift and narrow
// bits are set when the feature is off (wide channel); high power is set when on.
enum class ChannelFlag { BusyLockoutOff = 0, BeatShiftOff = 1, Narrow = 2, HighPower = 5 };
// True when the image holds the whole channel block (0010..010F).
bool HoldsChannelBlock(const std::string& image);
// Sets or clears one flag of channel 1..16's record and keeps its other bits; a channel
// outside 1..16 or a flags byte that is not hex is left alone.
void WriteChannelFlag(std::string& image, int channel, ChannelFlag flag, bool set);

// Empties every channel (FF over the channel block) and clears the scan settings and the
// scan list (00 over 0260..035F).
void DeleteAllChannels(std::string& image);

}  // namespace nvc

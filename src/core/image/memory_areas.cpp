/*
 * Splits the 1024-byte memory into named areas once and compares two image texts area by area.
 * BuildAreas lists the named fields in address order, then fills each gap before, between and
 * after them with an unnamed memory stretch; MemoryAreas keeps that list in a function-local
 * static. CompareImages clips each area to the requested range, and DifferingRanges turns runs of
 * differing bytes into address texts that Describe joins after the area's name and span.
 */
#include "core/image/memory_areas.h"

#include <algorithm>

#include "core/image/hex_codec.h"
#include "core/image/image_messages.h"

namespace nvc {

namespace {

// One past the last byte, so an area covers [address, End).
int End(Field field) { return field.address + field.length; }

std::vector<MemoryArea> BuildAreas() {
    std::vector<MemoryArea> named;
    for (int channel = 1; channel <= kChannelCount; ++channel)
        named.push_back({ChannelRecordField(channel), Msg(kMsgAreaChannel, {Lit(channel)})});
    for (int record = 1; record <= kChannelCount; ++record)
        named.push_back({TestChannelRecordField(record), Msg(kMsgAreaTestChannel, {Lit(record)})});
    named.push_back({fields::CustomBandBlock, Msg(kMsgAreaCustomBand)});
    // Scan settings run from ScanMode to ScanDwellTime: 0x0264 + 1 - 0x0260 gives five bytes.
    named.push_back({Field{fields::ScanMode.address, fields::ScanDwellTime.address + 1 - fields::ScanMode.address},
                     Msg(kMsgAreaScanSettings)});
    named.push_back({fields::ScanMemberTable, Msg(kMsgAreaScanList)});
    // Radio settings run from FunctionBits to the end of TotResetTime, 0x03C0..0x03C7, eight
    // bytes.
    named.push_back({Field{fields::FunctionBits.address, End(fields::TotResetTime) - fields::FunctionBits.address},
                     Msg(kMsgAreaRadioSettings)});
    named.push_back({fields::BandIdField, Msg(kMsgAreaBandIdentifier)});
    named.push_back({fields::TestDataBlock, Msg(kMsgAreaTestData)});
    // Fill the stretches between the named areas.
    std::vector<MemoryArea> areas;
    int next = 0;
    for (const MemoryArea& area : named) {
        // Gap filling needs the named list in ascending, non-overlapping order; channel 1 at
        // 0x0010 leaves a 0000-000F memory stretch in front.
        if (area.field.address > next) areas.push_back({Field{next, area.field.address - next}, Msg(kMsgAreaMemory)});
        areas.push_back(area);
        next = End(area.field);
    }
    // Test data ends at 0x03E8 + 24 = 0x0400, so next already equals kMemoryBytes and no tail is
    // added.
    if (next < kMemoryBytes) areas.push_back({Field{next, kMemoryBytes - next}, Msg(kMsgAreaMemory)});
    return areas;
}

std::string ByteAt(const std::string& image, int address) {
    const size_t offset = 2 * static_cast<size_t>(address);
    // A byte beyond the image's end reads as empty, which DifferingRanges counts as differing.
    return offset + 2 <= image.size() ? image.substr(offset, 2) : std::string();
}

std::string RangeText(int first, int last) {
    std::string text = ToHexField(first, 2);
    if (last > first) text += "-" + ToHexField(last, 2);
    return text;
}

// The differing bytes of `field` as address ranges.
std::vector<std::string> DifferingRanges(const std::string& expected, const std::string& actual, Field field) {
    std::vector<std::string> ranges;
    int first = -1;
    // The loop runs one step past the field's end, where differs is false, so a run reaching the
    // last byte is still closed and pushed.
    for (int address = field.address; address <= End(field); ++address) {
        const std::string written = address < End(field) ? ByteAt(expected, address) : std::string();
        // Texts are compared exactly, so "ab" and "AB" differ; a short actual gives empty text and
        // differs too.
        const bool differs = address < End(field) && (written.empty() || written != ByteAt(actual, address));
        if (differs && first < 0) first = address;
        if (!differs && first >= 0) {
            ranges.push_back(RangeText(first, address - 1));
            first = -1;
        }
    }
    return ranges;
}

}  // namespace

const std::vector<MemoryArea>& MemoryAreas() {
    static const std::vector<MemoryArea> areas = BuildAreas();
    return areas;
}

std::string AreaDifference::Describe(const MessageLookup& lookup) const {
    std::string text = FormatText(area.name, lookup) + " (" + RangeText(area.field.address, End(area.field) - 1) + "):";
    for (size_t i = 0; i < ranges.size(); ++i) text += (i == 0 ? " " : ", ") + ranges[i];
    return text;
}

std::vector<AreaDifference> CompareImages(const std::string& expected, const std::string& actual, Field range) {
    std::vector<AreaDifference> differences;
    for (const MemoryArea& area : MemoryAreas()) {
        const int first = std::max(area.field.address, range.address);
        const int end = std::min(End(area.field), End(range));
        if (first >= end) continue;
        std::vector<std::string> ranges = DifferingRanges(expected, actual, Field{first, end - first});
        if (!ranges.empty()) differences.push_back({area, std::move(ranges)});
    }
    return differences;
}

}  // namespace nvc

// The demo radio's memory in every edition: a complete image of the edition's default band
// whose channels show codes of both kinds, a scan list and a priority channel, and which
// the nvc446 read accepts (every frequency one of the eight PMR446 channels).
#include <gtest/gtest.h>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/edition.h"
#include "core/image/channel_record.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"
#include "core/link/pmr_frequency_check.h"
#include "sim/demo_memory.h"

namespace nvc {
namespace {

TEST(DemoMemoryTest, EveryEditionGetsChannelsCodesScanListAndPriority) {
    for (const char* edition : {"nvc446", "q-ax1", "solvane16", "norvista", "qrt11", "nvc18"}) {
        SCOPED_TRACE(edition);
        AppState state;
        state.EditionKey = edition;
        // The demo image has to be a full-length hex image before its channels are parsed.
        const std::string image = sim::DemoImage(state);
        ASSERT_EQ(image.size(), static_cast<size_t>(kImageChars));
        ASSERT_TRUE(IsHexText(image));

        std::string defaults;
        BuildDefaultImage(state, defaults);
        // Separate copies let DetectBand fill band fields for the demo and default images
        // independently. The demo must land in the default band.
        AppState demoBand = state, defaultBand = state;
        DetectBand(demoBand, image);
        DetectBand(defaultBand, defaults);
        EXPECT_EQ(demoBand.CurrentBandKey, defaultBand.CurrentBandKey);

        int used = 0, qt = 0, dqt = 0, receiveOnly = 0, scanned = 0;
        for (int n = 1; n <= kChannelCount; ++n) {
            const ChannelRecord record = ParseChannelRecord(ReadChannelRecord(image, n));
            if (!record.inUse) continue;
            ++used;
            ASSERT_TRUE(record.rx);
            // The 1e-6 MHz slack absorbs floating-point error at the band edges.
            EXPECT_GE(record.rx->MHz(), demoBand.BandLowerLimit - 1e-6);
            EXPECT_LE(record.rx->MHz(), demoBand.BandUpperLimit + 1e-6);
            if (!record.tx) ++receiveOnly;
            // The decode field stores its code low byte first, so the two byte pairs are swapped
            // before parsing. "2380" becomes 0x8023, which has bit 15 set and counts toward dqt.
            // "8508" becomes 0x0885 and counts toward qt. FFFF is no code and counts toward
            // neither.
            const int decode = HexToInt(record.decodeField.substr(2, 2) + record.decodeField.substr(0, 2));
            if (record.decodeField != "FFFF") ++((decode & 0x8000) ? dqt : qt);
            if (ReadScanMember(image, n)) ++scanned;
        }
        EXPECT_EQ(used, sim::kDemoChannels);
        EXPECT_GE(qt, 2);
        EXPECT_GE(dqt, 2);
        EXPECT_EQ(receiveOnly, 1);
        EXPECT_GE(scanned, 2);
        const int priority = ReadPriorityChannel(image);
        // The priority channel must be one of the scanned channels.
        EXPECT_TRUE(ReadScanMember(image, priority));
        EXPECT_NE(ReadByte(image, fields::ScanMode), 0);
        if (std::string(edition) == "nvc446") {
            // For nvc446, every 8-byte row of memory, as 16 hex characters, must pass the PMR446
            // write check.
            for (int address = 0; address < kMemoryBytes; address += 8)
                EXPECT_TRUE(PmrBlockPermitted(address, image.substr(2 * address, 16))) << address;
        }
    }
}

}  // namespace
}  // namespace nvc

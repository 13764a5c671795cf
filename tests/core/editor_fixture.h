#pragma once
// State, grid and image helpers shared by the channel table and main form tests: the real
// catalogue of the source tree, an edition's default image and crafted channel records.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/app_state.h"
#include "core/app/settings_store.h"
#include "core/editor/channel_table.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "core/image/radio_settings.h"

namespace nvc::testing {

inline AppState EditionState(const std::string& edition) {
    AppState state;
    state.ProgramDir = NVC_SOURCE_DIR "/res";
    state.EditionKey = edition;
    BuildDefaultImage(state, state.CurrentImage);
    DetectBand(state, state.CurrentImage);
    state.SavedImage = state.CurrentImage;
    return state;
}

// A channel record from its parts: rx, tx (8 characters each), decode, encode (4 each),
// flags byte; raster bytes 00 and the reserved byte FF follow.
inline std::string Record(const std::string& rx, const std::string& tx, const std::string& decode,
                          const std::string& encode, const std::string& flags) {
    return rx + tx + decode + encode + flags + "0000FF";
}

// A channel plan of tests/fixtures/plans, as people write them.
inline std::string PlanFixture(const std::string& name) {
    std::ifstream in(std::string(NVC_SOURCE_DIR) + "/tests/fixtures/plans/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Byte(const std::string& image, Field field) { return ReadField(image, field); }

inline std::string FlagsOf(const std::string& image, int channel) {
    return ReadChannelRecord(image, channel).substr(24, 2);
}

// q-ax1 (450-470 MHz): channel 1 460.000 simplex without codes, channel 2 460.050 with
// D023N both ways, channel 4 460.100 receive only with 88.5 Hz; 1 and 2 scanned,
// carrier-operated scan with priority channel 2.
inline void WriteThreeChannels(std::string& image) {
    WriteChannelRecord(image, 1, "0000004600000046FFFFFFFFFB0101FF");
    WriteChannelRecord(image, 2, "005000460050004623802380DB0000FF");
    WriteChannelRecord(image, 4, "00000146FFFFFFFF8508FFFFFF0101FF");
    WriteScanMember(image, 1, true);
    WriteScanMember(image, 2, true);
    WriteField(image, fields::ScanMode, "02");
    WritePriorityChannel(image, 2);
}

// The image with one field replaced: what a single setting change must produce.
inline std::string With(std::string image, Field field, const std::string& text) {
    WriteField(image, field, text);
    return image;
}

}  // namespace nvc::testing

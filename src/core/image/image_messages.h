#pragma once
// Catalogue numbers of the texts the image layer returns, with their English (what the
// command line shows; the window takes the catalogue's text for the language chosen).
#include "core/app/core_text.h"

namespace nvc {

// The memory areas a technician names.
inline constexpr int kMsgAreaChannel = 8610;       // %1: channel number
inline constexpr int kMsgAreaTestChannel = 8611;   // %1: test channel number
inline constexpr int kMsgAreaCustomBand = 8612;
inline constexpr int kMsgAreaScanSettings = 8613;
inline constexpr int kMsgAreaScanList = 8614;
inline constexpr int kMsgAreaRadioSettings = 8615;
inline constexpr int kMsgAreaBandIdentifier = 8616;
inline constexpr int kMsgAreaTestData = 8617;
inline constexpr int kMsgAreaMemory = 8618;        // a stretch no area names
// A file that is not replaced because it is read-only.
inline constexpr int kMsgFileReadOnly = 8619;      // %1: the file

inline constexpr EnglishText kImageTexts[] = {
    {kMsgAreaChannel, "channel %1"},
    {kMsgAreaTestChannel, "test channel %1"},
    {kMsgAreaCustomBand, "custom band"},
    {kMsgAreaScanSettings, "scan settings"},
    {kMsgAreaScanList, "scan list"},
    {kMsgAreaRadioSettings, "radio settings"},
    {kMsgAreaBandIdentifier, "band identifier"},
    {kMsgAreaTestData, "test data"},
    {kMsgAreaMemory, "memory"},
    {kMsgFileReadOnly, "%1 is read-only and was left unchanged. Save under another name, or make it writable first."},
};

}  // namespace nvc

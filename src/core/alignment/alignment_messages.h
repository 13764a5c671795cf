#pragma once
// Catalogue numbers of the texts the frequency rules return, with their English (what the
// command line shows; the window takes the catalogue's text for the language chosen).
#include "core/app/core_text.h"

namespace nvc {

inline constexpr int kMsgNotPmrChannel = 8620;   // %1 given, %2 the channels
inline constexpr int kMsgHoldOutsideBand = 8621;     // %1 given, %2 band limits
inline constexpr int kMsgHoldOutsideRange = 8622;    // %1 given, %2-%3 the radio's range
inline constexpr int kMsgStoredAs = 8623;        // %1 given, %2 stored
inline constexpr int kMsgChannelNumber = 8624;   // %1: a PMR channel number typed as a frequency

inline constexpr EnglishText kAlignmentTexts[] = {
    {kMsgNotPmrChannel, "%1 MHz is not one of this radio's channels: %2"},
    {kMsgHoldOutsideBand, "%1 MHz lies outside the band %2 MHz"},
    {kMsgHoldOutsideRange, "%1 MHz lies outside this radio's range %2-%3 MHz"},
    {kMsgStoredAs, "%1 stored as %2"},
    {kMsgChannelNumber, "channel number %1"},
};

}  // namespace nvc

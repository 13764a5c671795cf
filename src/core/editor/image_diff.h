#pragma once
// What differs between two memory images, in a technician's terms: one line per changed
// channel value, setting or alignment value ("channel 3: receive 446.03125 -> 446.04375",
// "scan mode: off -> carrier-operated", "squelch threshold, narrow: 8 -> 50"), and the
// address ranges of changed bytes that no such line explains ("test data differ at 03E8-03ED"). The lines read from the first image to the second.
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/app/core_text.h"

namespace nvc {

enum class DiffKind {
    ChannelValue,  // a value of channel 1..16 ("channel 3: ...")
    ChannelBytes,  // bytes of the channel records no channel value explains
    Setting,       // a radio-wide setting, test channel, custom band or alignment value
    Bytes,         // other bytes no setting explains ("test data differ at 03E8-03ED")
};

struct DiffEntry {
    DiffKind kind = DiffKind::Setting;
    CoreText text;
};

// No entries exactly when the two images are the same text (compared as upper-case hex).
// Bands are named by their labels in the edition of `state`.
std::vector<DiffEntry> DescribeImageDifferences(const AppState& state, const std::string& from,
                                                const std::string& to);
// The entries' lines in the language of `lookup`.
std::vector<std::string> FormatDifferences(const std::vector<DiffEntry>& entries, const MessageLookup& lookup);

}  // namespace nvc

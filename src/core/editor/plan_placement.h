#pragma once
// Which rows of a channel plan go into which channels. By Location, each row goes to the
// channel its Location names (without that column, row n to channel n); from a channel the
// user picks, the chosen rows go in the order of the file to that channel and the ones
// after it, whatever their Location says. How a placed row is entered is the import's
// business (channel_import.h).
#include <optional>
#include <set>

#include "core/editor/channel_csv.h"

namespace nvc {

struct PlanPlacement {
    std::optional<std::set<int>> rows;  // data rows chosen, 1-based; nothing: every row
    int firstChannel = 0;               // 0: by Location; N: the chosen rows to N, N+1, ...
};

// The chosen rows with the channel each goes to (ChannelCsvRow::channel.location), and the
// chosen rows that have no channel or do not read, with the reason. Rows not chosen are in
// neither list.
ChannelCsv PlaceRows(const ChannelPlan& plan, const PlanPlacement& placement);

// A plan that numbers its channels from 0 (a Location 0, as plans of radios with a
// channel 0 do): placed by Location its first row has no channel and every other lands one
// channel above its place in the list.
bool NumberedFromZero(const ChannelPlan& plan);

}  // namespace nvc

#pragma once
// One row of the channel table as the command line prints it: the cells separated by
// tabs, "!" after a frequency outside the band.
#include <string>

#include "core/editor/channel_table.h"

namespace nvc::cli {

std::string TableRowText(const ChannelTable& table, int row);

}  // namespace nvc::cli

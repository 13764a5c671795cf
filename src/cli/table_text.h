#pragma once
// One row of the channel table as the command line prints it: the cells separated by
// tabs, "!" after a frequency drawn in the out-of-band colour.
#include <string>

#include "core/editor/grid_control.h"

namespace nvc::cli {

std::string TableRowText(const GridControl& grid, int row);

}  // namespace nvc::cli

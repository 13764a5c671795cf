#include "cli/table_text.h"

#include "core/editor/channel_table.h"

namespace nvc::cli {

std::string TableRowText(const GridControl& grid, int row) {
    std::string text;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (c > 0) text += '\t';
        text += grid.TextMatrix(row, c);
        const bool frequency = c == col::RxFrequency || c == col::TxFrequency;
        if (row > 0 && frequency && grid.CellForeColor(row, c) == kOutOfBandColour) text += '!';
    }
    return text;
}

}  // namespace nvc::cli

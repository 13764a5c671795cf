/*
 * Joins the cells of one table row with tabs, adding "!" after each out-of-band cell except in row
 * 0.
 */
#include "cli/table_text.h"

namespace nvc::cli {

std::string TableRowText(const ChannelTable& table, int row) {
    std::string text;
    for (int c = 0; c < kTableCols; ++c) {
        if (c > 0) text += '\t';
        text += table.CellText(row, c);
        if (row > 0 && table.CellOutOfBand(row, c)) text += '!';
    }
    return text;
}

}  // namespace nvc::cli

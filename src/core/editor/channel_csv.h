#pragma once
// Channel plans as CSV in the column layout that radio programmers commonly exchange:
// one header line, one row per channel, columns found by their header name.
//
//   Location   channel number          Frequency  receive MHz
//   Duplex     "" simplex, "+"/"-" transmit = Frequency +/- Offset, "split" Offset is the
//              transmit frequency, "off" no transmit
//   Tone       "" none, "Tone" (rToneFreq sent), "TSQL" (cToneFreq both ways), "DTCS"
//              (DtcsCode both ways), "Cross" (CrossMode "tx->rx", each side "", Tone, DTCS;
//              a receive tone is cToneFreq, a receive code RxDtcsCode)
//   DtcsPolarity  transmit then receive: N normal, R reversed
//   Mode       FM wide, NFM narrow      Skip  "" scanned, S left out
//   Power      High / Low; Mid, Medium, L1, L2, ... and watts are taken as the nearer level
//
// Name, TStep, Comment and the digital voice columns carry nothing this radio holds.
// Busy channel lockout and beat shift have no column: a plan does not carry them.
//
// Files saved by a spreadsheet in a decimal-comma locale (";" between fields, "446,00625")
// and TAB-separated clipboard text are read too, the separator found from the first line;
// a first line that is a channel row rather than a header is read in the written order.
#include <string>
#include <vector>

#include "core/app/core_text.h"
#include "core/editor/plan_channel.h"

namespace nvc {

struct ChannelCsvRow {
    int line = 0;  // line of the text the row starts on
    PlanChannel channel;
    std::vector<CoreText> notes;  // how a value was read, for the report
};

struct SkippedRow {
    int line = 0;
    CoreText reason;
    int channel = 0;  // the channel the row was meant for; 0 when that is not known
};

struct ChannelCsv {
    // Set when the text as a whole cannot be used (not CSV, empty, no Frequency column);
    // then there are no rows.
    CoreText error;
    CoreText layout;  // how a text other than plain comma-separated was read, for the report
    std::vector<ChannelCsvRow> rows;
    std::vector<SkippedRow> skipped;
};

// Reads the rows. Without a Location column each row takes the next channel number; a row
// for a channel outside 1..16 (however it is numbered), a repeated channel or a value that
// does not read is skipped and reported. A row with an empty Frequency describes an empty channel.
ChannelCsv ReadChannelCsv(const std::string& text);
// The header and one row per channel given, empty channels included as rows without a
// frequency.
std::string WriteChannelCsv(const std::vector<PlanChannel>& channels);

}  // namespace nvc

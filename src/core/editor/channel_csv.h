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
// Layouts that give each direction its own column are read by the meaning of their columns:
//   TxFrequency   transmit MHz (Transmit Frequency, Tx Freq; empty: as Offset says)
//   OffsetDir     "+" / "-" / "" with Offset as the shift (Offset Direction); without any
//                 direction column Offset is a signed shift
//   RxTone, TxTone  one code each way: "88.5", "D023N" (N normal, I or R reversed), "" none
// Frequency also answers to Rx Frequency and Receive Frequency. A column that nothing here
// reads and that holds a value in any row makes the whole text unusable, naming it: a
// value is never dropped without a word.
//
// Name, TStep, Comment and the digital voice columns carry nothing this radio holds.
// Busy channel lockout and beat shift have no column: a plan does not carry them.
//
// Files saved by a spreadsheet in a decimal-comma locale (";" between fields, "446,00625")
// and TAB-separated clipboard text are read too, the separator found from the first line;
// a first line that is a channel row rather than a header is read in the written order.
#include <optional>
#include <string>
#include <vector>

#include "core/app/core_text.h"
#include "core/editor/plan_channel.h"

namespace nvc {

// A Power cell that names a level of a radio with more than two, taken as high or low; an
// import reports these in one line rather than row by row.
struct OtherPowerLevel {
    std::string cell;
    bool high = true;
};

struct ChannelCsvRow {
    int line = 0;  // line of the text the row starts on
    int row = 0;   // 1-based number among the data rows of the text
    PlanChannel channel;
    std::optional<OtherPowerLevel> power;
    std::vector<CoreText> notes;  // how a value was read, for the report
};

struct SkippedRow {
    int line = 0;
    CoreText reason;
    int channel = 0;  // the channel the row was meant for; 0 when that is not known
};

struct ChannelCsv {
    // Set when the text as a whole cannot be used (not CSV, empty, no Frequency column, a
    // column that cannot be read holding values); then there are no rows.
    CoreText error;
    CoreText layout;  // how a text other than plain comma-separated was read, for the report
    std::vector<ChannelCsvRow> rows;
    std::vector<SkippedRow> skipped;
};

// One data row of a plan as read, before it is given a channel.
struct PlanRow {
    int number = 0;        // 1-based among the data rows
    std::string location;  // the Location cell as written; empty without that column
    ChannelCsvRow read;    // the values read; read.channel.location is still 0
    CoreText error;        // why a value does not read; empty when the row reads
};

struct ChannelPlan {
    CoreText error;   // as ChannelCsv::error; then there are no rows
    CoreText layout;  // as ChannelCsv::layout
    bool hasLocation = false;
    std::vector<PlanRow> rows;  // every data row, in the order of the text
};

// Reads every data row of the text, leaving the channels they go to to the placement
// (plan_placement.h).
ChannelPlan ReadChannelPlan(const std::string& text);

// Reads the rows and places them by Location (PlaceRows with no choice): without a Location
// column each row takes the next channel number; a row for a channel outside 1..16 (however
// it is numbered), a repeated channel or a value that does not read is skipped and reported.
// A row with an empty Frequency describes an empty channel.
ChannelCsv ReadChannelCsv(const std::string& text);
// The header and one row per channel given, empty channels included as rows without a
// frequency.
std::string WriteChannelCsv(const std::vector<PlanChannel>& channels);

}  // namespace nvc

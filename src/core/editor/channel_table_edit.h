#pragma once
// Whole channels of the main form's table copied, pasted, cleared and moved. A copy is CSV
// text for spreadsheets and other programs and, for this program, the channel records
// themselves, which carry every switch; paste and clear enter the channels through the
// channel-edit service like an import; a move exchanges two neighbouring channels with
// their scan membership, and the priority channel follows the one it names.
#include <string>
#include <vector>

#include "core/editor/channel_import.h"

namespace nvc {

class MainFormModel;

// The rows (channels 1..16) as CSV, empty channels included as rows without a frequency.
std::string CopyChannels(const std::string& image, const std::vector<int>& rows);
// Enters the CSV rows into `rows` in order; with one row given, into that row and the rows
// below it. A row that does not read keeps its target channel as it was. Text that holds
// no channel rows changes nothing and sets `error` ("Nothing pasted: no channel rows.").
// The report says that busy lockout and beat shift, which the layout lacks, were kept.
ImportOutcome PasteChannels(MainFormModel& form, const std::string& text, std::vector<int> rows, CoreText* error);
// The rows' records and scan list bytes as text: what the program puts on the clipboard
// for itself under its own type.
std::string CopyChannelRecords(const std::string& image, const std::vector<int>& rows);
// Enters copied records as PasteChannels enters rows, every switch included.
ImportOutcome PasteChannelRecords(MainFormModel& form, const std::string& text, std::vector<int> rows, CoreText* error);
// Empties the channels of `rows` as the dialog does when their receive frequency is cleared.
ImportOutcome ClearChannels(MainFormModel& form, const std::vector<int>& rows);
// Exchanges channel `row` with `row + delta` (delta -1 or +1) and shows the image again;
// false, changing nothing, when the neighbour lies outside 1..16.
bool MoveChannel(MainFormModel& form, int row, int delta);

}  // namespace nvc

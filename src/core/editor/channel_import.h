#pragma once
// Taking the rows of a channel plan into the image through the channel editor's model,
// each value entered as a user would type it into the dialog, so that the frequencies are
// clamped and snapped, the codes normalised and the scan, priority, revert, bandwidth and
// power settings kept consistent exactly as a dialog edit leaves them. A row the radio
// cannot hold (a frequency outside its band, a code it does not offer) is skipped and
// reported; every adjustment of a value is reported too.
#include <string>
#include <vector>

#include "core/editor/channel_csv.h"

namespace nvc {

class MainFormModel;
struct AppState;

struct ImportOutcome {
    std::vector<std::string> report;  // by line of the text: what was taken, adjusted, skipped
    int taken = 0;    // rows written into the image (cleared channels included)
    int skipped = 0;
    // False when a channel did not read back from the image as it was entered: the image
    // must then not be used.
    bool verified = true;
};

// What a row becomes in this radio: the values as the dialog stores them, or why the radio
// cannot hold it.
struct HeldChannel {
    std::string reason;  // empty when the radio can hold the row
    PlanChannel stored;
    std::vector<std::string> notes;  // values stored differently from the row
};
HeldChannel HoldChannel(const AppState& state, const PlanChannel& channel);

// "8 taken, 8 skipped".
std::string ImportSummary(const ImportOutcome& outcome);

// Enters the rows into the channels their locations name, in the form's image; the form
// must have decoded the image. Rows the CSV reader skipped are reported with the others.
ImportOutcome ImportChannelRows(MainFormModel& form, const ChannelCsv& csv);

}  // namespace nvc

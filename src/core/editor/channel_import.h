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

// One line of an import or paste report.
enum class ImportEntryKind {
    Layout,       // how a text other than plain comma-separated was read
    Note,         // a note on many rows at once (power levels of other radios taken as high or low,
                  // values a pasted text has no column for)
    Taken,        // a row entered into its channel
    Cleared,      // a row that empties its channel
    Skipped,      // a row that does not read or that the radio cannot hold; its channel keeps what it had
    AlsoChanged,  // a setting beyond the channels that the dialog's rules changed with them
};

struct ImportEntry {
    ImportEntryKind kind = ImportEntryKind::Taken;
    int line = 0;      // line of the text (taken, cleared, skipped)
    int channel = 0;   // the row's channel; 0 when not known
    CoreText text;     // the layout, the note, the reason a row was skipped, or the further change
    std::vector<CoreText> notes;  // taken, cleared: values stored differently from the row
    // What a paste, cut or delete shows: skipped rows, rows with notes and further changes.
    bool Notable() const;
};

// "line 4: channel 3 taken; power Mid taken as high", "line 5: skipped, channel 4 keeps
// what it had: Mode "AM" is neither FM nor NFM", "also changed: scan mode: off -> ...".
CoreText DescribeEntry(const ImportEntry& entry);
std::string FormatEntry(const ImportEntry& entry, const MessageLookup& lookup);

struct ImportOutcome {
    std::vector<ImportEntry> report;  // the layout, the note, then by line of the text, then further changes
    int taken = 0;    // rows written into the image (cleared channels included)
    int skipped = 0;
    // False when a channel did not read back from the image as it was entered: the image
    // must then not be used.
    bool verified = true;
};

// What a row becomes in this radio: the values as the dialog stores them, or why the radio
// cannot hold it.
struct HeldChannel {
    CoreText reason;  // empty when the radio can hold the row
    PlanChannel stored;
    std::vector<CoreText> notes;  // values stored differently from the row
};
HeldChannel HoldChannel(const AppState& state, const PlanChannel& channel);

// "8 taken, 8 skipped".
CoreText ImportSummary(const ImportOutcome& outcome);
// The report's lines in the language of `lookup`.
std::vector<std::string> FormatReport(const ImportOutcome& outcome, const MessageLookup& lookup);

// Enters the rows into the channels their locations name, in the form's image; the form
// must have decoded the image. Rows the CSV reader skipped are reported with the others.
ImportOutcome ImportChannelRows(MainFormModel& form, const ChannelCsv& csv);

}  // namespace nvc

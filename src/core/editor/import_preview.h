#pragma once
// What an import of a channel plan would do, before it does it: every row of the plan with
// the channel it would go to and what would happen to it, for the placement and the rows
// the user chooses. The answers come from a dry run of the import over a copy of the
// state, so that the preview and the import cannot disagree.
#include <vector>

#include "core/app/app_state.h"
#include "core/editor/channel_import.h"
#include "core/editor/plan_placement.h"

namespace nvc {

// What ImportChannelRows would do with these rows, on a copy of the state: the image is
// not touched.
ImportOutcome DryRunImport(const AppState& state, const ChannelCsv& csv);

enum class RowFate {
    Taken,    // entered into its channel (notes: values stored differently)
    Cleared,  // a row without a frequency: its channel is emptied
    Refused,  // chosen, but it has no channel or the radio cannot hold it (reason)
    LeftOut,  // not chosen (reason: why it could not be taken, when it could not)
};

struct PreviewRow {
    const PlanRow* row = nullptr;  // the plan's row
    bool chosen = false;
    int channel = 0;  // the channel it goes to; 0 when none
    RowFate fate = RowFate::LeftOut;
    CoreText reason;
    std::vector<CoreText> notes;
};

class ImportPreview {
public:
    ImportPreview(const AppState& state, ChannelPlan plan);
    ImportPreview(const ImportPreview&) = delete;  // its rows point into its plan
    ImportPreview& operator=(const ImportPreview&) = delete;

    const ChannelPlan& Plan() const { return plan_; }
    // 0: by Location; N: the chosen rows in the order of the file to channels N, N+1, ...
    // The rows chosen stay as they are.
    void SetFirstChannel(int firstChannel);
    int FirstChannel() const { return placement_.firstChannel; }
    // Chooses the rows that would be taken under the placement: by Location every row
    // the import would take; from channel N the first rows the radio can hold, as many as
    // there are channels from N on.
    void ChooseTakenRows();
    void Choose(int number, bool chosen);
    // Whether rows were chosen one by one since the last ChooseTakenRows.
    bool ChosenByHand() const { return chosenByHand_; }

    const std::vector<PreviewRow>& Rows() const { return rows_; }
    // The dry run's report (its summary is ImportSummary) and the rows to import.
    const ImportOutcome& Outcome() const { return outcome_; }
    ChannelCsv Placed() const { return PlaceRows(plan_, placement_); }

private:
    void Run();
    bool Holds(const PlanRow& row) const;
    // Why the row would not be taken if it were chosen alone; empty when it would.
    CoreText WhyNotTaken(const PlanRow& row) const;

    const AppState& state_;
    ChannelPlan plan_;
    PlanPlacement placement_;
    std::vector<PreviewRow> rows_;
    ImportOutcome outcome_;
    bool chosenByHand_ = false;
};

}  // namespace nvc

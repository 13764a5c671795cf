/*
 * Keeps a preview in step with a dry run. Each change of placement or of chosen rows reruns
 * DryRunImport on what PlaceRows lays out. Run matches report entries to plan rows by file line to
 * set each row's channel, fate, notes and reason. Rows left out get their reason from WhyNotTaken.
 */
#include "core/editor/import_preview.h"

#include <map>

#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"

namespace nvc {

ImportOutcome DryRunImport(const AppState& state, const ChannelCsv& csv) {
    // The copy is decoded into a fresh form first, so the import sees the controls and table it
    // would see on the real state.
    AppState copy = state;
    MainFormModel form(copy);
    form.DecodeImage();
    return ImportChannelRows(form, csv);
}

ImportPreview::ImportPreview(const AppState& state, ChannelPlan plan) : state_(state), plan_(std::move(plan)) {
    // Gives the placement an empty chosen set, so the rest of the class can dereference rows
    // without a check.
    placement_.rows.emplace();
    for (const PlanRow& row : plan_.rows) rows_.push_back(PreviewRow{&row, false, 0, RowFate::LeftOut, {}, {}});
    ChooseTakenRows();
}

void ImportPreview::SetFirstChannel(int firstChannel) {
    placement_.firstChannel = firstChannel;
    Run();
}

bool ImportPreview::Holds(const PlanRow& row) const { return WhyNotTaken(row).Empty(); }

CoreText ImportPreview::WhyNotTaken(const PlanRow& row) const {
    // By Location the row's own channel is known; from channel N it depends on the rows chosen.
    if (placement_.firstChannel == 0) {
        const ChannelCsv alone = PlaceRows(plan_, {std::set<int>{row.number}, 0});
        if (!alone.skipped.empty()) return alone.skipped.front().reason;
    }
    if (!row.error.Empty()) return row.error;
    return HoldChannel(state_, row.read.channel).reason;
}

void ImportPreview::ChooseTakenRows() {
    chosenByHand_ = false;
    std::set<int>& chosen = *placement_.rows;
    chosen.clear();
    if (placement_.firstChannel > 0) {
        // Room is channels N through kChannelCount; a row the radio cannot hold is passed over and
        // uses no room.
        int room = kChannelCount - placement_.firstChannel + 1;
        for (const PlanRow& row : plan_.rows)
            if (room > 0 && Holds(row)) {
                chosen.insert(row.number);
                --room;
            }
    } else {
        // By Location, a dry run with every row chosen decides: only the rows it takes or clears
        // stay chosen.
        for (const PlanRow& row : plan_.rows) chosen.insert(row.number);
        Run();
        chosen.clear();
        for (const PreviewRow& row : rows_)
            if (row.fate == RowFate::Taken || row.fate == RowFate::Cleared) chosen.insert(row.row->number);
    }
    Run();
}

void ImportPreview::Choose(int number, bool chosen) {
    chosenByHand_ = true;
    if (chosen)
        placement_.rows->insert(number);
    else
        placement_.rows->erase(number);
    Run();
}

void ImportPreview::Run() {
    outcome_ = DryRunImport(state_, Placed());
    std::map<int, const ImportEntry*> byLine;
    for (const ImportEntry& entry : outcome_.report)
        if (entry.line > 0) byLine[entry.line] = &entry;
    for (PreviewRow& preview : rows_) {
        const PlanRow& row = *preview.row;
        preview.chosen = placement_.rows->count(row.number) > 0;
        preview.channel = 0;
        preview.reason = {};
        preview.notes.clear();
        const auto found = byLine.find(row.read.line);
        // A chosen row with no report entry also counts as left out, and its reason may then be
        // empty.
        if (!preview.chosen || found == byLine.end()) {
            preview.fate = RowFate::LeftOut;
            preview.reason = WhyNotTaken(row);
            continue;
        }
        const ImportEntry& entry = *found->second;
        preview.channel = entry.channel;
        preview.notes = entry.notes;
        // Any entry kind other than Taken or Cleared is shown as Refused, with the entry's text as
        // the reason.
        preview.fate = entry.kind == ImportEntryKind::Taken     ? RowFate::Taken
                       : entry.kind == ImportEntryKind::Cleared ? RowFate::Cleared
                                                                : RowFate::Refused;
        if (preview.fate == RowFate::Refused) preview.reason = entry.text;
    }
}

}  // namespace nvc

/*
 * Gathers the printable sheet from a form that has already decoded the image. The title and
 * heading come from the edition's title word, the form's model label and the band list. The table
 * is copied cell by cell from the form's channel table, and each setting pairs the control's form
 * label with its shown value. The date is passed in, and TodayText can supply it.
 */
#include "core/editor/channel_sheet.h"

#include <ctime>

#include "core/alignment/band_table.h"
#include "core/app/edition.h"
#include "core/app/platform_files.h"
#include "core/app/settings_store.h"
#include "core/editor/editor_messages.h"
#include "core/editor/main_form_model.h"
#include "core/editor/unsaved_work.h"

namespace nvc {

namespace {

// A list with no selection (-1) shows a dash rather than an empty value.
std::string Selected(const ListControl& list) { return list.selection < 0 ? "-" : list.SelectedText(); }
// Checkboxes show the catalogue's on/off words in the lookup's language, not a raw boolean.
std::string Checked(const CheckControl& check, const MessageLookup& lookup) {
    return FormatText(Msg(check.checked ? kMsgDiffOn : kMsgDiffOff), lookup);
}

}  // namespace

ChannelSheet BuildChannelSheet(MainFormModel& form, const std::string& fileName, const std::string& date) {
    const AppState& state = form.State();
    const MessageLookup lookup = CatalogueLookup(state, EditorEnglish());
    const auto label = [&lookup](int number) { return FormatText(Msg(number), lookup); };
    ChannelSheet sheet;
    // Title is the edition's title word, then the form's model label after a space when it has
    // one.
    std::string model = TitleWordOf(state.EditionKey);
    if (!form.modelLabel.empty()) model += " " + form.modelLabel;
    sheet.title = model;
    std::string band = Selected(form.band);
    // The band limits are appended only when an upper limit is known; a zero limit leaves the band
    // name alone.
    if (state.BandUpperLimit > 0)
        band += " (" + BandLimitsText(state) + " MHz)";
    sheet.heading = {{form.labels["modelGroup"], model},
                     {label(kMsgSheetBand), band},
                     {label(kMsgSheetFile), fileName.empty() ? LoadMessage(state, kMsgUntitled) : fileName},
                     {label(kMsgSheetDate), date}};

    // Row 0 is the table's header row and rows 1..16 are the channels, so the sheet holds exactly
    // what the table shows.
    for (int r = 0; r < kTableRows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < kTableCols; ++c) row.push_back(form.Table().CellText(r, c));
        sheet.table.push_back(row);
    }

    auto list = [&](const char* purpose, const ListControl& control) {
        sheet.settings.emplace_back(form.labels[purpose], Selected(control));
    };
    auto check = [&](const char* purpose, const CheckControl& control) {
        sheet.settings.emplace_back(form.labels[purpose], Checked(control, lookup));
    };
    // The order of these calls is the order the settings appear on the sheet.
    list("monitorKey", form.monitorKey);
    list("totTimer", form.totTimer);
    list("preAlert", form.preAlert);
    list("rekeyTime", form.rekeyTime);
    list("resetTime", form.resetTime);
    list("squelch", form.squelch);
    list("bandwidth", form.bandwidth);
    list("power", form.power);
    check("inhibit", form.inhibit);
    check("powerSave", form.powerSave);
    check("beep", form.beep);
    list("scanFunction", form.scanFunction);
    list("priority", form.priority);
    list("revert", form.revert);
    list("txPause", form.txPause);
    list("dwell", form.dwell);
    return sheet;
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = LocalTime(now);
    char text[16];
    // The 16-byte buffer holds the ten characters of YYYY-MM-DD plus the terminator.
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace nvc

// A CSV channel plan of any content, read and imported into the default image of each of
// the six editions through the import's public entry. The image stays a whole radio
// memory, and what an import leaves in the channels survives an export and an import
// into an emptied image unchanged.
#include "core/editor/channel_csv.h"
#include "core/editor/channel_import.h"
#include "core/editor/channel_table_edit.h"
#include "core/editor/main_form_model.h"
#include "core/editor/plan_channel.h"
#include "core/image/memory_map.h"
#include "fuzz_support.h"

namespace nvc::fuzz {

namespace {

std::vector<int> AllChannels() {
    std::vector<int> rows;
    for (int row = 1; row <= kChannelCount; ++row) rows.push_back(row);
    return rows;
}

// The CSV an export of the image writes.
std::string Exported(const std::string& image) { return WriteChannelCsv(ReadUsedChannels(image)); }

// Imports `csv` into the edition's default image; the outcome and the image.
struct Imported {
    ImportOutcome outcome;
    std::string image;
};
Imported ImportInto(const std::string& edition, const ChannelCsv& csv, bool emptied) {
    AppState state = EditionState(edition);
    MainFormModel form(state);
    form.DecodeImage();
    if (emptied) ClearChannels(form, AllChannels());
    Imported imported{ImportChannelRows(form, csv), state.CurrentImage};
    Require(imported.image.size() == static_cast<size_t>(kImageChars), "the image stays 1024 bytes");
    return imported;
}

}  // namespace

int FuzzCsvImport(const uint8_t* data, size_t size) {
    const ChannelCsv csv = ReadChannelCsv(std::string(reinterpret_cast<const char*>(data), size));
    Require(csv.error.Empty() || csv.rows.empty(), "a text that cannot be used gives no rows");
    if (!csv.error.Empty()) return 0;
    for (const std::string& edition : EditionKeys()) {
        const Imported first = ImportInto(edition, csv, false);
        if (!first.outcome.verified) continue;  // refused as a whole: the image is not used
        const std::string exported = Exported(first.image);
        const ChannelCsv again = ReadChannelCsv(exported);
        Require(again.error.Empty() && again.skipped.empty(), edition + ": an export reads back whole");
        const Imported second = ImportInto(edition, again, true);
        Require(second.outcome.verified && second.outcome.skipped == 0, edition + ": an export imports whole");
        Require(Exported(second.image) == exported, edition + ": an export imported into an emptied image gives the same channels");
    }
    return 0;
}

}  // namespace nvc::fuzz

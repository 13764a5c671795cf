// Times message look-ups in the catalogue beside the programs, the same look-ups in a copy
// of it written a moment ago (as right after a build or an install), the main form's
// DecodeImage, which looks up every label and list item, and one showing of the channel
// table: every cell's text and band mark, read from the records as the table view reads them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/settings_store.h"
#include "core/editor/main_form_model.h"
#include "core/image/memory_map.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLookUps = 2000;
constexpr int kDecodes = 50;
constexpr int kTableShows = 50;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

nvc::AppState ProgramState() {
    nvc::AppState state;
    state.ProgramDir = NVC_BIN_DIR;
    state.EditionKey = "q-ax1";
    nvc::BuildDefaultImage(state, state.CurrentImage);
    nvc::DetectBand(state, state.CurrentImage);
    return state;
}

// Look-ups across the form's range of numbers; returns the milliseconds they took.
double TimeLookUps(const nvc::AppState& state, size_t* characters) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kLookUps; ++i) *characters += nvc::LoadMessage(state, 4001 + i % 60).size();
    return MillisecondsSince(start);
}

}  // namespace

int main() {
    nvc::AppState state = ProgramState();
    if (nvc::LoadMessage(state, 90000).empty()) {
        std::fprintf(stderr, "no catalogue in %s\n", NVC_BIN_DIR);
        return 1;
    }

    // The call above has read the catalogue once already.
    size_t characters = 0;
    const double lookUpMs = TimeLookUps(state, &characters);

    // A copy written just now: a look-up must not read the file again while it is young.
    std::string folder = (std::filesystem::temp_directory_path() / "nvc-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    nvc::AppState fresh = state;
    fresh.ProgramDir = folder;
    std::filesystem::copy_file(nvc::ProgramFile(state, nvc::kCatalogueFileName),
                               nvc::ProgramFile(fresh, nvc::kCatalogueFileName));
    size_t freshCharacters = 0;
    const double freshMs = TimeLookUps(fresh, &freshCharacters);
    std::filesystem::remove_all(folder);

    nvc::MainFormModel form(state);
    form.DecodeImage();
    const Clock::time_point decodeStart = Clock::now();
    for (int i = 0; i < kDecodes; ++i) form.DecodeImage();
    const double decodeMs = MillisecondsSince(decodeStart);

    // Sixteen channels in use, so that every cell has a text to make.
    for (int channel = 1; channel <= nvc::kChannelCount; ++channel)
        nvc::WriteChannelRecord(state.CurrentImage, channel, "0000004600000046" "85082380" "FA0101FF");
    size_t cellCharacters = 0;
    const Clock::time_point tableStart = Clock::now();
    for (int i = 0; i < kTableShows; ++i)
        for (int row = 0; row < nvc::kTableRows; ++row)
            for (int column = 0; column < nvc::kTableCols; ++column) {
                cellCharacters += form.Table().CellText(row, column).size();
                cellCharacters += form.Table().CellOutOfBand(row, column) ? 1 : 0;
            }
    const double tableMs = MillisecondsSince(tableStart);

    std::printf("LoadMessage:  %d calls, %.2f ms, %.2f us a call (%zu characters)\n", kLookUps, lookUpMs,
                1000.0 * lookUpMs / kLookUps, characters);
    std::printf("LoadMessage:  %d calls on a catalogue written just now, %.2f ms, %.2f us a call (%zu characters)\n",
                kLookUps, freshMs, 1000.0 * freshMs / kLookUps, freshCharacters);
    std::printf("DecodeImage:  %d calls, %.2f ms, %.3f ms a call\n", kDecodes, decodeMs, decodeMs / kDecodes);
    std::printf("Channel table: %d showings of %d cells, %.2f ms, %.3f ms a showing (%zu characters)\n", kTableShows,
                nvc::kTableRows * nvc::kTableCols, tableMs, tableMs / kTableShows, cellCharacters);
    return 0;
}

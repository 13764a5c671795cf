// Times message look-ups in the catalogue beside the programs, and the main form's
// DecodeImage over a MemoryGrid, which looks up every label, list item and table heading.
#include <chrono>
#include <cstdio>
#include <string>

#include "core/alignment/band_table.h"
#include "core/alignment/default_image.h"
#include "core/app/settings_store.h"
#include "core/editor/main_form_model.h"
#include "core/editor/memory_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLookUps = 2000;
constexpr int kDecodes = 50;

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

}  // namespace

int main() {
    nvc::AppState state = ProgramState();
    if (nvc::LoadMessage(state, 90000).empty()) {
        std::fprintf(stderr, "no catalogue in %s\n", NVC_BIN_DIR);
        return 1;
    }

    // Numbers across the form's range; the call above has read the catalogue once already.
    const Clock::time_point lookUpStart = Clock::now();
    size_t characters = 0;
    for (int i = 0; i < kLookUps; ++i) characters += nvc::LoadMessage(state, 4001 + i % 60).size();
    const double lookUpMs = MillisecondsSince(lookUpStart);

    nvc::MemoryGrid grid(nvc::kTableRows, nvc::kTableCols);
    nvc::MainFormModel form(state, grid);
    form.DecodeImage();
    const Clock::time_point decodeStart = Clock::now();
    for (int i = 0; i < kDecodes; ++i) form.DecodeImage();
    const double decodeMs = MillisecondsSince(decodeStart);

    std::printf("LoadMessage:  %d calls, %.2f ms, %.2f us a call (%zu characters)\n", kLookUps, lookUpMs,
                1000.0 * lookUpMs / kLookUps, characters);
    std::printf("DecodeImage:  %d calls, %.2f ms, %.3f ms a call\n", kDecodes, decodeMs, decodeMs / kDecodes);
    return 0;
}

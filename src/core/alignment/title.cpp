/*
 * Builds the window title from the edition, the version and the band. A lower limit of 350 MHz or
 * more shows "UHF:", and PMR446 shows "446" instead of the limits.
 */
#include "core/alignment/title.h"

#include "core/alignment/band_table.h"
#include "core/app/edition.h"

namespace nvc {

std::string TitleText(const AppState& state) {
    std::string title = TitleWordOf(state.EditionKey) + " V" + state.ProgramVersion + "    [";
    title += state.BandLowerLimit >= 350 ? "UHF:" : "VHF:";
    if (EditionProfile(state.EditionKey).pmr446)
        title += "446";
    else
        title += BandLimitsText(state);
    return title + "MHz]";
}

}  // namespace nvc

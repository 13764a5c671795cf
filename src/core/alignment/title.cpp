#include "core/alignment/title.h"

#include "core/app/edition.h"
#include "core/app/number_text.h"

namespace nvc {

std::string TitleText(const AppState& state) {
    std::string title = TitleWordOf(state.EditionKey) + " V" + state.ProgramVersion + "    [";
    title += state.BandLowerLimit >= 350 ? "UHF:" : "VHF:";
    if (EditionProfile(state.EditionKey).pmr446)
        title += "446";
    else
        title += FormatDouble("%g", state.BandLowerLimit) + "-" + FormatDouble("%g", state.BandUpperLimit);
    return title + "MHz]";
}

}  // namespace nvc

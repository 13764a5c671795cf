#include <cctype>

#include "core/alignment/band_table.h"
#include "core/app/number_text.h"

namespace nvc {

std::string TitleText(const AppState& state) {
    std::string edition = state.EditionKey;
    for (char& c : edition) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (state.EditionKey == "norvista") edition = "HLX11";

    std::string title = edition + " V" + state.ProgramVersion + "    [";
    title += state.BandLowerLimit >= 350 ? "UHF:" : "VHF:";
    if (state.EditionKey == "nvc446")
        title += "446";
    else
        title += FormatDouble("%g", state.BandLowerLimit) + "-" + FormatDouble("%g", state.BandUpperLimit);
    return title + "MHz]";
}

}  // namespace nvc

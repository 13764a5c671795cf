#include "core/app/edition.h"

#include <iterator>

namespace nvc {

namespace {
// The owner lines name the rights holder shown in the about box and on the splash.
constexpr Edition kEditions[] = {
    {"nvc446", "NVC446", "NVC446", "For: LM-20(K2)/LM-46", "Release: 08/01/2005",
     "Copyright (C) Nordvik Radio Systems", "nvc446e.chm", "WZLHBTQMVC859"},
    {"q-ax1", "Q-AX1", "Q-AX1", "For: LM-20S/LM-10S", "Release: 01/01/2004",
     "Copyright (C) Quadrant Axis Communications", "q-ax1e.chm", "FJXQD-RV4"},
    {"solvane16", "Solvane16", "Solvane16", "For: BV-40/V-40/BV-10/V-10", "Release: 11/23/2003",
     "Copyright (C) Solvane Electronics", "solvane16e.chm", "GMPWUXE72"},
    {"norvista", "HLX11", "NorVista", "For: FR 150", "Release: 12/07/2004",
     "Copyright (C) NorVista Telecom", "HLX11e.chm", "YVNKDGSBHLWT83"},
    {"qrt11", "QRT11", "QRT11", "For: DK-46", "Release: 11/20/2004", "Copyright (C) QRT Field Radio",
     "QRT11e.chm", "HBZTRQLS52"},
    {"nvc18", "NVC18", "NVC18", "", "Release: 4/01/2005", "", "nvc18e.chm", "QWR47MNPX"},
};
}  // namespace

const Edition* FindEdition(const std::string& key) {
    for (const Edition& edition : kEditions)
        if (key == edition.key) return &edition;
    return nullptr;
}

const Edition* Editions(size_t* count) {
    if (count) *count = std::size(kEditions);
    return kEditions;
}

}  // namespace nvc

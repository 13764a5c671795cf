/*
 * Keeps every edition as one constant row in static storage and answers look-ups by key.
 * FindEdition scans the rows for an exact key match. EditionProfile falls back to a fixed row when
 * no key matches, and TitleWordOf builds on that fallback. The returned pointers and references
 * point into static tables, so they stay valid for the whole run and callers never own or free
 * them.
 */
#include "core/app/edition.h"

#include <iterator>

#include "core/app/text_helpers.h"

namespace nvc {

namespace {

// Shared by several rows through their bandKeys spans. The order here is the band list's order,
// and the last key is the custom band.
constexpr const char* kFourBands[] = {"136", "146", "400", "450", "custom"};
constexpr const char* kSixBands[] = {"136", "146", "350", "370", "400", "450", "custom"};
// Read by band list position: these five labels line up with the five keys of kFourBands, so a
// label array must be as long as its row's band list.
constexpr const char* kQax1Models[] = {"LM10S(1)", "LM10S(2)", "LM20S(1)", "LM20S(2)", "Custom Model"};
constexpr const char* kSolvaneModels[] = {"BV-10/V-10(1)", "BV-10/V-10(2)", "BV-40/V-40(1)", "BV-40/V-40(2)",
                                          "Custom Model"};
// One record, 446.04375 MHz to receive and to transmit.
constexpr const char* kPmrTestTable = "7543604475436044";

// The owner lines name the rights holder shown in the about box and on the splash.
constexpr Edition kEditions[] = {
    {"nvc446", "NVC446", "NVC446", "For: LM-20(K2)/LM-46", "Release: 08/01/2005",
     "Copyright (C) Nordvik Radio Systems", "nvc446e.chm", "WZLHBTQMVC859",
     "NVC446", {}, "custom", kPmrTestTable, true, false, {}, ""},
    {"q-ax1", "Q-AX1", "Q-AX1", "For: LM-20S/LM-10S", "Release: 01/01/2004",
     "Copyright (C) Quadrant Axis Communications", "q-ax1e.chm", "FJXQD-RV4",
     "Q-AX1", kFourBands, "450", nullptr, false, false, kQax1Models, ""},
    {"solvane16", "Solvane16", "Solvane16", "For: BV-40/V-40/BV-10/V-10", "Release: 11/23/2003",
     "Copyright (C) Solvane Electronics", "solvane16e.chm", "GMPWUXE72",
     "SOLVANE16", kFourBands, "450", nullptr, false, false, kSolvaneModels, ""},
    {"norvista", "HLX11", "NorVista", "For: FR 150", "Release: 12/07/2004",
     "Copyright (C) NorVista Telecom", "HLX11e.chm", "YVNKDGSBHLWT83",
     "HLX11", kFourBands, "146", nullptr, false, true, {}, "FR 150"},
    {"qrt11", "QRT11", "QRT11", "For: DK-46", "Release: 11/20/2004", "Copyright (C) QRT Field Radio",
     "QRT11e.chm", "HBZTRQLS52",
     "QRT11", kFourBands, "450", nullptr, false, false, {}, ""},
    {"nvc18", "NVC18", "NVC18", "", "Release: 4/01/2005", "", "nvc18e.chm", "QWR47MNPX",
     "NVC18", kSixBands, "450", nullptr, false, false, {}, ""},
};

// The fallback row. Its null titleWord makes TitleWordOf use the key in capitals, and its empty
// spans give no band list and no model labels.
constexpr Edition kUnknownEdition = {"", "", "", "", "", "", "", "", nullptr, {}, "450", nullptr,
                                     false, false, {}, ""};

}  // namespace

// Linear scan with an exact, case-sensitive comparison; the first matching row wins.
const Edition* FindEdition(const std::string& key) {
    for (const Edition& edition : kEditions)
        if (key == edition.key) return &edition;
    return nullptr;
}

const Edition* Editions(size_t* count) {
    // count may be null when only the pointer is wanted. std::size keeps the count in step with
    // the table.
    if (count) *count = std::size(kEditions);
    return kEditions;
}

const Edition& EditionProfile(const std::string& key) {
    const Edition* found = FindEdition(key);
    return found ? *found : kUnknownEdition;
}

std::string TitleWordOf(const std::string& key) {
    const Edition& edition = EditionProfile(key);
    // Only the fallback row has a null titleWord, so an unknown key such as "abc" gives "ABC".
    return edition.titleWord ? edition.titleWord : UpperText(key);
}

}  // namespace nvc

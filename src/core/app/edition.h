#pragma once
// The six editions the program can be built as. Each is one row of data: the texts of
// the about box and splash, and the radio rules in which the models differ. Code asks
// the row ("does this edition echo?") and never compares the edition's key.
#include <span>
#include <string>

namespace nvc {

struct Edition {
    const char* key;          // as NVC_EDITION names it
    const char* titleName;    // shown after the about box title prefix
    const char* productName;  // the word inside the about box name line
    const char* modelLine;    // about box and splash
    const char* releaseLine;
    const char* ownerLine;    // rights holder, about box and splash
    const char* helpFile;     // file name in ProgramDir
    const char* testPassword;

    const char* titleWord;  // the main window title's first word
    // The band keys in the order of the main form's band list; none for an edition
    // whose radios have one fixed band.
    std::span<const char* const> bandKeys;
    // The band of a new image; its default test table goes with it unless the edition
    // names its own (hex text of the table's first records, the rest stays FF).
    const char* defaultBandKey;
    const char* defaultTestTable;
    // PMR446 radios: one band, "UHF:446MHz", limits 446.0-446.99375 MHz, and only
    // the eight PMR446 channel frequencies are legal (also checked when reading).
    bool pmr446;
    // The edition's cable echoes every byte the computer sends.
    bool echoingCable;
    // The model label beside the band list: by band list position, or one for all.
    std::span<const char* const> modelLabelsByBand;
    const char* modelLabel;
};

// The edition with this exact (case-sensitive) key, or nullptr.
const Edition* FindEdition(const std::string& key);
// All six, in the order above.
const Edition* Editions(size_t* count);
// The rules of the edition with this key; an unknown key gets a row with no band list,
// band "450", no PMR446 rule, no echo and the key in capitals as its title word.
const Edition& EditionProfile(const std::string& key);
// The title word of the profile (see EditionProfile for an unknown key).
std::string TitleWordOf(const std::string& key);

}  // namespace nvc

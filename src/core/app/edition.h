#pragma once
// The six editions the program can be built as; they differ in titles, model lines,
// help file and test password.
#include <string>

namespace nvc {

struct Edition {
    const char* key;          // "nvc446", "q-ax1", "solvane16", "norvista", "qrt11", "nvc18"
    const char* titleName;    // shown after the about box title prefix
    const char* productName;  // the word inside the about box name line
    const char* modelLine;    // about box and splash
    const char* releaseLine;
    const char* ownerLine;    // rights holder, about box and splash
    const char* helpFile;     // file name in ProgramDir
    const char* testPassword;
};

// The edition with this exact (case-sensitive) key, or nullptr.
const Edition* FindEdition(const std::string& key);
// All six, in the order above.
const Edition* Editions(size_t* count);

}  // namespace nvc

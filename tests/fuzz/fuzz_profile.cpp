// A settings file and a message catalogue of any content: every look-up of the INI reader
// and the catalogue answers, and a value written reads back as written while every other
// key keeps its value.
#include <fstream>

#include "core/app/ini_file.h"
#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "fuzz_support.h"

namespace nvc::fuzz {

namespace {

// A name or value for the writer: a short piece of the input.
std::string Piece(FuzzInput& input) { return input.Bytes(static_cast<size_t>(input.Pick(24))); }

}  // namespace

int FuzzProfile(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const std::string section = Piece(input);
    const std::string key = Piece(input);
    const std::string value = Piece(input);
    const std::string file = input.Rest();

    AppState state;
    state.ProgramDir = ScratchFolder();
    for (const char* name : {kSettingsFileName, kCatalogueFileName})
        std::ofstream(ProgramFile(state, name), std::ios::binary | std::ios::trunc) << file;

    for (const int offset : {kChineseOffset, kEnglishOffset}) {
        state.LanguageOffset = offset;
        for (const int number : {1, 3009, 90000})
            Require(LoadMessage(state, number).size() <= kProfileValueLimit, "catalogue texts are cut to 511");
    }
    const std::string path = ProgramFile(state, kSettingsFileName);
    const ProfileSection before(path, "computer");
    const std::string otherBefore = ReadProfileString(path, "computer", "com");
    Require(before.Value("com") == otherBefore, "a section read once answers as a single look-up");
    Require(ReadProfileString(path, section, key).size() <= kProfileValueLimit, "values are cut to 511");

    // The writer refuses names it could not find again and values with line breaks.
    if (!WriteSetting(state, section, key, value)) return 0;
    Require(ReadSetting(state, section, key) == TrimText(value), "a written value reads back");
    const bool sameEntry = SameIgnoringCase(TrimText(section), "computer") && SameIgnoringCase(TrimText(key), "com");
    if (!sameEntry) Require(ReadSetting(state, "computer", "com") == otherBefore, "other keys keep their values");
    return 0;
}

}  // namespace nvc::fuzz

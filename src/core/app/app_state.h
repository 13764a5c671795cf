#pragma once
// The values the application owns for the whole run. One plain struct, owned by
// whoever runs the program (the desktop application, the command line, a test)
// and passed by reference to every window and operation that reads or writes it.
#include <string>
#include <vector>

namespace nvc {

inline constexpr const char* kBuiltEditionKey = NVC_EDITION_KEY;
inline constexpr const char* kBuiltProgramVersion = NVC_PROGRAM_VERSION;

inline constexpr int kChineseOffset = 100000;
inline constexpr int kEnglishOffset = 200000;

struct AppState {
    // The working directory at start-up. Without the two places below, every program file
    // (settings, catalogue, debug marker, help) is looked up here.
    std::string ProgramDir;
    // The folder of the settings file and the debug marker: ProgramDir when empty (a
    // portable run), else the per-user configuration folder (see program_places.h).
    std::string SettingsDir;
    // The folders searched in this order for the catalogue and the manual; ProgramDir
    // alone when empty.
    std::vector<std::string> DataDirs;
    // Added to every message number: 100000 Chinese range, 200000 English range.
    int LanguageOffset = kEnglishOffset;

    std::string EditionKey = kBuiltEditionKey;
    std::string ProgramVersion = kBuiltProgramVersion;

    bool DebugFlag = false;
    bool TestUnlocked = false;
    // "com1".."com16" as kept in the settings, or a device path.
    std::string PortName;

    // The radio memory as upper-case hex text, two characters per byte.
    std::string CurrentImage;
    // What was last loaded, saved or read; the image is unsaved when it differs.
    std::string SavedImage;
    std::string CurrentFilePath;
    bool ReadFromRadio = false;

    // Band of the current image: "136", "146", "350", "370", "400", "450",
    // "custom" or empty, with its limits in MHz.
    std::string CurrentBandKey;
    double BandLowerLimit = 0.0;
    double BandUpperLimit = 0.0;
};

}  // namespace nvc

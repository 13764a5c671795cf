#include "core/app/settings_store.h"

#include "core/app/ini_file.h"

namespace nvc {

namespace {
constexpr const char* kCatalogueSection = "language";
}

std::string ProgramFile(const AppState& state, const std::string& name) {
    if (state.ProgramDir.empty()) return name;
    if (state.ProgramDir.back() == '/') return state.ProgramDir + name;
    return state.ProgramDir + "/" + name;
}

std::string ReadSetting(const AppState& state, const std::string& section, const std::string& key) {
    return ReadProfileString(ProgramFile(state, kSettingsFileName), section, key);
}

bool WriteSetting(const AppState& state, const std::string& section, const std::string& key,
                  const std::string& value) {
    return WriteProfileString(ProgramFile(state, kSettingsFileName), section, key, value);
}

std::string LoadMessage(const AppState& state, int number) {
    // Read afresh every time: a catalogue edited while the program runs shows at once.
    return ReadProfileString(ProgramFile(state, kCatalogueFileName), kCatalogueSection,
                             std::to_string(number + state.LanguageOffset));
}

}  // namespace nvc

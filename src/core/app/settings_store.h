#pragma once
// The settings file "system.ini" and the message catalogue "language.sys", read and written
// with private-profile semantics (see ini_file.h), where program_places.h finds them.
#include <string>

#include "core/app/app_state.h"
#include "core/app/core_text.h"

namespace nvc {

inline constexpr const char* kSettingsFileName = "system.ini";
inline constexpr const char* kCatalogueFileName = "language.sys";
inline constexpr const char* kDebugMarkerFileName = "isdebug.txt";

// ProgramDir + "/" + name.
std::string ProgramFile(const AppState& state, const std::string& name);
// The settings file and the debug marker, in the settings folder.
std::string SettingsFile(const AppState& state);
std::string DebugMarkerFile(const AppState& state);
// The first catalogue of the data folders; the first place searched when there is none.
std::string CatalogueFile(const AppState& state);
// Empty when a catalogue is found; else a fixed English text (there is no catalogue to take
// it from) that names every place searched.
std::string MissingCatalogueText(const AppState& state);

std::string ReadSetting(const AppState& state, const std::string& section, const std::string& key);
// Creates the settings folder when it is missing.
bool WriteSetting(const AppState& state, const std::string& section, const std::string& key,
                  const std::string& value);
// Text of message `number` in the range of state.LanguageOffset; empty when missing.
std::string LoadMessage(const AppState& state, int number);
// The catalogue's texts in the language of `state`, for formatting core texts; a number the
// catalogue lacks reads from `fallback` (the English core keeps), when one is given.
MessageLookup CatalogueLookup(const AppState& state, MessageLookup fallback = {});

}  // namespace nvc

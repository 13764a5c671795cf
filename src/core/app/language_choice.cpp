/*
 * Maps the stored setting to a message range; any text except the exact Chinese range number gives
 * English.
 */
#include "core/app/language_choice.h"

#include "core/app/settings_store.h"

namespace nvc {

int LanguageOffsetFromSetting(const std::string& value) {
    if (value == std::to_string(kChineseOffset)) return kChineseOffset;
    return kEnglishOffset;
}

int StoredLanguageOffset(const AppState& state) {
    return LanguageOffsetFromSetting(ReadSetting(state, kLanguageSection, kLanguageKey));
}

}  // namespace nvc

/*
 * Keeps a code combo's list, selection and edit text consistent. A selected index always shows its
 * entry's text, while a text matching no entry leaves nothing selected. Filling replaces the list
 * and clears the selection and text. Normalising defers to the shared NormalizeCodeText rules
 * under the allow-illegal setting.
 */
#include "core/editor/code_combo.h"

#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/editor/channel_table.h"
#include "core/editor/code_tables.h"

namespace nvc {

namespace {

void Fill(CodeCombo& combo, std::vector<std::string> items) {
    combo.items = std::move(items);
    combo.selection = -1;
    combo.text.clear();
}

}  // namespace

void CodeCombo::Select(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        selection = -1;
        text.clear();
        return;
    }
    selection = index;
    text = items[static_cast<size_t>(index)];
}

void CodeCombo::SetText(const std::string& newText) {
    // The match is exact and case-sensitive; the first of duplicate entries wins.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == newText) {
            Select(static_cast<int>(i));
            return;
        }
    selection = -1;
    text = newText;
}

void CodeCombo::SelectFirstBeginning(const std::string& prefix) {
    for (size_t i = 0; i < items.size(); ++i)
        if (StartsWithIgnoringCase(items[i], prefix)) {
            Select(static_cast<int>(i));
            return;
        }
    selection = -1;
    text = prefix;
}

bool AllowIllegalCodes(const AppState& state) {
    // Only the exact text "yes" enables it; "Yes" or an absent key does not.
    return ReadSetting(state, kAllowIllegalCodesSection, kAllowIllegalCodesKey) == "yes";
}

void FillCodeCombo(CodeCombo& combo, const AppState& state) {
    Fill(combo, FullCodeList(LoadMessage(state, kMsgNoCode)));
}

void FillSignallingCombo(CodeCombo& combo, const AppState& state) {
    Fill(combo, SignallingList(LoadMessage(state, kMsgNoCode)));
}

void NormalizeCodeText(CodeCombo& combo, const AppState& state) {
    const NormalizedCode result =
        NormalizeCodeText(combo.text, combo.items, AllowIllegalCodes(state), LoadMessage(state, kMsgNoCode));
    // A negative selection from normalising keeps the previous selection, while the text is
    // replaced anyway.
    if (result.selection >= 0) combo.selection = result.selection;
    combo.text = result.text;
}

}  // namespace nvc

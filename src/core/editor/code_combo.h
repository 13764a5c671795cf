#pragma once
// A QT/DQT code combo as plain data: the list the user picks from, the selected entry and
// the text its edit field shows, which may differ from the entry after the user typed.
// The channel edit dialog and the command line edit codes through it; the desktop combo
// boxes copy it in and out.
#include <string>
#include <vector>

#include "core/app/app_state.h"

namespace nvc {

// The setting that admits typed codes outside the lists: section "option", compared exactly.
inline constexpr const char* kAllowIllegalCodesSection = "option";
inline constexpr const char* kAllowIllegalCodesKey = "allow_illegal_qtdqt";

struct CodeCombo {
    std::vector<std::string> items;
    int selection = -1;  // -1: nothing selected
    std::string text;    // what the edit field shows
    bool enabled = true;

    // Selects an entry and shows its text; -1 (or an index outside the list) selects
    // nothing and empties the text.
    void Select(int index);
    // Shows a text, selecting the entry that reads exactly so (none when there is none).
    void SetText(const std::string& newText);
    // Selects the first entry that begins with `prefix`, compared case-insensitively; when
    // none does, the text stays shown without a selection.
    void SelectFirstBeginning(const std::string& prefix);
};

// True when the settings file says exactly "yes" to typed codes outside the lists.
bool AllowIllegalCodes(const AppState& state);
// The 205 entries of the channel dialog's combos; the text and selection are cleared.
void FillCodeCombo(CodeCombo& combo, const AppState& state);
// The 40 entries of the alignment window's signalling combo.
void FillSignallingCombo(CodeCombo& combo, const AppState& state);
// Rewrites what the user typed into the combo when it loses the focus: with the setting
// absent an entry of the list is selected; with "yes" the typed code is tidied and kept.
void NormalizeCodeText(CodeCombo& combo, const AppState& state);

}  // namespace nvc

#pragma once
// Code combo boxes of the desktop program: filled with the code lists and normalised
// after typing by the same rules as the core CodeCombo, which they copy in and out.
#include "core/editor/code_combo.h"

class QComboBox;

namespace nvc::ui {

// Empties the combo and adds the 205 entries of the full code list.
void FillCodeCombo(QComboBox* combo, const AppState& state);
// Empties the combo and adds the no-code label, the 38 tones and "D023N".
void FillSignallingCombo(QComboBox* combo, const AppState& state);
// Rewrites the combo's edit text as the code it stands for (see the core function).
void NormalizeCodeText(QComboBox* combo, const AppState& state);

// The combo's entries, selection, edit text and enabled state.
CodeCombo ReadCodeCombo(const QComboBox* combo);
// Shows a CodeCombo: entries (refilled only when they differ), selection, text, enabled.
void ShowCodeCombo(QComboBox* combo, const CodeCombo& code);

}  // namespace nvc::ui

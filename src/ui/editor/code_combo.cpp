/*
 * Copies combo boxes to and from the core CodeCombo so that the core's fill and normalise rules
 * run on plain data. Each operation reads or builds a CodeCombo, lets the core change it, and
 * shows the result in the combo again.
 */
#include "ui/editor/code_combo.h"

#include <QComboBox>

#include "ui/controls/combo_items.h"

namespace nvc::ui {

namespace {

// Builds a fresh CodeCombo with the given core fill function and shows it, which replaces the
// combo's entries.
void Fill(QComboBox* combo, void (*fill)(CodeCombo&, const AppState&), const AppState& state) {
    CodeCombo code;
    fill(code, state);
    ShowCodeCombo(combo, code);
}

}  // namespace

void FillCodeCombo(QComboBox* combo, const AppState& state) { Fill(combo, nvc::FillCodeCombo, state); }

void FillSignallingCombo(QComboBox* combo, const AppState& state) {
    Fill(combo, nvc::FillSignallingCombo, state);
}

void NormalizeCodeText(QComboBox* combo, const AppState& state) {
    CodeCombo code = ReadCodeCombo(combo);
    nvc::NormalizeCodeText(code, state);
    ShowCodeCombo(combo, code);
}

CodeCombo ReadCodeCombo(const QComboBox* combo) {
    CodeCombo code;
    for (int i = 0; i < combo->count(); ++i) code.items.push_back(combo->itemText(i).toStdString());
    code.selection = combo->currentIndex();
    code.text = combo->currentText().toStdString();
    code.enabled = combo->isEnabled();
    return code;
}

void ShowCodeCombo(QComboBox* combo, const CodeCombo& code) {
    SetComboItems(combo, code.items);
    // A selection outside the entries is shown as no selection (-1).
    combo->setCurrentIndex(code.selection >= 0 && code.selection < combo->count() ? code.selection : -1);
    // Only an editable combo has edit text to set; a fixed combo shows the text of its selected
    // entry.
    if (combo->isEditable()) combo->setEditText(QString::fromStdString(code.text));
    combo->setEnabled(code.enabled);
}

}  // namespace nvc::ui

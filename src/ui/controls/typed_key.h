#pragma once
// A key press that types a character (a printable text, no Ctrl, Alt or Meta): what a
// table cell takes as the start of an edit, before the menus' one-letter commands.
#include <QKeyEvent>

namespace nvc::ui {

inline bool TypesCharacter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !key.text().isEmpty() && key.text().at(0).isPrint() && !(key.modifiers() & commands);
}

}  // namespace nvc::ui

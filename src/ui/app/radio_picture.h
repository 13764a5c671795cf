#pragma once
// The program's pictures, drawn rather than loaded: the hand-held radio of the icon,
// the about box and the splash.
#include <QPixmap>
#include <QString>

namespace nvc::ui {

// A hand-held radio with antenna, display and keypad on a transparent square.
QPixmap DrawRadioIcon(int size);
// The 600 x 450 splash picture; the two text lines are laid over it by the splash window.
QPixmap DrawSplashPicture(const QString& subtitle);

}  // namespace nvc::ui

#pragma once
// Where the main frame opens: the default size centred a little above the middle of the
// screen, kept inside the screen's available area so that its title bar and menus can
// always be reached, also on a small screen or with a large scale factor.
#include <QRect>

class QWidget;

namespace nvc::ui {

inline constexpr int kFrameWidth = 790;
inline constexpr int kFrameHeight = 572;
// The frame sits this much above the screen's centre.
inline constexpr int kFrameRaise = 12;
// Room kept for what the window manager puts around the window (title bar, borders), whose
// size is unknown before the window is shown: a window first asked for no larger than the
// screen less this room is placed where it asks, not pushed about by the window manager.
inline constexpr QSize kDecorationRoom{4, 28};

// Top-left corner of the frame on a screen of this size.
QPoint FramePosition(const QSize& screen);
// The frame's position and its window's size: the default size at FramePosition, then,
// with kDecorationRoom added, shrunk to the available area and moved into it.
QRect FrameRect(const QSize& screen, const QRect& available);
// `rect` cut to the size of `area` and moved the least distance to lie inside it.
QRect ClampInto(QRect rect, const QRect& area);
// Moves and shrinks a shown window so that its outer frame (title bar included) lies
// inside `available`; the client area gives up what the frame must lose.
void KeepFrameInside(QWidget& window, const QRect& available);
// Runs KeepFrameInside once, as soon as the window manager has put its decorations
// around `window` (their size is unknown before).
void KeepOnScreenOnceDecorated(QWidget& window, const QRect& available);

}  // namespace nvc::ui

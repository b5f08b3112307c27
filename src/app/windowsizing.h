#pragma once

#include <QRect>
#include <QSize>

// Where the main window opens on a screen, worked out without a window:
// the size of a first start, and a remembered place brought onto the
// screen the game starts on now.
namespace WindowSizing {

// How much of the screen's work area a first start may take, at most, so
// that the desktop and the window's own frame stay in view.
inline constexpr double Comfortable = 0.85;

// The scene's scale for a first start on a screen whose work area is
// `available`: in half steps, the largest whose window (the scene and
// `chrome`, the menu bar below the title) takes no more than a comfortable
// part of it, and never below the game's own size.
double startScale(const QSize &available, const QSize &scene, const QSize &chrome);

// The window's size at that scale: the scene's pixels, rounded, and the chrome.
QSize startSize(const QSize &available, const QSize &scene, const QSize &chrome);

// A remembered window on the work area it opens on now: as it was when it
// lies wholly inside; else scaled down as a whole until it fits (never below
// `minimum`) and moved onto the area. An empty rectangle stays empty.
QRect restored(const QRect &remembered, const QRect &available, const QSize &minimum);

}

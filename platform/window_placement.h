#pragma once

#include <QSize>

class QScreen;
class QWidget;

// Where a window opens.
namespace window_placement {

// The window's designed size, grown on a larger screen up to the screen's free area less a margin;
// a screen smaller than the design keeps the design.
QSize grownToScreen(const QSize& designed, const QScreen* screen);
// Gives the window its designed size, made smaller where the screen's free area (less room for the
// window's frame and title bar) is smaller, and centres it within that area: the whole window is on
// the screen, on a 1024 by 768 screen as on a larger one.
void fitToScreen(QWidget& window, const QSize& designed);
// Moves the window so that its centre is the centre of `over`, kept on `over`'s screen.
void centreOver(QWidget& window, const QWidget& over);

} // namespace window_placement

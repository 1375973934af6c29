#include "platform/window_placement.h"

#include <QScreen>
#include <QWidget>

namespace window_placement {

namespace {
// Room for the window's frame and title bar around its client area.
const QSize kFrameRoom(40, 80);
} // namespace

QSize grownToScreen(const QSize& designed, const QScreen* screen) {
    if (!screen)
        return designed;
    const QSize room = screen->availableGeometry().size() - kFrameRoom;
    return designed.expandedTo(room);
}

void fitToScreen(QWidget& window, const QSize& designed) {
    const QScreen* screen = window.screen();
    if (!screen) {
        window.resize(designed);
        return;
    }
    const QRect free = screen->availableGeometry();
    window.resize(designed.boundedTo(free.size() - kFrameRoom).expandedTo(window.minimumSize()));
    // A window's position is its frame's; a frame no larger than the room given lies within.
    QRect frame(QPoint(0, 0), window.size() + kFrameRoom);
    frame.moveCenter(free.center());
    window.move(std::max(free.left(), frame.left()), std::max(free.top(), frame.top()));
}

void centreOver(QWidget& window, const QWidget& over) {
    const QRect frame = window.frameGeometry();
    QRect placed(QPoint(0, 0), frame.size());
    placed.moveCenter(over.frameGeometry().center());
    if (const QScreen* screen = over.screen()) {
        const QRect free = screen->availableGeometry();
        placed.moveLeft(std::max(free.left(), std::min(placed.left(), free.right() - placed.width() + 1)));
        placed.moveTop(std::max(free.top(), std::min(placed.top(), free.bottom() - placed.height() + 1)));
    }
    window.move(placed.topLeft());
}

} // namespace window_placement

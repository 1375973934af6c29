#include "platform/window_placement.h"

#include <QScreen>
#include <QWidget>

namespace window_placement {

QSize grownToScreen(const QSize& designed, const QScreen* screen) {
    if (!screen)
        return designed;
    // Room for the window's frame and title bar around its client area.
    const QSize room = screen->availableGeometry().size() - QSize(40, 80);
    return designed.expandedTo(room);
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

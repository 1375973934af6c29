#include "platform/grid_view.h"

#include <QHeaderView>
#include <QScrollBar>

bool GridView::layOutAppendedOutOfView(int rowsAbove) {
    if (rowsAbove != 0 && verticalScrollMode() != QAbstractItemView::ScrollPerItem)
        return false;
    quiet_ = true;
    executeDelayedItemsLayout();
    if (rowsAbove != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rowsAbove);
    quiet_ = false;
    return true;
}

void GridView::doItemsLayout() {
    if (!quiet_) {
        QTableView::doItemsLayout();
        return;
    }
    // What the view's own layout does, but for the repaint of its viewport.
    updateGeometries();
    if (!verticalHeader()->updatesEnabled())
        verticalHeader()->setUpdatesEnabled(true);
}

void GridView::scrollContentsBy(int dx, int dy) {
    if (!quiet_ || dx != 0) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    // The rows in view are the same rows: only the header's offset follows the scroll bar.
    const QScrollBar* bar = verticalScrollBar();
    QHeaderView* header = verticalHeader();
    if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        header->setOffset(bar->value());
    else if (bar->maximum() > 0 && bar->value() == bar->maximum())
        header->setOffsetToLastSection();
    else
        header->setOffsetToSectionPosition(bar->value());
}

#pragma once

#include <QTableView>

// The table view of a DataGrid. Rows appended where nothing in view changes (below the rows shown,
// or above them with the rows shown kept in place) are laid out without repainting the rows in view:
// a long list read while idle would otherwise repaint the same rows at every step.
class GridView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // Lays out the rows just appended now, the scroll bar following, without repainting the rows in
    // view; with `rowsAbove`, the rows in view are kept in place though that many rows were put above
    // them. False (nothing done) when the view scrolls by pixels and rows were put above.
    bool layOutAppendedOutOfView(int rowsAbove);
    // Lays out now what waits to be (with its repaint), so that the next layout is only of the rows
    // about to be appended.
    void layOutPending() { executeDelayedItemsLayout(); }
    void doItemsLayout() override;

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    bool quiet_ = false;
};

#pragma once

#include <QStyledItemDelegate>
#include <memory>

class ShapedTexts;

// How a grid's cells are drawn in both reading directions: numbers (right-aligned columns) stay at the
// right edge so their decimal signs line up; a text keeps its own direction inside a right-to-left
// cell, so a cut Latin remark keeps its comma where it was written; a cut text ends with an ellipsis.
// A cell's text is shaped once, to measure and to draw it, and kept for the next repaint: the style
// would shape it again for each (three grids repainted at every key typed in the search box, where
// dates, amounts and kinds repeat from row to row).
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text as a right-to-left cell shows it: isolated in its own direction.
    static QString isolated(const QString& text);
    // Right stays right in both directions; other alignments follow the reading direction.
    static Qt::Alignment readingAlignment(Qt::Alignment alignment);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    mutable std::shared_ptr<ShapedTexts> shaped_; // made at the first paint
};

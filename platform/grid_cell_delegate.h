#pragma once

#include <QStyledItemDelegate>

class QTextLayout;

// How a grid's cells are drawn in both reading directions: numbers (right-aligned columns) stay at the
// right edge so their decimal signs line up; a text keeps its own direction inside a right-to-left
// cell, so a cut Latin remark keeps its comma where it was written; a cut text ends with an ellipsis.
// A cell's text is shaped once, to measure and to draw it: the style would shape it again for each
// (three grids repainted at every key typed in the search box).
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
};

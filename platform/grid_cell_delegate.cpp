#include "platform/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <utility>

namespace {
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool startsIsolated(const QString& text) {
    const char16_t first = text.front().unicode();
    return first >= 0x2066 && first <= 0x2068; // LRI, RLI, FSI: already isolated by its column
}

// One line of text laid out in the cell's direction, aligned in a line as wide as the cell.
void layOut(QTextLayout& layout, const QStyleOptionViewItem& cell, Qt::Alignment alignment, qreal width) {
    QTextOption textOption(alignment & Qt::AlignHorizontal_Mask);
    textOption.setTextDirection(cell.direction);
    textOption.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(textOption);
    layout.setFont(cell.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    layout.endLayout();
}

// Cells the style draws itself: those with a check box, an icon or wrapped text.
bool plainText(const QStyleOptionViewItem& cell) {
    constexpr auto kNotPlain = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                               QStyleOptionViewItem::WrapText;
    return !cell.text.isEmpty() && !(cell.features & kNotPlain);
}
} // namespace

QString GridCellDelegate::isolated(const QString& text) {
    if (text.isEmpty() || startsIsolated(text))
        return text;
    return kFirstStrongIsolate + text + kPopDirectionalIsolate;
}

Qt::Alignment GridCellDelegate::readingAlignment(Qt::Alignment alignment) {
    return alignment & Qt::AlignRight ? alignment | Qt::AlignAbsolute : alignment;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = readingAlignment(option->displayAlignment);
    option->textElideMode = Qt::ElideRight;
    if (option->direction == Qt::RightToLeft)
        option->text = isolated(option->text);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!plainText(cell)) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    // The style draws the cell's background, selection and focus frame; the text is drawn here.
    const QString text = std::exchange(cell.text, QString());
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
    if (textRect.width() <= 0)
        return;
    const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);

    QTextLayout layout(text);
    layOut(layout, cell, alignment, textRect.width());
    if (layout.lineAt(0).naturalTextWidth() > textRect.width()) {
        layout.setText(QFontMetrics(cell.font).elidedText(text, cell.textElideMode, textRect.width()));
        layOut(layout, cell, alignment, textRect.width());
    }
    const QTextLine line = layout.lineAt(0);
    const QRect lineRect = QStyle::alignedRect(cell.direction, alignment,
                                               QSize(textRect.width(), qCeil(line.height())), textRect);

    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role =
        cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(cell.palette.color(group, role));
    painter->setClipRect(textRect, Qt::IntersectClip);
    layout.draw(painter, lineRect.topLeft());
    painter->restore();
}

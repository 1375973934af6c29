/*
 * Paints the text of grid cells from cached layouts, so that repainting need not shape the same
 * text again. For each cell, initStyleOption first settles alignment and elision and, in
 * right-to-left cells, wraps the text in isolates. paint then lets the style draw the background,
 * selection and focus, takes the layout from ShapedTexts, switches to a shortened text if it is
 * too wide, and draws it. Cells with a check box, an icon, wrapped text or no text are left wholly
 * to the style.
 */
#include "platform/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <unordered_map>
#include <utility>

namespace {
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// The text must not be empty, since front() needs a character; isolated() tests that first.
bool startsIsolated(const QString& text) {
    const char16_t first = text.front().unicode();
    return first >= 0x2066 && first <= 0x2068; // LRI, RLI, FSI: already isolated by its column
}

// Cells the style draws itself: those with a check box, an icon or wrapped text.
bool plainText(const QStyleOptionViewItem& cell) {
    constexpr auto kNotPlain = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                               QStyleOptionViewItem::WrapText;
    return !cell.text.isEmpty() && !(cell.features & kNotPlain);
}
} // namespace

// The texts drawn lately, each laid out on one line in the cell's font and direction, with where an
// ellipsis last cut it. Bounded: a long list scrolled through would otherwise keep every text it showed.
class ShapedTexts {
public:
    struct Shaped {
        QTextLayout layout;
        qreal width = 0;
        qreal height = 0;
        int cutAt = -1; // the width the text was last cut to, and what that left
        QString cut;
    };

    // The key is the text alone, which holds because a change of font or direction empties the
    // cache. The reference returned is good only until the next call, which may clear the map.
    Shaped& of(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
        if (font != font_ || direction != direction_) {
            texts_.clear();
            font_ = font;
            direction_ = direction;
        }
        if (const auto found = texts_.find(text); found != texts_.end())
            return *found->second;
        // A new text arriving when 4,096 are held drops them all, and the cache fills again from
        // what is drawn next.
        if (texts_.size() >= kMostTexts)
            texts_.clear();
        auto shaped = std::make_unique<Shaped>();
        // Left alignment keeps the line at x = 0 for right-to-left text too; aligned right, it
        // would start near the far end of the 1e6 wide line, outside the cell.
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        shaped->layout.setText(text);
        shaped->layout.setFont(font);
        shaped->layout.setTextOption(option);
        shaped->layout.beginLayout();
        QTextLine line = shaped->layout.createLine();
        line.setLineWidth(kUnbounded);
        shaped->layout.endLayout();
        shaped->width = line.naturalTextWidth();
        shaped->height = line.height();
        return *texts_.emplace(text, std::move(shaped)).first->second;
    }

private:
    static constexpr size_t kMostTexts = 4096;
    static constexpr qreal kUnbounded = 1e6;
    QFont font_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    std::unordered_map<QString, std::unique_ptr<Shaped>> texts_;
};

QString GridCellDelegate::isolated(const QString& text) {
    if (text.isEmpty() || startsIsolated(text))
        return text;
    // Without the isolate, "ABC." in a right-to-left cell would show its full stop at the left
    // end; with it, the first strong letter, A, makes the whole text run left to right.
    return kFirstStrongIsolate + text + kPopDirectionalIsolate;
}

Qt::Alignment GridCellDelegate::readingAlignment(Qt::Alignment alignment) {
    // Qt mirrors AlignRight to the left in right-to-left cells unless AlignAbsolute is set. Left
    // is passed on unchanged, so it still turns to the right there.
    return alignment & Qt::AlignRight ? alignment | Qt::AlignAbsolute : alignment;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base call comes first because it fills in the text from the model, which would undo the
    // isolation below.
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
    // The result is absolute, so alignedRect below, which resolves the direction again, does not
    // flip it back.
    const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);

    if (!shaped_)
        shaped_ = std::make_shared<ShapedTexts>();
    ShapedTexts::Shaped* shaped = &shaped_->of(text, cell.font, cell.direction);
    if (shaped->width > textRect.width()) {
        // One cut is kept per text: a text 180 wide in a space of 100 is cut once and reused until
        // that space changes, say to 120.
        if (shaped->cutAt != textRect.width()) {
            shaped->cutAt = textRect.width();
            shaped->cut = QFontMetrics(cell.font).elidedText(text, cell.textElideMode, textRect.width());
        }
        const QString cut = shaped->cut; // the next look-up may drop the text it came from
        shaped = &shaped_->of(cut, cell.font, cell.direction);
    }
    const QRect lineRect = QStyle::alignedRect(cell.direction, alignment,
                                               QSize(qCeil(shaped->width), qCeil(shaped->height)), textRect);

    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role =
        cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setPen(cell.palette.color(group, role));
    // Intersecting keeps a clip the view has already set, where replacing it could let the text
    // spill outside the area being painted.
    painter->setClipRect(textRect, Qt::IntersectClip);
    shaped->layout.draw(painter, lineRect.topLeft());
    painter->restore();
}

// A grid cell's text is drawn where the style itself would draw it: same side, same cut with an
// ellipsis, same colours, in both reading directions.
#include "platform/grid_cell_delegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Kept narrow enough that the two long remarks do not fit, so both painters have to cut them.
constexpr QSize kCell(150, 24);

// The rectangle of pixels that differ from the cell's background, and how many of them there are.
struct Ink {
    // Starts as a null rectangle, and uniting a null rectangle with another gives the other: the
    // first ink pixel sets the box and later ones widen it. An image without ink leaves it null.
    QRect box;
    int pixels = 0;
};

// Takes the background from the corner pixel, so it serves white and selected cells alike, as long
// as no text reaches (0, 0). Shaded edge pixels differ from the background too and count as ink.
Ink inkOf(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
    return ink;
}

// Counts exact matches only, so shaded edge pixels, which blend text and background, are left out.
int pixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

enum class Painter { Delegate, Style };

// Both painters get the same option, index and white image, so a difference can only come from the
// paint call.
QImage drawn(const GridCellDelegate& delegate, const QTableView& view, const QModelIndex& index,
             Qt::LayoutDirection direction, bool selected, Painter how) {
    QImage image(kCell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    // initFrom also fills rect, direction and state from the view, so the lines that set those
    // three must come after it.
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(QPoint(0, 0), kCell);
    option.direction = direction;
    option.showDecorationSelected = true; // as a table view draws its cells
    // Replaces the state taken from the view, which is never shown: Active selects the palette
    // group that the pen colour check reads.
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        option.state |= QStyle::State_Selected;
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    // This call reaches the delegate's own painting; the qualified call in the other branch skips
    // virtual dispatch and runs the base class's painting on the same object.
    if (how == Painter::Delegate)
        delegate.paint(&painter, option, index);
    else
        delegate.QStyledItemDelegate::paint(&painter, option, index);
    return image;
}

TEST(GridCellPainting, TextStandsWhereTheStyleDrawsIt) {
    QStandardItemModel model(1, 1);
    QTableView view;
    const GridCellDelegate delegate;
    struct Case {
        const char* what;
        QString text;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {"a name", QStringLiteral("BENALI MOHAMED"), Qt::AlignLeft | Qt::AlignVCenter},
        {"an Arabic name", QStringLiteral("محمد بن علي"), Qt::AlignLeft | Qt::AlignVCenter},
        {"an amount", QStringLiteral("\u206629 503,00\u2069"), Qt::AlignRight | Qt::AlignVCenter},
        {"a date", QStringLiteral("\u206631/12/2026\u2069"), Qt::AlignCenter},
        {"a cut remark", QStringLiteral("Livraison ciment et fer, sable, gravier et briques du chantier"),
         Qt::AlignLeft | Qt::AlignVCenter},
        {"a cut Arabic remark", QStringLiteral("تسديد جزئي من الدين القديم لشهر ديسمبر مع الباقي نقدا"),
         Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const Case& c : cases)
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
            for (const bool selected : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << c.what << (direction == Qt::RightToLeft ? ", Arabic" : ", French")
                             << (selected ? ", selected" : ""));
                model.setData(model.index(0, 0), c.text);
                model.setData(model.index(0, 0), int(c.alignment), Qt::TextAlignmentRole);
                const QModelIndex index = model.index(0, 0);
                const QImage mine = drawn(delegate, view, index, direction, selected, Painter::Delegate);
                const QImage style = drawn(delegate, view, index, direction, selected, Painter::Style);
                // The two ink counts may differ by a twentieth of the style's count plus 4: when
                // the style draws 400 pixels, 400 / 20 + 4 allows 24.
                const Ink drawnHere = inkOf(mine);
                const Ink drawnByStyle = inkOf(style);
                // Without this, two blank images would agree in every comparison that follows.
                ASSERT_GT(drawnByStyle.pixels, 20);
                EXPECT_LE(std::abs(drawnHere.box.left() - drawnByStyle.box.left()), 1);
                EXPECT_LE(std::abs(drawnHere.box.right() - drawnByStyle.box.right()), 1);
                EXPECT_LE(std::abs(drawnHere.box.top() - drawnByStyle.box.top()), 1);
                EXPECT_LE(std::abs(drawnHere.box.bottom() - drawnByStyle.box.bottom()), 1);
                // The same glyphs (a cut text cut at the same place), give or take their edges' shading.
                EXPECT_NEAR(drawnHere.pixels, drawnByStyle.pixels, drawnByStyle.pixels / 20 + 4);
                // In the text's colour: black on white, the selection's text colour on the selection.
                const QRgb pen =
                    view.palette()
                        .color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text)
                        .rgb();
                // The box and the count say nothing of colour: text drawn in the wrong pen would
                // pass them. One pixel of the exact pen colour is enough, since edges are shaded.
                EXPECT_GT(pixelsOf(mine, pen), 0);
            }
}

} // namespace

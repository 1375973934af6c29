/*
 * Measures the widgets of a window and describes in words what is cut, misplaced or touching. The
 * entry point faults() runs the checks over the visible grids, buttons and date boxes and joins
 * their lists, but a test can also call one check alone. Sizes come from the live geometry, fonts
 * and style metrics, and the footer check looks at drawn pixels, so the window has to be shown and
 * laid out beforehand. No state is kept between calls.
 */
#include "tests/support/layout_checks.h"

#include "platform/data_grid.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"

#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableView>

namespace layout_checks {

namespace {

// The class name stands in for a missing object name, so that a fault can still be traced to a
// kind of widget.
QString nameOf(const QWidget& w) {
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

// The column number is used as an index into the model's column list, so the grid must have a
// model; the caller checks that first.
bool isTextColumn(const DataGrid& grid, int column) {
    // AlignAbsolute is part of the horizontal mask and is taken out, otherwise a column aligned
    // left and absolute would not compare equal to AlignLeft. No horizontal flag at all counts as
    // left.
    const Qt::Alignment horizontal =
        grid.model()->modelColumns()[column].alignment & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    return horizontal == Qt::AlignLeft || horizontal == 0;
}

// The width a line editor has for its text.
int textRoom(const QLineEdit& box) {
    // The option is filled by hand because QLineEdit keeps its own initStyleOption protected.
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    // A box without frame gets a line width of 0, so that the style takes no border off its
    // contents.
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    // For example, contents of 100 px with no text margins leave 96 px for the text.
    return contents.width() - margins.left() - margins.right() - 2 * 2; // the editor's own margin
}

} // namespace

QStringList columnsNotFitting(const DataGrid& grid) {
    QStringList faults;
    const QTableView* view = grid.view();
    const QHeaderView* header = view->horizontalHeader();
    const QString name = nameOf(grid);
    const int room = view->viewport()->width();
    if (header->length() > room)
        faults << QStringLiteral("%1: columns %2 px wide in %3 px").arg(name).arg(header->length()).arg(room);
    if (view->horizontalScrollBar()->isVisible())
        faults << QStringLiteral("%1: horizontal scroll bar shown").arg(name);
    // The two checks above need only the view; those below read the model's columns.
    if (!grid.model())
        return faults;
    // Qt's item drawing keeps this margin on both sides of a text: with a focus margin of 2, a
    // value 50 px wide needs 56.
    const int cellMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics cells(view->font());
    const QFontMetrics headings(header->font());
    const QAbstractItemModel* shown = view->model();
    for (int column = 0; column < shown->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int width = header->sectionSize(column);
        // Positions count from the viewport's left edge, so a scrolled view can give negative
        // ones. A column at 380 that is 30 wide ends at 410 and is past the edge of a 400 px room.
        const int end = header->sectionViewportPosition(column) + width;
        if (header->sectionViewportPosition(column) < 0 || end > room)
            faults << QStringLiteral("%1: column %2 past the edge").arg(name).arg(column);
        // Left aligned columns are held to the edge check only, and their texts may be longer than
        // the column.
        if (isTextColumn(grid, column))
            continue;
        const QString heading = shown->headerData(column, Qt::Horizontal).toString();
        if (headings.horizontalAdvance(heading) + 2 * headerMargin > width)
            faults << QStringLiteral("%1: heading \"%2\" cut (%3 px)").arg(name, heading).arg(width);
        // rowAt gives -1 where no row lies. At the top that becomes row 0; at the bottom it means
        // the rows end before the view does, so the model's last row is taken. With no rows, last
        // is -1 and the loop does not run.
        const int first = std::max(0, view->rowAt(0));
        const int last = view->rowAt(view->viewport()->height() - 1) < 0
                             ? shown->rowCount() - 1
                             : view->rowAt(view->viewport()->height() - 1);
        for (int row = first; row <= last && row < shown->rowCount(); ++row) {
            const QString value = shown->index(row, column).data().toString();
            if (cells.horizontalAdvance(value) + 2 * cellMargin > width)
                faults << QStringLiteral("%1: \"%2\" cut in column %3 (%4 px)")
                              .arg(name, value)
                              .arg(column)
                              .arg(width);
        }
    }
    return faults;
}

QStringList dateNotFitting(const QLineEdit& box) {
    QStringList faults;
    QStringList samples{QStringLiteral("__/__/____")};
    // Digits can differ in width, so a date is tried with each digit throughout, from 00/00/0000
    // to 99/99/9999. The widest of these is a bound for real dates, which mix digits.
    for (char digit = '0'; digit <= '9'; ++digit)
        samples << QStringLiteral("%1%1/%1%1/%1%1%1%1").arg(QChar(digit));
    if (!box.text().isEmpty())
        samples << box.text();
    const int room = textRoom(box);
    for (const QString& sample : samples)
        if (box.fontMetrics().horizontalAdvance(sample) > room) {
            faults << QStringLiteral("%1: \"%2\" needs %3 px, the box shows %4")
                          .arg(nameOf(box), sample)
                          .arg(box.fontMetrics().horizontalAdvance(sample))
                          .arg(room);
            // One fault per box is enough, as the wider samples would only repeat it.
            break;
        }
    return faults;
}

QStringList footersNotAligned(const DataGrid& grid) {
    QStringList faults;
    if (!grid.model())
        return faults;
    const auto& columns = grid.model()->modelColumns();
    for (int column = 0; column < columns.size(); ++column) {
        // Footers are found by object name, built from the column's field; a column without a
        // visible, filled footer has nothing to compare.
        const auto* footer = grid.findChild<QLabel*>(QStringLiteral("footer_%1").arg(columns[column].field));
        if (!footer || !footer->isVisible() || footer->text().isEmpty())
            continue;
        const Qt::Alignment horizontal = columns[column].alignment & Qt::AlignHorizontal_Mask;
        if (horizontal & Qt::AlignHCenter)
            continue;
        // In a right to left grid the right side is wanted even for a column aligned left, because
        // reading starts there.
        const bool wantedRight = (horizontal & Qt::AlignRight) || grid.layoutDirection() == Qt::RightToLeft;
        // The side is judged from the label as drawn, not from its alignment flag. grab() is not
        // const, hence the cast.
        const QImage image = const_cast<QLabel*>(footer)->grab().toImage();
        // The top left pixel stands for the background, so it must be free of text and border.
        const QColor background = image.pixelColor(0, 0);
        int first = image.width();
        int last = -1;
        // Finds the leftmost and rightmost columns holding ink. The threshold of 80 in lightness,
        // out of 255, passes over the faint edges of smoothed letters.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 80) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        if (last < 0)
            continue;
        // A text as wide as its column is on both sides.
        const int leftGap = first;
        // In an image 100 px wide with ink from 60 to 96, the gaps are 60 and 3, so the text is at
        // the right. Gaps within 4 px of each other name no side.
        const int rightGap = image.width() - 1 - last;
        if (std::abs(leftGap - rightGap) <= 4)
            continue;
        const bool shownRight = rightGap < leftGap;
        if (shownRight != wantedRight)
            faults << QStringLiteral("%1: footer \"%2\" at the %3 of its column, its values at the %4")
                          .arg(nameOf(grid), footer->text(),
                               shownRight ? QStringLiteral("right") : QStringLiteral("left"),
                               wantedRight ? QStringLiteral("right") : QStringLiteral("left"));
    }
    return faults;
}

QStringList headingsCramped(const DataGrid& grid) {
    QStringList faults;
    const QHeaderView* header = grid.view()->horizontalHeader();
    if (!header->isVisible() || !grid.view()->model())
        return faults;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    const QAbstractItemModel* shown = grid.view()->model();
    for (int column = 0; column < shown->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString heading = shown->headerData(column, Qt::Horizontal).toString();
        // The drawn heading can be taller than the font's nominal height, so the larger one
        // counts: 18 px of text with a margin of 4 needs 26.
        const int needed = std::max(metrics.height(), metrics.boundingRect(heading).height()) + 2 * margin;
        if (header->height() < needed)
            faults << QStringLiteral("%1: heading \"%2\" needs %3 px high, the headings are %4")
                          .arg(nameOf(grid), heading)
                          .arg(needed)
                          .arg(header->height());
    }
    return faults;
}

QStringList outsideScreen(const QWidget& window) {
    // Any widget inside the window may be passed, since its top-level window is the one measured.
    const QWidget& top = *window.window();
    const QScreen* screen = top.screen();
    if (!screen)
        return {QStringLiteral("%1: on no screen").arg(nameOf(top))};
    const QRect free = screen->availableGeometry();
    const QRect frame = top.frameGeometry();
    // A frame that lies exactly on the edge of the free area still counts as inside.
    if (free.contains(frame))
        return {};
    return {QStringLiteral("%1: %2x%3 at (%4, %5), the screen's free area %6x%7 at (%8, %9)")
                .arg(nameOf(top))
                .arg(frame.width())
                .arg(frame.height())
                .arg(frame.x())
                .arg(frame.y())
                .arg(free.width())
                .arg(free.height())
                .arg(free.x())
                .arg(free.y())};
}

QStringList buttonsCramped(const QWidget& window) {
    QStringList faults;
    QList<const QPushButton*> shown;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isVisible())
            shown << button;
    for (const QPushButton* button : shown) {
        // A button without text has nothing to cut, but it still takes part in the touching check
        // below.
        if (button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        QString text = button->text();
        // The mnemonic mark is not drawn, so "&Quitter" is measured as "Quitter".
        text.remove(QLatin1Char('&'));
        // A text of 60 px with a margin of 6 and a frame of 2 needs 76; an icon 16 px wide and its
        // 4 px gap bring that to 96.
        int needed = button->fontMetrics().horizontalAdvance(text) + 2 * (margin + frame);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (button->width() < needed)
            faults << QStringLiteral("%1: \"%2\" needs %3 px with its margins, the button is %4")
                          .arg(nameOf(*button), text)
                          .arg(needed)
                          .arg(button->width());
    }
    for (int a = 0; a < shown.size(); ++a)
        for (int b = a + 1; b < shown.size(); ++b) {
            // Buttons may have different parents, so both are brought into the window's
            // coordinates before they are compared.
            const QRect first(shown[a]->mapTo(&window, QPoint(0, 0)), shown[a]->size());
            const QRect second(shown[b]->mapTo(&window, QPoint(0, 0)), shown[b]->size());
            // Growing one rectangle by a pixel catches neighbours with no gap: if the first ends
            // at pixel 49, a second starting at 50 is reported and one starting at 51 is not.
            if (first.adjusted(-1, -1, 1, 1).intersects(second))
                faults << QStringLiteral("buttons \"%1\" and \"%2\" touch")
                              .arg(shown[a]->text(), shown[b]->text());
        }
    return faults;
}

QStringList faults(const QWidget& window) {
    QStringList found = outsideScreen(window);
    for (const DataGrid* grid : window.findChildren<DataGrid*>())
        if (grid->isVisible())
            found << columnsNotFitting(*grid) << headingsCramped(*grid) << footersNotAligned(*grid);
    found << buttonsCramped(window);
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (!box->isVisible())
            continue;
        // An editor directly inside a DateBox counts even when empty or showing its mask. Other
        // boxes are known by their content: "15/03/2026" is checked, while "31/02/2026" is no
        // valid date and is passed over.
        const bool inDateBox = qobject_cast<const DateBox*>(box->parentWidget()) != nullptr;
        const bool showsDate = QDate::fromString(box->text(), QStringLiteral("dd/MM/yyyy")).isValid();
        if (inDateBox || showsDate)
            found << dateNotFitting(*box);
    }
    return found;
}

} // namespace layout_checks

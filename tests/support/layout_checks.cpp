#include "tests/support/layout_checks.h"

#include "platform/data_grid.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"

#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

namespace layout_checks {

namespace {

QString nameOf(const QWidget& w) {
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

bool isTextColumn(const DataGrid& grid, int column) {
    const Qt::Alignment horizontal =
        grid.model()->modelColumns()[column].alignment & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    return horizontal == Qt::AlignLeft || horizontal == 0;
}

// The width a line editor has for its text.
int textRoom(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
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
    if (!grid.model())
        return faults;
    const int cellMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics cells(view->font());
    const QFontMetrics headings(header->font());
    const QAbstractItemModel* shown = view->model();
    for (int column = 0; column < shown->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int width = header->sectionSize(column);
        const int end = header->sectionViewportPosition(column) + width;
        if (header->sectionViewportPosition(column) < 0 || end > room)
            faults << QStringLiteral("%1: column %2 past the edge").arg(name).arg(column);
        if (isTextColumn(grid, column))
            continue;
        const QString heading = shown->headerData(column, Qt::Horizontal).toString();
        if (headings.horizontalAdvance(heading) + 2 * headerMargin > width)
            faults << QStringLiteral("%1: heading \"%2\" cut (%3 px)").arg(name, heading).arg(width);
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
            break;
        }
    return faults;
}

QStringList faults(const QWidget& window) {
    QStringList found;
    for (const DataGrid* grid : window.findChildren<DataGrid*>())
        if (grid->isVisible())
            found << columnsNotFitting(*grid);
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (!box->isVisible())
            continue;
        const bool inDateBox = qobject_cast<const DateBox*>(box->parentWidget()) != nullptr;
        const bool showsDate = QDate::fromString(box->text(), QStringLiteral("dd/MM/yyyy")).isValid();
        if (inDateBox || showsDate)
            found << dateNotFitting(*box);
    }
    return found;
}

} // namespace layout_checks

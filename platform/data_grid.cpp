#include "platform/data_grid.h"

#include "platform/dataset_model.h"
#include "platform/grid_cell_delegate.h"
#include "platform/grid_export.h"
#include "platform/grid_view.h"
#include "platform/localizer.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

// Sorting on several keys over the raw values, and the filter row's "contains" test on the shown texts.
// Each row's key values are read once and kept; rows appended to the list (a later step of a list
// read while idle) only have theirs read, and the proxy places them among the others by comparing
// kept values, instead of the whole order being worked out again at each step.
class DataGridProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QList<QPair<int, Qt::SortOrder>> keys;
    QStringList filters; // one per column, empty: no condition

    void setSourceModel(QAbstractItemModel* model) override {
        for (const QMetaObject::Connection& c : keyDrops_)
            disconnect(c);
        keyDrops_.clear();
        // Connected before the proxy's own handlers, so the kept values are dropped before it sorts.
        if (model) {
            const auto drop = [this] { dropKeys(); };
            keyDrops_ = {connect(model, &QAbstractItemModel::modelAboutToBeReset, this, drop),
                         connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, drop),
                         connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop),
                         connect(model, &QAbstractItemModel::dataChanged, this, drop),
                         connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                 [this](const QModelIndex&, int first) {
                                     // Rows put anywhere but at the end move the rows kept.
                                     if (size_t(first) < keyedRows_)
                                         dropKeys();
                                 })};
        }
        dropKeys();
        QSortFilterProxyModel::setSourceModel(model);
    }

    void refilter() { invalidateFilter(); }
    void resort() {
        dropKeys();
        invalidate();
        if (keys.isEmpty())
            sort(-1);
        else
            sort(0, Qt::AscendingOrder);
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        if (keyedRows_ != size_t(sourceModel()->rowCount()))
            keyNewRows();
        const size_t a = size_t(left.row());
        const size_t b = size_t(right.row());
        for (const KeyColumn& key : columns_) {
            const int c = compare(key, a, b);
            if (c != 0)
                return key.order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false; // ties keep the list's order (the proxy's sort is stable)
    }

    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override {
        for (int column = 0; column < filters.size(); ++column) {
            if (filters[column].isEmpty())
                continue;
            const QString shown =
                sourceModel()->index(sourceRow, column, parent).data(Qt::DisplayRole).toString();
            if (!shown.contains(filters[column], Qt::CaseInsensitive))
                return false;
        }
        return true;
    }

private:
    enum class Family { None, Number, Date, Time };

    // One key column: numbers, dates and times as numbers while every value is one of them (the
    // common case, compared without QVariant), otherwise the values themselves.
    struct KeyColumn {
        int column;
        Qt::SortOrder order;
        bool numeric = true;
        std::optional<Family> family;
        std::vector<char> isNull;
        std::vector<double> numbers;
        std::vector<QVariant> values;
    };

    static Family familyOf(const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return Family::Number;
        case QMetaType::QDate:
            return Family::Date;
        case QMetaType::QTime:
            return Family::Time;
        default:
            return Family::None;
        }
    }

    static double asNumber(const QVariant& v) {
        switch (familyOf(v)) {
        case Family::Date:
            return double(v.toDate().toJulianDay());
        case Family::Time:
            return double(v.toTime().msecsSinceStartOfDay());
        default:
            return v.toDouble();
        }
    }

    void dropKeys() {
        columns_.clear();
        keyedRows_ = 0;
    }

    QVariant keyValue(int row, int column) const {
        return sourceModel()->index(row, column).data(Qt::EditRole);
    }

    // Reads the key values of the rows not yet kept (all of them after a change of the rows).
    void keyNewRows() const {
        const int rows = sourceModel()->rowCount();
        if (columns_.empty())
            for (const auto& [column, order] : keys)
                columns_.push_back(KeyColumn{column, order});
        for (KeyColumn& key : columns_) {
            key.isNull.reserve(size_t(rows));
            for (int r = int(keyedRows_); r < rows; ++r) {
                QVariant v = keyValue(r, key.column);
                key.isNull.push_back(v.isNull());
                if (key.numeric && !v.isNull()) {
                    const Family f = familyOf(v);
                    if (f == Family::None || (key.family && *key.family != f)) {
                        // Not all numbers after all: the values of the rows kept so far are read again.
                        key.numeric = false;
                        key.numbers.clear();
                        for (int earlier = 0; earlier < r; ++earlier)
                            key.values.push_back(keyValue(earlier, key.column));
                    }
                    key.family = f;
                }
                if (key.numeric)
                    key.numbers.push_back(v.isNull() ? 0.0 : asNumber(v));
                else
                    key.values.push_back(std::move(v));
            }
        }
        keyedRows_ = size_t(rows);
    }

    // Nulls first; numbers, dates and times by value; texts by their natural order.
    static int compare(const KeyColumn& key, size_t a, size_t b) {
        if (key.isNull[a] || key.isNull[b])
            return int(!key.isNull[a]) - int(!key.isNull[b]);
        if (key.numeric)
            return key.numbers[a] < key.numbers[b] ? -1 : key.numbers[a] > key.numbers[b] ? 1 : 0;
        const QVariant& x = key.values[a];
        const QVariant& y = key.values[b];
        const QPartialOrdering order = QVariant::compare(x, y);
        if (order == QPartialOrdering::Less)
            return -1;
        if (order == QPartialOrdering::Greater)
            return 1;
        if (order == QPartialOrdering::Equivalent)
            return 0;
        return QString::localeAwareCompare(x.toString(), y.toString());
    }

    // The key values of the first keyedRows_ rows of the list, one entry per sort key.
    mutable std::vector<KeyColumn> columns_;
    mutable size_t keyedRows_ = 0;
    QList<QMetaObject::Connection> keyDrops_;
};

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    filterRow_ = new QWidget(this);
    filterRow_->setObjectName(QStringLiteral("filterRow"));
    filterRow_->setFixedHeight(26);
    filterRow_->hide();
    layout->addWidget(filterRow_);

    view_ = new GridView(this);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list for the next box or button, as a cashier expects: passed from cell to cell
    // it wrapped to the next row and chose another tiers or entry without a word.
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setHighlightSections(false);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideRight);
    view_->setItemDelegate(new GridCellDelegate(view_));
    view_->horizontalHeader()->setMinimumSectionSize(16);
    view_->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    keepHeadingsHigh();
    layout->addWidget(view_, 1);

    fitTimer_ = new QTimer(this);
    fitTimer_->setSingleShot(true);
    fitTimer_->setInterval(0);
    connect(fitTimer_, &QTimer::timeout, this, &DataGrid::fitColumns);

    footerRow_ = new QWidget(this);
    footerRow_->setObjectName(QStringLiteral("footerRow"));
    footerRow_->setFixedHeight(24);
    footerRow_->setAutoFillBackground(true);
    footerRow_->hide();
    layout->addWidget(footerRow_);

    emptyLabel_ = new QLabel(view_->viewport());
    emptyLabel_->setObjectName(QStringLiteral("emptyText"));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setStyleSheet(QStringLiteral("color: #808080;"));
    emptyLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    emptyLabel_->hide();

    proxy_ = new DataGridProxy(this);

    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    exportAction_ = new QAction(QStringLiteral("Exporter…"), this);
    exportAction_->setObjectName(QStringLiteral("Exporter"));
    connect(exportAction_, &QAction::triggered, this,
            [this] { grid_export::exportToFile(*this, window(), exportAction_->text(), exportName_); });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &DataGrid::popupContextMenu);
    QHeaderView* header = view_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] {
        placeRowWidgets();
        scheduleFit(); // a column hidden or shown from outside
    });
    connect(header, &QHeaderView::sectionMoved, this, [this] { placeRowWidgets(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeRowWidgets(); });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeRowWidgets(); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on a heading sorts by that column, turning the order over on a second click.
        Qt::SortOrder order = Qt::AscendingOrder;
        const auto& keys = proxy_->keys;
        if (keys.size() == 1 && keys.front().first == column && keys.front().second == Qt::AscendingOrder)
            order = Qt::DescendingOrder;
        sortBy({{column, order}});
    });
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(datasetRow(index.row()));
    });
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowDoubleClicked(datasetRow(index.row()));
    });
}

DataGrid::~DataGrid() {
    // A window closed as it is destroyed hides its children once this grid's members are gone: the
    // signals of those children (a heading's geometry, a scroll bar's value) must not reach it then.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

QTableView* DataGrid::view() const {
    return view_;
}

void DataGrid::setModel(DatasetModel* model) {
    if (model_)
        disconnect(&model_->dataset(), nullptr, this, nullptr);
    model_ = model;
    proxy_->setSourceModel(model);
    summaries_ = QList<Summary>(model ? model->columnCount() : 0, Summary::None);
    footerValues_ = QList<std::optional<double>>(summaries_.size());
    proxy_->filters = QStringList(summaries_.size(), QString());
    showThrough(shownModel());
    if (!model)
        return;
    connect(&model->dataset(), &Dataset::rowsReset, this, [this] {
        // The proxy has re-read the rows by now (it listens to the model's reset); the current row
        // is shown on the currentRowChanged that follows every reset.
        updateFooterTexts();
        placeEmptyText();
        scheduleFit();
    });
    connect(model, &QAbstractItemModel::headerDataChanged, this, &DataGrid::scheduleFit);
    connect(&model->dataset(), &Dataset::currentRowChanged, this, [this] { showDatasetCurrentRow(); });
    rebuildFilterRow();
    rebuildFooter();
    updateFooterTexts();
    placeEmptyText();
    showDatasetCurrentRow();
    fitColumns();
}

void DataGrid::setFooter(int column, Summary summary) {
    if (column < 0 || column >= summaries_.size())
        return;
    summaries_[column] = summary;
    footerRow_->setVisible(
        std::any_of(summaries_.begin(), summaries_.end(), [](Summary s) { return s != Summary::None; }));
    updateFooterTexts();
    placeRowWidgets();
}

void DataGrid::setFooterValue(int column, std::optional<double> value) {
    if (column < 0 || column >= footerValues_.size() || footerValues_[column] == value)
        return;
    footerValues_[column] = value;
    updateFooterTexts();
}

void DataGrid::setContextMenu(QMenu* menu) {
    ownerMenu_ = menu;
}

void DataGrid::popupContextMenu(const QPoint& at) {
    // A menu of its own each time: the owner's menu keeps only its own items.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (ownerMenu_ && !ownerMenu_->actions().isEmpty()) {
        menu->addActions(ownerMenu_->actions());
        menu->addSeparator();
    }
    menu->addAction(exportAction_);
    menu->popup(view_->viewport()->mapToGlobal(at));
}

void DataGrid::setLocalizer(const Localizer* localizer) {
    localizer_ = localizer;
    if (localizer)
        exportAction_->setText(localizer->text("DataGrid", QStringLiteral("Exporter…")));
    updateFooterTexts();
    scheduleFit();
}

void DataGrid::setStretchColumn(int column) {
    stretchColumn_ = column;
    fitColumns();
}

void DataGrid::setColumnShown(int column, bool shown) {
    view_->setColumnHidden(column, !shown);
    fitColumns();
}

void DataGrid::scheduleFit() {
    if (!fitting_)
        fitTimer_->start();
}

bool DataGrid::isTextColumn(int column) const {
    const Qt::Alignment horizontal =
        model_->modelColumns()[column].alignment & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    return horizontal == Qt::AlignLeft || horizontal == Qt::AlignLeading || horizontal == 0;
}

int DataGrid::wantedWidth(int column) const {
    // The heading, the footer and the values of the rows in view (and a few more): enough to show
    // the values whole without going through a long list.
    // The heading's text and margins, and room for the sort mark on the sorted column only (the
    // header's own size hint keeps that room on every column).
    const QHeaderView* header = view_->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int width = headerMetrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) +
                2 * margin + 4;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
        width += headerMetrics.height() + margin;
    if (column < footerLabels_.size() && !footerLabels_[column]->text().isEmpty()) {
        const QLabel* footer = footerLabels_[column];
        const QMargins m = footer->contentsMargins();
        width = std::max(width,
                         footer->fontMetrics().horizontalAdvance(footer->text()) + m.left() + m.right() + 2);
    }
    // The texts as the cells show them, with the cells' margins on both sides.
    const QFontMetrics cellMetrics(view_->font());
    const int cellMargins =
        2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 2;
    const QAbstractItemModel* shown = shownModel();
    const int rows = shown->rowCount();
    const int top = std::max(0, view_->rowAt(0));
    for (int row = top; row < std::min(rows, top + kRowsLookedAt); ++row)
        width = std::max(width, cellMetrics.horizontalAdvance(shown->index(row, column).data().toString()) +
                                    cellMargins);
    return width;
}

void DataGrid::fitColumns() {
    // A grid not shown is fitted when it is: its width is not known before.
    if (!model_ || fitting_ || !isVisible())
        return;
    fitting_ = true;
    fitTimer_->stop();
    QHeaderView* header = view_->horizontalHeader();
    header->setStretchLastSection(false);
    QList<int> shown;
    for (int column = 0; column < model_->columnCount(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        if (!header->isSectionHidden(column))
            shown << column;
    }
    int stretch = stretchColumn_ >= 0 && shown.contains(stretchColumn_) ? stretchColumn_ : -1;
    for (int column : shown)
        if (stretch < 0 && isTextColumn(column))
            stretch = column;
    if (stretch < 0 && !shown.isEmpty())
        stretch = shown.back();

    QMap<int, int> width;
    int rigid = 0;
    int flexibleWanted = 0;
    for (int column : shown) {
        width[column] = wantedWidth(column);
        if (column == stretch || isTextColumn(column))
            flexibleWanted += width[column];
        else
            rigid += width[column];
    }
    // Numbers and dates keep their width; the text columns share the rest, the stretch column taking
    // what is left, so that the columns end at the grid's edge with no scroll bar.
    constexpr int kNarrowest = 24;
    const int rest = view_->viewport()->width() - rigid;
    int used = rigid;
    for (int column : shown) {
        if (column == stretch || !isTextColumn(column))
            continue;
        if (rest < flexibleWanted && flexibleWanted > 0)
            width[column] = std::max(kNarrowest, int(qint64(rest) * width[column] / flexibleWanted));
        used += width[column];
    }
    if (stretch >= 0)
        width[stretch] = std::max(kNarrowest, view_->viewport()->width() - used);
    for (int column : shown)
        header->resizeSection(column, width[column]);
    fitting_ = false;
    placeRowWidgets();
}

void DataGrid::setFilterRowVisible(bool visible) {
    filterVisible_ = visible;
    filterRow_->setVisible(visible);
    if (!visible) {
        for (QLineEdit* box : filterBoxes_)
            box->clear();
    }
    placeRowWidgets();
}

QLineEdit* DataGrid::filterBox(int column) const {
    return column >= 0 && column < filterBoxes_.size() ? filterBoxes_[column] : nullptr;
}

void DataGrid::setEmptyText(const QString& text) {
    emptyLabel_->setText(text);
    placeEmptyText();
}

QString DataGrid::emptyText() const {
    return emptyLabel_->text();
}

bool DataGrid::isEmptyTextShown() const {
    return !emptyLabel_->isHidden();
}

void DataGrid::sortBy(QList<QPair<int, Qt::SortOrder>> keys) {
    proxy_->keys = keys;
    proxy_->resort();
    showThrough(shownModel());
    if (!keys.isEmpty())
        view_->horizontalHeader()->setSortIndicator(keys.front().first, keys.front().second);
    view_->horizontalHeader()->setSortIndicatorShown(!keys.isEmpty());
    showDatasetCurrentRow();
    scheduleFit(); // the sort mark moved to another heading
}

QString DataGrid::footerText(int column) const {
    return column >= 0 && column < footerLabels_.size() ? footerLabels_[column]->text() : QString();
}

int DataGrid::datasetRow(int gridRow) const {
    if (!isProxied())
        return model_ && gridRow >= 0 && gridRow < model_->rowCount() ? gridRow : -1;
    const QModelIndex index = proxy_->mapToSource(proxy_->index(gridRow, 0));
    return index.isValid() ? index.row() : -1;
}

int DataGrid::gridRow(int datasetRow) const {
    if (!model_ || datasetRow < 0)
        return -1;
    if (!isProxied())
        return datasetRow < model_->rowCount() ? datasetRow : -1;
    const QModelIndex index = proxy_->mapFromSource(model_->index(datasetRow, 0));
    return index.isValid() ? index.row() : -1;
}

bool DataGrid::isProxied() const {
    return !proxy_->keys.isEmpty() || std::any_of(proxy_->filters.begin(), proxy_->filters.end(),
                                                  [](const QString& f) { return !f.isEmpty(); });
}

QAbstractItemModel* DataGrid::shownModel() const {
    return isProxied() ? static_cast<QAbstractItemModel*>(proxy_) : model_;
}

void DataGrid::showThrough(QAbstractItemModel* shown) {
    // A list neither sorted nor filtered is shown from its model itself: the proxy would otherwise
    // map every row again at each re-read (a key typed in the search), for the same order.
    if (view_->model() == shown)
        return;
    QHeaderView* header = view_->horizontalHeader();
    QList<int> hidden;
    for (int column = 0; column < header->count(); ++column)
        if (header->isSectionHidden(column))
            hidden << column;
    QItemSelectionModel* old = view_->selectionModel();
    dropSums();
    view_->setModel(shown);
    delete old;
    for (int column : hidden)
        view_->setColumnHidden(column, true);
    for (const QMetaObject::Connection& c : shownConnections_)
        disconnect(c);
    shownConnections_.clear();
    if (shown) {
        // Connected after the view's own handlers, so that the view knows the new rows first.
        shownConnections_ = {
            connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this] { onViewCurrentChanged(); }),
            connect(shown, &QAbstractItemModel::layoutChanged, this, [this] { showDatasetCurrentRow(); }),
            connect(shown, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this] {
                        view_->layOutPending();
                        rowsInViewBeforeInsert_ = rowsInView();
                    }),
            connect(shown, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex&, int first, int last) { onRowsInserted(first, last); }),
            connect(shown, &QAbstractItemModel::rowsRemoved, this, [this] { dropSums(); }),
            connect(shown, &QAbstractItemModel::modelReset, this, [this] { dropSums(); })};
    }
    scheduleFit();
}

std::optional<std::pair<int, int>> DataGrid::rowsInView() const {
    // The first and last rows in view (partly shown included); none when the view is not full.
    const int top = view_->rowAt(0);
    const int bottom = view_->rowAt(view_->viewport()->height() - 1);
    if (top < 0 || bottom < 0 || !view_->isVisible())
        return std::nullopt;
    return std::pair{top, bottom};
}

void DataGrid::onRowsInserted(int first, int last) {
    // Rows read in a later step. Put below the rows in view, or above them (the rows in view then
    // kept in place), they change nothing in view but the scroll bar: the view is not repainted.
    const std::optional<std::pair<int, int>> before = std::exchange(rowsInViewBeforeInsert_, std::nullopt);
    const int count = last - first + 1;
    addToSums(first, last);
    const QList<int> footerWidths = footerTextWidths();
    updateFooterTexts();
    placeEmptyText();
    bool quiet = false;
    if (before && first > before->second)
        quiet = view_->layOutAppendedOutOfView(0);
    else if (before && first <= before->first)
        quiet = view_->layOutAppendedOutOfView(count);
    if (!quiet)
        view_->doItemsLayout();
    // The current row stays in view where the rows shift it.
    showDatasetCurrentRow();
    // The columns fit the heading, the footer and the rows the fit looks at: fitted again only when
    // one of those changed.
    const int top = std::max(0, view_->rowAt(0));
    if (!quiet || footerTextWidths() != footerWidths || (first < top + kRowsLookedAt && last >= top))
        scheduleFit();
}

QList<int> DataGrid::footerTextWidths() const {
    QList<int> widths;
    for (const QLabel* label : footerLabels_)
        widths << label->fontMetrics().horizontalAdvance(label->text());
    return widths;
}

void DataGrid::dropSums() {
    sums_.clear();
}

void DataGrid::addToSums(int first, int last) {
    const QAbstractItemModel* shown = shownModel();
    for (auto& [column, sum] : sums_)
        for (int row = first; row <= last; ++row)
            sum += shown->index(row, column).data(Qt::EditRole).toDouble();
}

void DataGrid::rebuildFilterRow() {
    qDeleteAll(filterBoxes_);
    filterBoxes_.clear();
    if (!model_)
        return;
    for (int column = 0; column < model_->columnCount(); ++column) {
        auto* box = new QLineEdit(filterRow_);
        box->setObjectName(QStringLiteral("filter_%1").arg(model_->modelColumns()[column].field));
        connect(box, &QLineEdit::textChanged, this, [this, column](const QString& text) {
            proxy_->filters[column] = text.trimmed();
            dropSums();
            proxy_->refilter();
            showThrough(shownModel());
            updateFooterTexts();
            placeEmptyText();
            showDatasetCurrentRow();
        });
        filterBoxes_ << box;
    }
    placeRowWidgets();
}

void DataGrid::rebuildFooter() {
    qDeleteAll(footerLabels_);
    footerLabels_.clear();
    if (!model_)
        return;
    for (int column = 0; column < model_->columnCount(); ++column) {
        auto* label = new QLabel(footerRow_);
        label->setObjectName(QStringLiteral("footer_%1").arg(model_->modelColumns()[column].field));
        // Under its column's values, as far from the edge as the cells' text.
        const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
        label->setContentsMargins(margin, 0, margin, 0);
        footerLabels_ << label;
    }
    alignFooterTexts();
    placeRowWidgets();
}

void DataGrid::alignFooterTexts() {
    // On the side of the cells' values: a label would otherwise take the side of its own text, so
    // that a count, having no direction of its own, would stay at the left in a right-to-left grid.
    for (int column = 0; column < footerLabels_.size(); ++column)
        footerLabels_[column]->setAlignment(QStyle::visualAlignment(
            layoutDirection(), GridCellDelegate::readingAlignment(model_->modelColumns()[column].alignment)));
}

void DataGrid::updateFooterTexts() {
    for (int column = 0; column < footerLabels_.size(); ++column) {
        QString text;
        switch (summaries_[column]) {
        case Summary::None:
            break;
        case Summary::Count:
            text = QString::number(qint64(footerValues_[column].value_or(shownModel()->rowCount())));
            break;
        case Summary::Sum: {
            const double sum = footerValues_[column] ? *footerValues_[column] : shownSum(column);
            text = localizer_ ? localizer_->amount(sum) : QString::number(sum, 'f', 2);
            break;
        }
        }
        footerLabels_[column]->setText(text);
    }
}

double DataGrid::shownSum(int column) const {
    // Kept from one step of a list read while idle to the next: the rows added are added to it.
    if (auto kept = sums_.find(column); kept != sums_.end())
        return kept->second;
    double sum = 0.0;
    const QAbstractItemModel* shown = shownModel();
    for (int row = 0; row < shown->rowCount(); ++row)
        sum += shown->index(row, column).data(Qt::EditRole).toDouble();
    sums_[column] = sum;
    return sum;
}

void DataGrid::placeRowWidgets() {
    QHeaderView* header = view_->horizontalHeader();
    const QPoint viewportOrigin = view_->viewport()->mapTo(this, QPoint(0, 0));
    auto place = [&]<class Cell>(QWidget* row, const QList<Cell*>& cells) {
        const int offset = viewportOrigin.x() - row->x();
        for (int column = 0; column < cells.size(); ++column) {
            QWidget* cell = cells[column];
            if (header->isSectionHidden(column) || column >= header->count()) {
                cell->hide();
                continue;
            }
            cell->setGeometry(offset + header->sectionViewportPosition(column), 1,
                              header->sectionSize(column), row->height() - 2);
            cell->show();
        }
    };
    place(filterRow_, filterBoxes_);
    place(footerRow_, footerLabels_);
    placeEmptyText();
}

void DataGrid::placeEmptyText() {
    emptyLabel_->setGeometry(view_->viewport()->rect());
    emptyLabel_->setVisible(model_ && shownModel()->rowCount() == 0 && !emptyLabel_->text().isEmpty());
}

void DataGrid::showDatasetCurrentRow() {
    if (!model_ || syncing_)
        return;
    syncing_ = true;
    const int row = gridRow(model_->dataset().currentRow());
    if (row < 0) {
        view_->selectionModel()->clear();
    } else {
        const QModelIndex index = shownModel()->index(row, 0);
        // Made current, and scrolled to, only when it is not already (rows put before it move it,
        // not change it): the view would repaint its cell each time.
        QItemSelectionModel* selection = view_->selectionModel();
        if (selection->currentIndex() != index || !selection->isRowSelected(row))
            selection->setCurrentIndex(index,
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (!view_->viewport()->rect().contains(view_->visualRect(index)))
            view_->scrollTo(index);
    }
    syncing_ = false;
}

void DataGrid::onViewCurrentChanged() {
    if (!model_ || syncing_)
        return;
    const QModelIndex current = view_->selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    syncing_ = true;
    model_->dataset().setCurrentRow(datasetRow(current.row()));
    syncing_ = false;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == view_->viewport() || watched == view_) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::LayoutDirectionChange)) {
        if (watched == view_->viewport() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fitColumns();
        placeRowWidgets();
    }
    return QWidget::eventFilter(watched, event);
}

void DataGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        alignFooterTexts();
        placeRowWidgets();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        keepHeadingsHigh();
        scheduleFit();
    }
}

void DataGrid::keepHeadingsHigh() {
    // The header's own height follows its texts' shaped lines, a few pixels lower for Arabic text than
    // for the font's line: the headings keep the font's line and the style's margins in both languages.
    QHeaderView* header = view_->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QFont bold = header->font();
    bold.setBold(true);
    header->setMinimumHeight(QFontMetrics(bold).height() + 2 * margin + 1);
}

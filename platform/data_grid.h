#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <utility>

class DatasetModel;
class Localizer;
class QAbstractItemModel;
class QAction;
class QMenu;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class DataGridProxy;
class GridView;

// A read-only grid over a DatasetModel: sortable columns, footer summaries, an optional filter row
// ("Recherche"), an empty-list text; its current row follows the dataset's and moves it.
// Its shown columns always fit its width: numbers, amounts and dates (columns not aligned left) take
// the width of their values, heading and footer; the text columns share the rest, the stretch column
// taking what is left over; a text cut in a cell ends with an ellipsis.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    enum class Summary { None, Count, Sum };

    void setModel(DatasetModel* model);
    DatasetModel* model() const { return model_; }
    QTableView* view() const;
    void setFooter(int column, Summary summary); // Sum shows "0.00" through the localizer
    // A footer's value given from outside instead of worked out from the rows shown (for a list whose
    // rows are still being read); nullopt goes back to the rows.
    void setFooterValue(int column, std::optional<double> value);
    void setLocalizer(const Localizer* localizer);
    void setFilterRowVisible(bool visible); // a row of boxes, one per column, filtering as typed
    QLineEdit* filterBox(int column) const; // the filter row's box of a column (nullptr before setModel)
    // The text column that takes the width left over (by default the first left-aligned column).
    void setStretchColumn(int column);
    void setColumnShown(int column, bool shown);
    // Sizes the shown columns to the grid's width now (it is done by itself on every change).
    void fitColumns();
    void setEmptyText(const QString& text);
    QString emptyText() const;
    bool isEmptyTextShown() const;
    void sortBy(QList<QPair<int, Qt::SortOrder>> keys); // several keys, first one most significant
    QString footerText(int column) const;               // for tests
    // The right-button menu: the owner's menu (none by default), then "Exporter…", which writes the
    // list as shown to a CSV file (grid_export); `baseName` is the file name proposed.
    void setContextMenu(QMenu* menu);
    void setExportName(const QString& baseName) { exportName_ = baseName; }
    QAction* exportAction() const { return exportAction_; }
    // The dataset row shown at a grid row, and the reverse (-1 when not shown).
    int datasetRow(int gridRow) const;
    int gridRow(int datasetRow) const;

signals:
    void rowActivated(int datasetRow);
    void rowDoubleClicked(int datasetRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildFilterRow();
    void rebuildFooter();
    void alignFooterTexts();
    void updateFooterTexts();
    double shownSum(int column) const; // over the rows the grid shows
    void dropSums();
    void addToSums(int first, int last);
    void onRowsInserted(int first, int last);
    std::optional<std::pair<int, int>> rowsInView() const;
    QList<int> footerTextWidths() const;
    void placeRowWidgets();
    void keepHeadingsHigh();
    void placeEmptyText();
    void showDatasetCurrentRow();
    void onViewCurrentChanged();
    // Sorted or filtered: the rows are shown through the proxy, otherwise from the model itself.
    bool isProxied() const;
    QAbstractItemModel* shownModel() const;
    void showThrough(QAbstractItemModel* shown);
    void popupContextMenu(const QPoint& at);
    void scheduleFit();
    int wantedWidth(int column) const;
    bool isTextColumn(int column) const;

    DatasetModel* model_ = nullptr;
    DataGridProxy* proxy_ = nullptr;
    // The heading, the footer and the values of this many rows from the first in view make a
    // column's width.
    static constexpr int kRowsLookedAt = 60;

    GridView* view_ = nullptr;
    QWidget* filterRow_ = nullptr;
    QWidget* footerRow_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QList<QLineEdit*> filterBoxes_;
    QList<QLabel*> footerLabels_;
    QList<Summary> summaries_;
    QList<std::optional<double>> footerValues_;
    const Localizer* localizer_ = nullptr;
    QAction* exportAction_ = nullptr;
    QPointer<QMenu> ownerMenu_;
    QString exportName_ = QStringLiteral("liste");
    bool filterVisible_ = false;
    bool syncing_ = false;
    int stretchColumn_ = -1;
    bool fitting_ = false;
    QTimer* fitTimer_ = nullptr;
    QList<QMetaObject::Connection> shownConnections_; // to the model the view shows
    mutable std::map<int, double> sums_;              // the Sum footers' sums over the rows shown
    std::optional<std::pair<int, int>> rowsInViewBeforeInsert_;
};

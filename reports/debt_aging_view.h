#pragma once

#include "reports/debt_aging.h"

#include <QDate>
#include <QWidget>
#include <memory>

class DataGrid;
class DataModule1;
class Dataset;
class DatasetModel;
class Localizer;
class WindowTranslator;

class AgingBarChart;

// The age of what clients owe, as the statistics window shows it in a tab: a bar chart of the totals
// of each age above the list of clients (filter row, footers), the list in a dataset of its own
// ("anciennete_clients") for the print and the export.
class DebtAgingView : public QWidget {
    Q_OBJECT
public:
    explicit DebtAgingView(DataModule1& dm, QWidget* parent = nullptr);
    ~DebtAgingView() override;

    // Reads every client's debt at `asOf` and shows it. `everyTiers`: the tiers the main window holds,
    // or nullptr. Throws fb::Error, leaving what was shown.
    void showAt(const QDate& asOf, const fb::Rows* everyTiers);
    void clear();

    // The view's French captions, added to the translator of the window it is part of.
    void addTexts(WindowTranslator& translator);
    void setLocalizer(const Localizer& localizer);

    Dataset& list() { return *list_; }
    DataGrid* grid() const { return grid_; }
    const debt_aging::Aging& aging() const { return aging_; }
    // The chart's bars, for tests and the screenshots: one value per age.
    QList<double> barValues() const;
    QStringList barLabels() const;

    // The captions of the ages, in French ("0 - 30 jours", ...).
    static QStringList ageCaptions();

private:
    void showChart();

    DataModule1& dm_;
    std::unique_ptr<Dataset> list_;
    DatasetModel* model_ = nullptr;
    DataGrid* grid_ = nullptr;
    AgingBarChart* chart_ = nullptr;
    const Localizer* localizer_ = nullptr;
    QStringList translatedAges_; // in the order of the ages
    debt_aging::Aging aging_;
};

#include "reports/debt_aging_view.h"

#include "data/data_module.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/localizer.h"
#include "platform/window_translator.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
// Grid columns after the three of the tiers: the balance, the five ages, the advance.
constexpr int kBalanceColumn = 3;
constexpr int kFirstAgeColumn = 4;
constexpr int kAdvanceColumn = kFirstAgeColumn + debt_aging::kBucketCount;
} // namespace

QStringList DebtAgingView::ageCaptions() {
    return {QStringLiteral("0 - 30 jours"), QStringLiteral("31 - 60 jours"), QStringLiteral("61 - 90 jours"),
            QStringLiteral("91 - 180 jours"), QStringLiteral("Plus de 180 jours")};
}

DebtAgingView::DebtAgingView(DataModule1& dm, QWidget* parent)
    : QWidget(parent), dm_(dm),
      list_(std::make_unique<Dataset>(dm.connection(), QStringLiteral("anciennete_clients"), QString())) {
    setObjectName(QStringLiteral("debtAgingView"));
    list_->setRows({debt_aging::columns(), {}});

    bars_ = new QBarSet(QString());
    bars_->setColor(QColor(0xB0, 0x30, 0x30));
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        bars_->append(0.0);
    auto* series = new QBarSeries;
    series->append(bars_);
    series->setLabelsVisible(true);
    chart_ = new QChart;
    chart_->addSeries(series);
    chart_->legend()->hide();
    chart_->setMargins(QMargins(4, 4, 4, 4));
    ages_ = new QBarCategoryAxis;
    ages_->append(ageCaptions());
    amounts_ = new QValueAxis;
    amounts_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(ages_, Qt::AlignBottom);
    chart_->addAxis(amounts_, Qt::AlignLeft);
    series->attachAxis(ages_);
    series->attachAxis(amounts_);
    auto* chartView = new QChartView(chart_, this); // owns the chart
    chartView->setObjectName(QStringLiteral("agingChart"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumHeight(200);

    auto amount = [this](const QVariant& v) {
        return v.isNull() || !localizer_ ? QString() : localizer_->amount(v.toDouble());
    };
    // Isolated, a Latin name keeps its order in an Arabic window; codes and phone numbers, mostly
    // digits, are kept left to right (a first-strong isolate would take the window's direction).
    auto text = [](const QVariant& v) {
        return v.isNull() ? QString() : QChar(0x2068) + v.toString() + QChar(0x2069);
    };
    auto leftToRight = [](const QVariant& v) {
        return v.isNull() ? QString() : QChar(0x2066) + v.toString() + QChar(0x2069);
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<DatasetModel::Column> columns{
        {QStringLiteral("NUM_CLIENT"), QStringLiteral("Code Tiers"), leftToRight},
        {QStringLiteral("NOM_PRENOM"), QStringLiteral("Nom et Prénom Tiers"), text},
        {QStringLiteral("TELEPHONE"), QStringLiteral("Téléphone"), leftToRight},
        {QStringLiteral("SOLDE"), QStringLiteral("Solde"), amount, right}};
    const QStringList ageFields{QStringLiteral("AGE_0_30"), QStringLiteral("AGE_31_60"),
                                QStringLiteral("AGE_61_90"), QStringLiteral("AGE_91_180"),
                                QStringLiteral("AGE_181")};
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        columns.append({ageFields[b], ageCaptions()[b], amount, right});
    columns.append({QStringLiteral("AVANCE"), QStringLiteral("Avance"), amount, right});
    model_ = new DatasetModel(*list_, columns, this);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("agingGrid"));
    grid_->setModel(model_);
    grid_->setFilterRowVisible(true);
    grid_->setFooter(0, DataGrid::Summary::Count);
    for (int c = kBalanceColumn; c <= kAdvanceColumn; ++c)
        grid_->setFooter(c, DataGrid::Summary::Sum);
    grid_->setStretchColumn(1); // the name takes what the figures leave

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chartView, 2);
    layout->addWidget(grid_, 3);
}

DebtAgingView::~DebtAgingView() = default;

void DebtAgingView::showAt(const QDate& asOf, const fb::Rows* everyTiers) {
    debt_aging::Aging aging = debt_aging::read(dm_.connection(), asOf, everyTiers);
    aging_ = std::move(aging);
    list_->setRows(aging_.rows);
    list_->first();
    showChart();
}

void DebtAgingView::clear() {
    aging_ = {};
    aging_.rows.columns = debt_aging::columns();
    list_->setRows(aging_.rows);
    showChart();
}

void DebtAgingView::showChart() {
    double highest = 0.0;
    for (int b = 0; b < debt_aging::kBucketCount; ++b) {
        bars_->replace(b, aging_.bucketTotals[size_t(b)]);
        highest = std::max(highest, aging_.bucketTotals[size_t(b)]);
    }
    amounts_->setRange(0.0, highest > 0.0 ? highest * 1.15 : 1.0);
    amounts_->applyNiceNumbers();
}

void DebtAgingView::addTexts(WindowTranslator& translator) {
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString french = model_->modelColumns()[c].caption;
        translator.add(french, [this, c](const QString& text) { model_->setCaption(c, text); });
    }
    translatedAges_ = ageCaptions();
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        translator.add(ageCaptions()[b], [this, b](const QString& text) {
            translatedAges_[b] = text;
            ages_->clear();
            ages_->append(translatedAges_);
        });
}

void DebtAgingView::setLocalizer(const Localizer& localizer) {
    localizer_ = &localizer;
    grid_->setLocalizer(&localizer);
    chart_->setLocale(localizer.locale());
    chart_->setLocalizeNumbers(false); // Latin digits, as every amount of the ledger
    grid_->view()->viewport()->update();
}

QList<double> DebtAgingView::barValues() const {
    QList<double> values;
    for (int b = 0; b < bars_->count(); ++b)
        values << bars_->at(b);
    return values;
}

QStringList DebtAgingView::barLabels() const {
    return ages_->categories();
}

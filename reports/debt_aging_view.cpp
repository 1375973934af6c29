/*
 * Shows the debts of the clients by age as a bar chart over a grid, both fed from one reading.
 * showAt replaces that reading, hands its rows to the dataset behind the grid and its bucket
 * totals to the chart; clear does the same with an empty one. Captions start in French and are
 * replaced through the callbacks that addTexts registers. Amounts in the grid stay blank until
 * setLocalizer has supplied the formatter.
 */
#include "reports/debt_aging_view.h"

#include "data/data_module.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/localizer.h"
#include "platform/text_isolation.h"
#include "platform/window_translator.h"

#include "reports/aging_bar_chart.h"

#include <QTableView>
#include <QVBoxLayout>

namespace {
// Grid columns after the three of the tiers: the balance, the five ages, the advance.
constexpr int kBalanceColumn = 3;
constexpr int kFirstAgeColumn = 4;
// With five ages in columns 4 to 8, the advance is column 9. These positions must follow the
// column list built in the constructor, since the footers are set by number.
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
    // The dataset gets its column names with no rows, so the model built on it below finds its
    // fields before the first reading.
    list_->setRows({debt_aging::columns(), {}});

    chart_ = new AgingBarChart(this);
    chart_->setObjectName(QStringLiteral("agingChart"));
    translatedAges_ = ageCaptions();
    chart_->setCaptions(translatedAges_);
    chart_->setTotals(QList<double>(debt_aging::kBucketCount, 0.0));

    // The localizer is looked up at each call, not captured, so a grid built before setLocalizer
    // writes its amounts correctly afterwards.
    auto amount = [this](const QVariant& v) {
        return v.isNull() || !localizer_ ? QString() : localizer_->amount(v.toDouble());
    };
    // Isolated, a Latin name keeps its order in an Arabic window; codes and phone numbers, mostly
    // digits, are kept left to right (a first-strong isolate would take the window's direction).
    auto text = [](const QVariant& v) { return text_isolation::ownDirection(v.toString()); };
    auto leftToRight = [](const QVariant& v) { return text_isolation::leftToRight(v.toString()); };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<DatasetModel::Column> columns{
        {QStringLiteral("NUM_CLIENT"), QStringLiteral("Code Tiers"), leftToRight},
        {QStringLiteral("NOM_PRENOM"), QStringLiteral("Nom et Prénom Tiers"), text},
        {QStringLiteral("TELEPHONE"), QStringLiteral("Téléphone"), leftToRight},
        {QStringLiteral("SOLDE"), QStringLiteral("Solde"), amount, right}};
    // Same order as the buckets of debt_aging, because the loop below pairs field b with caption
    // b. A new bucket needs an entry here and in ageCaptions.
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
    // The balance, each age and the advance are summed; the first column counts the clients
    // instead.
    for (int c = kBalanceColumn; c <= kAdvanceColumn; ++c)
        grid_->setFooter(c, DataGrid::Summary::Sum);
    grid_->setStretchColumn(1); // the name takes what the figures leave

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_, 2);
    layout->addWidget(grid_, 3);
}

// Defined here, where Dataset is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
DebtAgingView::~DebtAgingView() = default;

void DebtAgingView::showAt(const QDate& asOf, const fb::Rows* everyTiers) {
    // Read into a local first: if the reading throws, aging_, the list and the chart still hold
    // the previous result and agree with each other.
    debt_aging::Aging aging = debt_aging::read(dm_.connection(), asOf, everyTiers);
    aging_ = std::move(aging);
    list_->setRows(aging_.rows);
    list_->first();
    showChart();
}

void DebtAgingView::clear() {
    aging_ = {};
    // The fresh Aging has no column names, so they are put back; the grid's fields are still found
    // in an empty list.
    aging_.rows.columns = debt_aging::columns();
    list_->setRows(aging_.rows);
    showChart();
}

void DebtAgingView::showChart() {
    QList<double> totals;
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        totals << aging_.bucketTotals[size_t(b)];
    chart_->setTotals(totals);
}

void DebtAgingView::addTexts(WindowTranslator& translator) {
    for (int c = 0; c < model_->columnCount(); ++c) {
        // The caption is taken from the model as it stands at this call and serves as the French
        // key for the translator.
        const QString french = model_->modelColumns()[c].caption;
        translator.add(french, [this, c](const QString& text) { model_->setCaption(c, text); });
    }
    // The age captions are registered a second time for the chart, whose labels are separate from
    // the grid's headers. The chart takes the whole list at once, so each callback changes its own
    // entry in translatedAges_ and sends all five again.
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        translator.add(ageCaptions()[b], [this, b](const QString& text) {
            translatedAges_[b] = text;
            chart_->setCaptions(translatedAges_);
        });
}

void DebtAgingView::setLocalizer(const Localizer& localizer) {
    // Only the address is kept, so the localizer must outlive this view.
    localizer_ = &localizer;
    grid_->setLocalizer(&localizer);
    // The totals over the bars as the list's footer writes them. Read from the right in Arabic, as
    // the list's columns under it: the chart follows the window's direction.
    chart_->setAmountText([this](double total) { return localizer_->amount(total); });
    // The cells are repainted because their amounts are formatted by the localizer just set.
    grid_->view()->viewport()->update();
}

QList<double> DebtAgingView::barValues() const {
    return chart_->totals();
}

QStringList DebtAgingView::barLabels() const {
    return chart_->captions();
}

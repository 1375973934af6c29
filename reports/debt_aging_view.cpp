#include "reports/debt_aging_view.h"

#include "data/data_module.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/localizer.h"
#include "platform/text_isolation.h"
#include "platform/window_translator.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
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
    series_ = new QBarSeries;
    series_->append(bars_);
    chart_ = new QChart;
    chart_->addSeries(series_);
    chart_->legend()->hide();
    chart_->setMargins(QMargins(4, 4, 4, 4));
    ages_ = new QBarCategoryAxis;
    translatedAges_ = ageCaptions();
    ages_->append(translatedAges_);
    amounts_ = new QValueAxis;
    amounts_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(ages_, Qt::AlignBottom);
    chart_->addAxis(amounts_, Qt::AlignLeft);
    series_->attachAxis(ages_);
    series_->attachAxis(amounts_);
    for (int b = 0; b < debt_aging::kBucketCount; ++b) {
        auto* text = new QGraphicsSimpleTextItem(chart_);
        text->setBrush(Qt::white);
        text->setZValue(10); // over the bars
        barTexts_ << text;
    }
    connect(chart_, &QChart::plotAreaChanged, this, [this] { placeBarTexts(); });
    auto* chartView = new QChartView(chart_, this); // owns the chart
    chartView->setObjectName(QStringLiteral("agingChart"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumHeight(200);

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
        bars_->replace(slot(b), aging_.bucketTotals[size_t(b)]);
        highest = std::max(highest, aging_.bucketTotals[size_t(b)]);
    }
    amounts_->setRange(0.0, highest > 0.0 ? highest * 1.15 : 1.0);
    amounts_->applyNiceNumbers();
    placeBarTexts();
}

int DebtAgingView::slot(int age) const {
    return rightToLeft_ ? debt_aging::kBucketCount - 1 - age : age;
}

void DebtAgingView::showAgeCaptions() {
    QStringList shown;
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        shown << translatedAges_[slot(b)];
    ages_->clear();
    ages_->append(shown);
}

void DebtAgingView::placeBarTexts() {
    for (int b = 0; b < barTexts_.size(); ++b) {
        const double total = bars_->at(slot(b));
        QGraphicsSimpleTextItem* text = barTexts_[b];
        text->setText(total > 0.0 && localizer_ ? localizer_->amount(total) : QString());
        const QPointF top = chart_->mapToPosition(QPointF(slot(b), total), series_);
        const QPointF bottom = chart_->mapToPosition(QPointF(slot(b), 0), series_);
        const QRectF box = text->boundingRect();
        // White in the middle of a bar that holds it; dark just above a bar too short to hold it.
        const bool inside = bottom.y() - top.y() >= box.height() + 4;
        text->setBrush(inside ? QBrush(Qt::white) : QBrush(Qt::black));
        const QPointF at = inside ? (top + bottom) / 2 : top - QPointF(0, box.height() / 2 + 2);
        text->setPos(at - QPointF(box.width() / 2, box.height() / 2));
    }
}

void DebtAgingView::addTexts(WindowTranslator& translator) {
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString french = model_->modelColumns()[c].caption;
        translator.add(french, [this, c](const QString& text) { model_->setCaption(c, text); });
    }
    for (int b = 0; b < debt_aging::kBucketCount; ++b)
        translator.add(ageCaptions()[b], [this, b](const QString& text) {
            translatedAges_[b] = text;
            showAgeCaptions();
        });
}

void DebtAgingView::setLocalizer(const Localizer& localizer) {
    localizer_ = &localizer;
    grid_->setLocalizer(&localizer);
    chart_->setLocale(localizer.locale());
    chart_->setLocalizeNumbers(false); // Latin digits, as every amount of the ledger
    // Read from the right in Arabic, as the list's columns under it: the youngest debts at the
    // right, the amounts' scale on the right side. (A bar series does not follow a reversed axis:
    // the bars themselves are put in the other order.)
    const bool rightToLeft = localizer.direction() == Qt::RightToLeft;
    if (rightToLeft != rightToLeft_) {
        QList<double> totals = barValues();
        rightToLeft_ = rightToLeft;
        for (int b = 0; b < totals.size(); ++b)
            bars_->replace(slot(b), totals[b]);
        showAgeCaptions();
    }
    const Qt::Alignment scaleSide = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    if (amounts_->alignment() != scaleSide) {
        chart_->removeAxis(amounts_);
        chart_->addAxis(amounts_, scaleSide);
        series_->attachAxis(amounts_);
    }
    placeBarTexts();
    grid_->view()->viewport()->update();
}

QList<double> DebtAgingView::barValues() const {
    QList<double> values;
    for (int b = 0; b < bars_->count(); ++b)
        values << bars_->at(slot(b));
    return values;
}

QStringList DebtAgingView::barLabels() const {
    const QStringList shown = ages_->categories();
    QStringList labels;
    for (int b = 0; b < shown.size(); ++b)
        labels << shown[slot(b)];
    return labels;
}

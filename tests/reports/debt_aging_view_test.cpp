#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/localizer.h"
#include "reports/debt_aging_view.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <gtest/gtest.h>

namespace {

TEST(DebtAgingView, TheChartShowsTheTotalOfEachAgeAndTheListOneLinePerClient) {
    TestDatabase db;
    const QDate asOf(2024, 6, 30);
    const int a = db.addTiers("ALPHA");
    const int b = db.addTiers("BETA");
    db.addEntry(a, "CREDIT", 100.0, asOf.addDays(-5));
    db.addEntry(a, "CREDIT", 40.0, asOf.addDays(-70));
    db.addEntry(b, "CREDIT", 300.0, asOf.addDays(-400));
    db.addEntry(b, "VERSEMENT", 50.0, asOf.addDays(-1));
    Localizer french(Language::French);
    DebtAgingView view(db.dm());
    view.setLocalizer(french);
    view.resize(900, 600);
    view.show();

    view.showAt(asOf, nullptr);
    EXPECT_EQ(view.barValues(), (QList<double>{100, 0, 40, 0, 250}));
    EXPECT_EQ(view.barLabels(), DebtAgingView::ageCaptions());
    EXPECT_EQ(view.list().rowCount(), 2);
    EXPECT_EQ(view.grid()->footerText(0), "2");
    EXPECT_EQ(view.grid()->footerText(3), "390,00");
    EXPECT_EQ(view.grid()->footerText(8), "250,00");

    view.clear();
    EXPECT_EQ(view.list().rowCount(), 0);
    EXPECT_EQ(view.barValues(), (QList<double>{0, 0, 0, 0, 0}));
}

// Each total over its bar as the list's footer writes it, the ages read from the window's side.
TEST(DebtAgingView, TheChartWritesTheTotalsAsAmountsAndReadsFromTheWindowsSide) {
    TestDatabase db;
    const QDate asOf(2024, 6, 30);
    const int a = db.addTiers("ALPHA");
    db.addEntry(a, "CREDIT", 1500.5, asOf.addDays(-5));
    db.addEntry(a, "CREDIT", 300.0, asOf.addDays(-400));
    for (const Language language : {Language::French, Language::Arabic}) {
        Localizer localizer(language);
        DebtAgingView view(db.dm());
        localizer.apply(&view);
        view.setLocalizer(localizer);
        view.resize(900, 600);
        view.show();
        view.showAt(asOf, nullptr);
        QCoreApplication::processEvents();

        QChart* chart = view.findChild<QChartView*>(QStringLiteral("agingChart"))->chart();
        QMap<QString, double> shownAt; // the text over a bar and the middle of the text
        for (QGraphicsItem* item : chart->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && !text->text().isEmpty())
                shownAt[text->text().remove(QChar(0x2066)).remove(QChar(0x2069))] =
                    text->mapToScene(text->boundingRect().center()).x();
        const bool arabic = language == Language::Arabic;
        ASSERT_EQ(shownAt.keys(), (QStringList{"1500,50", "300,00"})) << (arabic ? "Arabic" : "French");
        if (arabic)
            EXPECT_GT(shownAt["1500,50"], shownAt["300,00"]) << "the youngest debts at the right";
        else
            EXPECT_LT(shownAt["1500,50"], shownAt["300,00"]) << "the youngest debts at the left";
        const QRectF plot = chart->plotArea();
        EXPECT_GT(shownAt["1500,50"], plot.left());
        EXPECT_LT(shownAt["1500,50"], plot.right());
    }
}

// The total of a bar too short to hold it stands above the bar, dark, where it can be read.
TEST(DebtAgingView, TheFigureOfAVeryShortBarStandsAboveIt) {
    TestDatabase db;
    const QDate asOf(2024, 6, 30);
    const int a = db.addTiers("ALPHA");
    db.addEntry(a, "CREDIT", 1000000, asOf.addDays(-5));
    db.addEntry(a, "CREDIT", 10, asOf.addDays(-400));
    Localizer localizer(Language::French);
    DebtAgingView view(db.dm());
    view.setLocalizer(localizer);
    view.resize(900, 600);
    view.show();
    view.showAt(asOf, nullptr);
    QCoreApplication::processEvents();
    QChart* chart = view.findChild<QChartView*>(QStringLiteral("agingChart"))->chart();
    const double zeroY = chart->mapToPosition(QPointF(0, 0), chart->series().front()).y();
    int seen = 0;
    for (QGraphicsItem* item : chart->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && !text->text().isEmpty()) {
            const QRectF box = text->mapRectToScene(text->boundingRect());
            if (text->text().contains("10,00")) {
                ++seen;
                EXPECT_LT(box.bottom(), zeroY - 1) << "above the bar, not across the axis";
                EXPECT_EQ(text->brush().color(), QColor(Qt::black));
            } else {
                EXPECT_EQ(text->brush().color(), QColor(Qt::white)) << "inside its tall bar";
            }
        }
    EXPECT_EQ(seen, 1);
}

} // namespace

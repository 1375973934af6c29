/*
 * Checks the debt aging view from its data down to its pixels. Entries go into a test database,
 * showAt fills the list and the chart for a date, and the tests read back the bar values, the
 * list's footer and the places where the chart says it has put its bars and totals. One test also
 * grabs the window as a picture to compare those places with what is drawn, in French and in
 * Arabic. The scale is tested on a chart alone, without a database.
 */
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/localizer.h"
#include "reports/aging_bar_chart.h"
#include "reports/debt_aging_view.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

AgingBarChart* chartOf(DebtAgingView& view) {
    return view.findChild<AgingBarChart*>(QStringLiteral("agingChart"));
}

// The middle of each total written over a bar, by its text (without its direction marks).
QMap<QString, QPointF> totalsShown(const AgingBarChart& chart) {
    // Keyed by text, so two ages with the same total would leave a single entry; the tests that
    // use it need totals that differ.
    QMap<QString, QPointF> shown;
    // Ages with an empty text are skipped. U+2066 and U+2069 are the Unicode marks that isolate a
    // left-to-right run; they are removed so that plain figures can be looked up.
    for (int age = 0; age < chart.totals().size(); ++age)
        if (const QString text = chart.totalText(age); !text.isEmpty())
            shown[QString(text).remove(QChar(0x2066)).remove(QChar(0x2069))] = chart.totalRect(age).center();
    return shown;
}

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
    // ALPHA's credits of 5 and 70 days fall in the first and third ages. BETA's payment of 50
    // reduces its only credit, 300 at 400 days, to 250.
    EXPECT_EQ(view.barValues(), (QList<double>{100, 0, 40, 0, 250}));
    EXPECT_EQ(view.barLabels(), DebtAgingView::ageCaptions());
    EXPECT_EQ(view.list().rowCount(), 2);
    EXPECT_EQ(view.grid()->footerText(0), "2");
    // 100 + 40 + 250, the sum of both clients' balances.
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
        // Declared before the view, so it is destroyed after it.
        Localizer localizer(language);
        DebtAgingView view(db.dm());
        localizer.apply(&view);
        view.setLocalizer(localizer);
        view.resize(900, 600);
        view.show();
        view.showAt(asOf, nullptr);
        // Lets pending layout and paint events run before positions are read.
        QCoreApplication::processEvents();

        const AgingBarChart& chart = *chartOf(view);
        QMap<QString, double> shownAt; // the text over a bar and the middle of the text
        for (auto [text, at] : totalsShown(chart).asKeyValueRange())
            shownAt[text] = at.x();
        const bool arabic = language == Language::Arabic;
        // QMap returns its keys sorted as text, hence "1500,50" before "300,00"; this says nothing
        // of their place on the chart.
        ASSERT_EQ(shownAt.keys(), (QStringList{"1500,50", "300,00"})) << (arabic ? "Arabic" : "French");
        if (arabic)
            EXPECT_GT(shownAt["1500,50"], shownAt["300,00"]) << "the youngest debts at the right";
        else
            EXPECT_LT(shownAt["1500,50"], shownAt["300,00"]) << "the youngest debts at the left";
        const QRectF plot = chart.plotArea();
        EXPECT_GT(shownAt["1500,50"], plot.left());
        EXPECT_LT(shownAt["1500,50"], plot.right());
        // The scale's figures stand at the side the window reads from, and only there.
        const QImage picture = view.grab().toImage();
        // Counts the dark pixels between two x positions over the height of the plot. Positions
        // are the chart's own; adding chart.pos() turns them into positions in the grabbed picture
        // of the view, which holds while the chart is a direct child of the view.
        auto inkBetween = [&](double left, double right) {
            int ink = 0;
            for (int x = int(left); x < int(right); ++x)
                for (int y = int(plot.top()); y < int(plot.bottom()); ++y)
                    ink += qGray(picture.pixel(QPoint(x, y) + chart.pos())) < 128;
            return ink;
        };
        // Two pixels beside the plot are left out, so that its edge is not counted as figures.
        const double scaleSideInk =
            arabic ? inkBetween(plot.right() + 2, chart.width()) : inkBetween(0, plot.left() - 2);
        const double otherSideInk =
            arabic ? inkBetween(0, plot.left() - 2) : inkBetween(plot.right() + 2, chart.width());
        EXPECT_GT(scaleSideInk, 20) << (arabic ? "figures at the right" : "figures at the left");
        EXPECT_EQ(otherSideInk, 0);
        // What is drawn is where the chart says: the bar's colour in the youngest bar, under its total.
        const QRectF bar = chart.barRect(0).translated(chart.pos());
        // Sampled three pixels above the foot of the bar, away from the total's text; the next
        // sample is three pixels to the right of the bar at the same height.
        EXPECT_EQ(picture.pixelColor(QPoint(int(bar.center().x()), int(bar.bottom()) - 3)),
                  AgingBarChart::barColor());
        EXPECT_EQ(picture.pixelColor(QPoint(int(bar.right()) + 3, int(bar.bottom()) - 3)), QColor(Qt::white))
            << "nothing beside the bar";
    }
}

// The total of a bar too short to hold it stands above the bar, dark, where it can be read.
TEST(DebtAgingView, TheFigureOfAVeryShortBarStandsAboveIt) {
    TestDatabase db;
    const QDate asOf(2024, 6, 30);
    const int a = db.addTiers("ALPHA");
    // Against a scale that ends at 1500000, a bar for 10 is far less than a pixel high.
    db.addEntry(a, "CREDIT", 1000000, asOf.addDays(-5));
    db.addEntry(a, "CREDIT", 10, asOf.addDays(-400));
    Localizer localizer(Language::French);
    DebtAgingView view(db.dm());
    view.setLocalizer(localizer);
    view.resize(900, 600);
    view.show();
    view.showAt(asOf, nullptr);
    QCoreApplication::processEvents();
    const AgingBarChart& chart = *chartOf(view);
    const double zeroY = chart.plotArea().bottom();
    int seen = 0;
    for (int age = 0; age < chart.totals().size(); ++age) {
        const QString text = chart.totalText(age);
        if (text.isEmpty())
            continue;
        const QRectF box = chart.totalRect(age);
        // Searched for rather than compared, because the text may carry direction marks. The large
        // total cannot match, as it has two zeros before its comma.
        if (text.contains("10,00")) {
            ++seen;
            EXPECT_LT(box.bottom(), zeroY - 1) << "above the bar, not across the axis";
            // Half a pixel is allowed for rounding.
            EXPECT_LT(box.bottom(), chart.barRect(age).top() + 0.5) << "above the bar";
            EXPECT_EQ(chart.totalColor(age), QColor(Qt::black));
        } else {
            EXPECT_EQ(chart.totalColor(age), QColor(Qt::white)) << "inside its tall bar";
            EXPECT_TRUE(chart.barRect(age).contains(box)) << "inside its tall bar";
        }
    }
    // Without this count the test would also pass if the small total were not written at all.
    EXPECT_EQ(seen, 1);
}

// The scale runs from zero to a round figure a little above the highest total, in round steps.
TEST(DebtAgingView, TheScaleEndsOnARoundFigureAboveTheHighestTotal) {
    AgingBarChart chart;
    struct Case {
        QList<double> totals;
        double top;
        double step;
    };
    // The top lies above the highest total even when that is round itself: 1000000 gives 1500000
    // in steps of 500000. With all totals at zero the scale still runs to 1, so it keeps a height.
    // The same chart is used for all cases, so each setTotals must replace the former scale.
    const QList<Case> cases{{{32507.5, 42000, 0, 0, 0}, 50000, 10000},
                            {{1500.5, 0, 0, 0, 300}, 2000, 500},
                            {{0, 0, 0, 0, 0}, 1, 0.2},
                            {{1000000, 0, 0, 0, 10}, 1500000, 500000}};
    for (const Case& c : cases) {
        chart.setTotals(c.totals);
        EXPECT_DOUBLE_EQ(chart.scaleTop(), c.top) << c.totals.front();
        EXPECT_DOUBLE_EQ(chart.scaleStep(), c.step) << c.totals.front();
    }
}

} // namespace

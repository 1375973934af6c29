#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/localizer.h"
#include "reports/debt_aging_view.h"
#include "tests/support/test_database.h"

#include <QApplication>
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

} // namespace

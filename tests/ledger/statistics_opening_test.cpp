#include "ledger_fixture.h"
#include "platform/date_box.h"
#include "reports/Tform_solde.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

using StatisticsOpening = LedgerFixture;

// "Operations" > "Statistiques", as the user chooses it; `whileOpen` runs on the window shown.
void chooseStatistics(QMenu* operations, const std::function<void(Tform_solde&)>& whileOpen) {
    QAction* statistics = nullptr;
    for (QAction* a : operations->actions())
        if (a->text() == "Statistiques")
            statistics = a;
    ASSERT_NE(statistics, nullptr);
    bool seen = false;
    QObject scope; // the timer ends with the test, whether or not a window came
    QTimer::singleShot(0, &scope, [&] {
        auto* window = qobject_cast<Tform_solde*>(QApplication::activeModalWidget());
        seen = window != nullptr;
        if (window) {
            whileOpen(*window);
            window->close();
        }
    });
    statistics->trigger();
    EXPECT_TRUE(seen) << "no statistics window was shown modally";
}

TEST_F(StatisticsOpening, TheMenuOpensAFreshModalWindowEachTime) {
    openWindow();
    auto* operations = child<QMenu>("operationsMenu");
    chooseStatistics(operations, [](Tform_solde& w) {
        EXPECT_EQ(w.windowTitle(), "Statistiques");
        w.startBox()->setDate(QDate(2020, 1, 1));
    });
    chooseStatistics(operations,
                     [](Tform_solde& w) { EXPECT_EQ(w.startBox()->date(), QDate::currentDate()); });
    EXPECT_TRUE(dialogs.shown.empty()); // no "not available yet"
}

} // namespace

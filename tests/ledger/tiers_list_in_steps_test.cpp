#include "ledger/tiers_search.h"
#include "ledger_fixture.h"

#include <QTableView>

namespace {

using TiersListInSteps = LedgerFixture;

// More tiers than the window reads at once: the list shows its first rows, the first tiers selected,
// and reads the rest while the application is idle.
TEST_F(TiersListInSteps, TheWindowShowsTheFirstTiersAtOnceAndTheRestWhenIdle) {
    const int tiers = DataModule1::kFirstTiersRows * 3 + 7;
    {
        fb::Transaction batch(db.connection());
        for (int i = 0; i < tiers; ++i)
            db.connection().execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS) VALUES (?, 'CLIENT')",
                                    {QStringLiteral("TIERS %1").arg(i, 4, 10, QLatin1Char('0'))});
        batch.commit();
    }
    const int first = db.connection().query("SELECT MIN(NUM_CLIENT_AUTO) FROM TIERS").values.at(0)[0].toInt();
    openWindow();
    EXPECT_TRUE(tiersList().isLoading());
    EXPECT_LT(tiersList().loadedRowCount(), tiers);
    ASSERT_TRUE(window->selectedTiers());
    EXPECT_EQ(window->selectedTiers()->number, first);
    EXPECT_EQ(window->selectedTiers()->name, "TIERS 0000");

    while (tiersList().isLoading())
        QCoreApplication::processEvents();
    EXPECT_EQ(tiersList().loadedRowCount(), tiers);
    EXPECT_EQ(grid("tiersGrid")->view()->model()->rowCount(), tiers);
    EXPECT_EQ(window->selectedTiers()->number, first); // the selection stayed
    ASSERT_NE(window->everyTiers(), nullptr);          // the names are held for the search
    EXPECT_EQ(window->everyTiers()->values.size(), size_t(tiers));
}

// A key typed before the list is wholly read finds what the search statement finds, the tiers not
// yet read included.
TEST_F(TiersListInSteps, ASearchTypedWhileTheListIsReadFindsEveryTiers) {
    {
        fb::Transaction batch(db.connection());
        for (int i = 0; i < DataModule1::kFirstTiersRows * 2; ++i)
            db.connection().execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS) VALUES (?, 'CLIENT')",
                                    {QStringLiteral("TIERS %1").arg(i)});
        batch.commit();
    }
    db.addTiers("BENALI LE DERNIER");
    openWindow();
    ASSERT_TRUE(tiersList().isLoading());
    window->cxTextEdit1PropertiesChange("BENALI");
    EXPECT_FALSE(tiersList().isLoading());
    ASSERT_EQ(tiersList().rowCount(), 1);
    EXPECT_EQ(window->selectedTiers()->name, "BENALI LE DERNIER");
    ASSERT_NE(window->everyTiers(), nullptr);
    window->cxTextEdit1PropertiesChange("");
    EXPECT_EQ(tiersList().rowCount(), DataModule1::kFirstTiersRows * 2 + 1);
}

} // namespace

// A tiers renamed on another workstation while the cashier types: the names are read anew in steps,
// and a key typed meanwhile finds the tiers by its new name as soon as the reading ends, the tiers
// found first selected as a key selects it; in local-file mode and through the tests' own server as
// the ledger's own user with its role.
#include "data/tiers_cache.h"
#include "ledger_fixture.h"
#include "tests/support/workstation_user.h"

namespace {

// Enough tiers that reading them all takes several steps.
constexpr int kManyTiers = 20000;

void addManyTiers(TestDatabase& db) {
    db.load(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < %1) DO BEGIN "
                           "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) "
                           "VALUES ('CLIENT ' || LPAD(:I, 5, '0'), 'CLIENT', 0); I = I + 1; END END")
                .arg(kManyTiers));
}

// Runs the event loop one pass at a time, so that a reading of several steps is seen under way.
bool passUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents();
    return condition();
}

class TiersReadAnew : public LedgerFixture {
protected:
    fb::Connection other; // the other workstation
    int ali = 0;

    void SetUp() override {
        addManyTiers(db);
        ali = db.addTiers(QStringLiteral("ALI"));
    }

    void typeWhileTheNamesAreReadAnew() {
        openWindow();
        ASSERT_TRUE(passUntil([&] { return !tiersList().isLoading() && window->everyTiers(); }));
        auto* cache = window->findChild<TiersCache*>();
        ASSERT_NE(cache, nullptr);
        auto* search = child<QLineEdit>("cxTextEdit1");

        other.execute("UPDATE TIERS SET NOM_PRENOM = 'OMAR ZITOUNI' WHERE NUM_CLIENT_AUTO = ?", {ali});
        ASSERT_TRUE(passUntil([&] { return cache->isReloading(); }));
        // The key is answered at once from the names held before the change: nothing yet.
        search->setText(QStringLiteral("ZITOUN"));
        EXPECT_EQ(tiersList().rowCount(), 0);
        ASSERT_TRUE(cache->isReloading()) << "the reading ended before the key: too few tiers";

        ASSERT_TRUE(passUntil([&] { return !cache->isReloading(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(listedNames(), QStringList{"OMAR ZITOUNI"});
        ASSERT_TRUE(window->selectedTiers().has_value());
        EXPECT_EQ(window->selectedTiers()->number, ali);
        EXPECT_EQ(window->selectedTiers()->name, "OMAR ZITOUNI");

        // Renamed again with no key typed meanwhile: the list shown follows, the tiers still selected.
        other.execute("UPDATE TIERS SET NOM_PRENOM = 'OMAR ZITOUNI FILS' WHERE NUM_CLIENT_AUTO = ?", {ali});
        EXPECT_TRUE(passUntil([&] { return listedNames() == QStringList{"OMAR ZITOUNI FILS"}; }));
        ASSERT_TRUE(window->selectedTiers().has_value());
        EXPECT_EQ(window->selectedTiers()->name, "OMAR ZITOUNI FILS");
        EXPECT_TRUE(dialogs.texts("error").isEmpty());
    }
};

TEST_F(TiersReadAnew, AKeyTypedMeanwhileFindsTheRenamedTiers) {
    fb::ConnectionSettings s;
    s.database = db.databaseFile();
    other.open(s);
    typeWhileTheNamesAreReadAnew();
}

TEST_F(TiersReadAnew, AKeyTypedMeanwhileFindsTheRenamedTiersThroughTheServer) {
    if (!testServer())
        GTEST_SKIP() << "no Firebird server started by the test command";
    db.connection().close(); // the server opens the file
    const std::unique_ptr<WorkstationUser> server = WorkstationUser::forFile(db.databaseFile());
    db.dm().openDatabase(server->settings());
    other.open(server->settings());
    typeWhileTheNamesAreReadAnew();
    window.reset(); // before its connection closes
    other.close();
    db.connection().close();
}

} // namespace

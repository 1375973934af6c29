#include "ledger/TMenu_principale.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The names searched at each keystroke are held in memory; a change made on another workstation must
// reach the search as soon as that workstation commits it.
TEST(SearchFreshness, ChangesOfAnotherWorkstationReachTheNextKeystrokes) {
    TestDatabase db;
    DialogAnswerer dialogs;
    const int ali = db.addTiers("ALI");
    TMenu_principale window(db.dm());
    window.setCurrentUser("ADMIN");
    window.openDatasets();
    auto* search = window.findChild<QLineEdit*>("cxTextEdit1");
    ASSERT_NE(search, nullptr);
    auto listedFor = [&](const QString& text) {
        search->clear();
        search->setText(text);
        return db.dm().TIERS_SEL().rowCount();
    };

    fb::Connection other;
    other.open({db.databaseFile()});
    other.execute(
        "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) VALUES ('ZORRO', 'CLIENT', 0)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedFor("ZOR") == 1; }, 3000));
    // The reports take the same tiers in memory.
    ASSERT_NE(window.everyTiers(), nullptr);
    EXPECT_EQ(window.everyTiers()->values.size(), 2u);

    other.execute("UPDATE TIERS SET NOM_PRENOM = 'ALIBABA' WHERE NUM_CLIENT_AUTO = ?", {ali});
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedFor("BABA") == 1; }, 3000));
    EXPECT_EQ(db.dm().TIERS_SEL().field("NOM_PRENOM").toString(), "ALIBABA");

    // A change of this workstation reaches the very next keystroke, before its event comes back.
    db.connection().execute(
        "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) VALUES ('YASMINE', 'CLIENT', 0)");
    window.tiersChanged();
    EXPECT_EQ(listedFor("YASM"), 1);
    EXPECT_EQ(window.everyTiers(), nullptr); // the reports read the tiers themselves meanwhile
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.everyTiers() != nullptr; }, 3000));
    EXPECT_EQ(window.everyTiers()->values.size(), 3u);

    other.execute("DELETE FROM TIERS WHERE NOM_PRENOM = 'ZORRO'");
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedFor("ZOR") == 0; }, 3000));
    EXPECT_EQ(listedFor(""), 2);
    EXPECT_TRUE(dialogs.texts("error").isEmpty());
}

// Whatever key is released in the family box, the list shows the family as it stands now.
TEST(SearchFreshness, AKeyInTheFamilyBoxShowsTheFamilyAsItStandsNow) {
    TestDatabase db;
    DialogAnswerer dialogs;
    const int shop = db.addFamily("F1", "BOUTIQUE");
    db.addTiers("ALI", "CLIENT", shop);
    TMenu_principale window(db.dm());
    window.setCurrentUser("ADMIN");
    window.openDatasets();
    auto* family = window.findChild<QComboBox*>("cxLookupComboBox5");
    ASSERT_NE(family, nullptr);
    family->setCurrentIndex(family->findData(shop));
    ASSERT_EQ(db.dm().TIERS_SEL().rowCount(), 1);

    fb::Connection other;
    other.open({db.databaseFile()});
    other.execute(
        "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) VALUES ('OMAR', 'CLIENT', ?)", {shop});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.everyTiers() && window.everyTiers()->values.size() == 2; }, 3000));
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Shift);
    EXPECT_EQ(db.dm().TIERS_SEL().rowCount(), 2);
    EXPECT_TRUE(dialogs.texts("error").isEmpty());
}

} // namespace

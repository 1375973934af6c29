/*
 * Drives the tiers search through the window and compares the names it lists with tiers inserted
 * by each test. The first three tests type in the search box, choose in the family box or ask for
 * a re-read, then check the outcome through listedNames() and often selectedTiers(). Both boxes
 * and TIERS_SEL act on one list, so an action on one can undo or keep the filter set by another.
 * The last test needs no window: it inspects the statements tiers_search builds and applies one to
 * the dataset.
 */
#include "ledger/tiers_search.h"
#include "ledger_fixture.h"

#include <QComboBox>
#include <QTest>

namespace {

using Search = LedgerFixture;

TEST_F(Search, NameSearchAsATableOfCases) {
    for (const char* name :
         {"BENALI AHMED", "AHMED KARIM", "SAID BEN AHMED", "O'NEIL", "ahmed minuscule", "A_B", "AXB"})
        db.addTiers(QString::fromUtf8(name));
    db.addTiers(QString::fromUtf8("محمد علي"));
    // Expected names stand in insertion order, which is key order. A typed % or _ works as a
    // wildcard: "BEN%AHMED" finds "SAID BEN AHMED" but not "AHMED KARIM", where no BEN comes
    // first. Matching respects case, so "AHMED" leaves out "ahmed minuscule".
    struct Case {
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"AHMED", {"BENALI AHMED", "AHMED KARIM", "SAID BEN AHMED"}},
        {"ahmed", {"BENALI AHMED", "AHMED KARIM", "SAID BEN AHMED"}}, // the box types upper case
        {"O'N", {"O'NEIL"}},
        {"%",
         {"BENALI AHMED", "AHMED KARIM", "SAID BEN AHMED", "O'NEIL", "ahmed minuscule", "A_B", "AXB",
          QString::fromUtf8("محمد علي")}},
        {"A_B", {"A_B", "AXB"}},
        {"BEN%AHMED", {"BENALI AHMED", "SAID BEN AHMED"}},
        {"علي", {QString::fromUtf8("محمد علي")}},
        {"ZZZ", {}},
        {"",
         {"BENALI AHMED", "AHMED KARIM", "SAID BEN AHMED", "O'NEIL", "ahmed minuscule", "A_B", "AXB",
          QString::fromUtf8("محمد علي")}},
    };
    openWindow();
    auto* box = child<QLineEdit>("cxTextEdit1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->clear();
        box->setFocus();
        // Each character travels as the text of its own key event, so Arabic letters, quotes and
        // wildcards are typed alike. For the empty case nothing is sent and clear() alone must
        // bring back the whole list.
        for (QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // toUpper() leaves Arabic letters as they are, so one check serves both alphabets.
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed).toUpper());
        EXPECT_EQ(listedNames(), c.expected);
        // A search with results selects its first row; "ZZZ" lists nothing, so there is no
        // selection to dereference.
        if (!c.expected.isEmpty())
            EXPECT_EQ(window->selectedTiers()->name, c.expected.front());
    }
}

TEST_F(Search, FamilyAndSearchEmptyEachOther) {
    const int shop = db.addFamily("F1", "BOUTIQUE");
    const int market = db.addFamily("F2", "MARCHE");
    db.addTiers("ALI BOUTIQUE", "CLIENT", shop);
    db.addTiers("ALI MARCHE", "CLIENT", market);
    db.addTiers("OMAR MARCHE", "CLIENT", market);
    openWindow();
    auto* family = child<QComboBox>("cxLookupComboBox5");
    auto* search = child<QLineEdit>("cxTextEdit1");
    ASSERT_EQ(family->count(), 3); // an empty item, then the families

    // Items are found by the family key they carry as data, so the test does not depend on their
    // order in the box.
    family->setCurrentIndex(family->findData(market));
    EXPECT_EQ(listedNames(), (QStringList{"ALI MARCHE", "OMAR MARCHE"}));
    EXPECT_EQ(db.dm().FAMILLE_TIERS().field("CLE_FAMILLE_TIERS").toInt(), market);
    EXPECT_EQ(child<QLabel>("familyLine")->text(), "MARCHE");

    // Typing empties the family box and searches all families.
    QTest::keyClicks(search, "ali");
    EXPECT_EQ(family->currentIndex(), 0);
    // "ALI BOUTIQUE" belongs to the other family, so its presence shows that the family filter is
    // gone.
    EXPECT_EQ(listedNames(), (QStringList{"ALI BOUTIQUE", "ALI MARCHE"}));

    // Choosing a family empties the search box and lists that family only.
    family->setCurrentIndex(family->findData(shop));
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(listedNames(), (QStringList{"ALI BOUTIQUE"}));

    // Emptying the family box with the keyboard lists all tiers again.
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Delete);
    EXPECT_EQ(family->currentIndex(), 0);
    EXPECT_EQ(listedNames().size(), 3);

    // Emptying the search box lists all tiers again.
    QTest::keyClicks(search, "OMAR");
    EXPECT_EQ(listedNames(), (QStringList{"OMAR MARCHE"}));
    search->clear();
    EXPECT_EQ(listedNames().size(), 3);
}

TEST_F(Search, ReReadAfterAChangeKeepsTheFilterInForce) {
    db.addTiers("ALI");
    db.addTiers("OMAR");
    openWindow();
    QTest::keyClicks(child<QLineEdit>("cxTextEdit1"), "AL");
    const int added = db.addTiers("ALIA");
    // KARIM does not contain "AL": it would appear below if a re-read dropped the filter.
    db.addTiers("KARIM");
    window->rereadTiers(added);
    EXPECT_EQ(listedNames(), (QStringList{"ALI", "ALIA"}));
    EXPECT_EQ(window->selectedTiers()->number, added);
    // Another window's plain re-read of the shared list runs the same statement.
    db.dm().TIERS_SEL().refresh();
    EXPECT_EQ(listedNames(), (QStringList{"ALI", "ALIA"}));
}

TEST_F(Search, StatementsBindTheTextAndKeepTheKeyOrder) {
    const auto byName = tiers_search::byName("O'NEIL");
    EXPECT_EQ(byName.filter, tiers_search::Filter::Name);
    // The apostrophe reaches the engine only as a bound value, so it needs no escaping in the SQL.
    EXPECT_FALSE(byName.sql.contains("O'NEIL"));
    EXPECT_EQ(byName.params, (QVariantList{"%O'NEIL%"}));
    EXPECT_TRUE(byName.sql.endsWith("ORDER BY T.NUM_CLIENT_AUTO"));
    // An empty text means no filter at all, not a name search with the pattern "%%".
    EXPECT_EQ(tiers_search::byName("").filter, tiers_search::Filter::None);
    EXPECT_EQ(tiers_search::byFamily(4).params, (QVariantList{4}));
    // A text as long as a name still searches (the pattern adds two characters).
    db.addTiers(QString(60, 'A'));
    tiers_search::apply(db.dm().TIERS_SEL(), tiers_search::byName(QString(60, 'A')));
    // One row back shows that the 62-character pattern was accepted and matched.
    EXPECT_EQ(db.dm().TIERS_SEL().rowCount(), 1);
}

} // namespace

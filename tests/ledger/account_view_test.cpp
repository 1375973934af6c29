/*
 * Checks what the ledger window shows for the selected tiers: balance, entry lists with their
 * footers, due date and library labels, and the cash totals over all tiers. Most tests write rows
 * straight into the database, open the window, then read its texts and grids back. The order
 * matters, because entries added after the window opened count only once rereadEntries has run.
 * The cash totals are read from the database directly in one test and through hover events on the
 * button in another.
 */
#include "ledger/account_view.h"
#include "ledger/totals.h"
#include "ledger_fixture.h"

#include <QLabel>
#include <QTableView>

namespace {

using Account = LedgerFixture;

// Amounts go in as numbers and the expected results are written out as texts, so the test doesn't
// repeat the window's arithmetic. The balance is credits minus payments: 100 + 50 - 30 gives
// "120.00", and a lone payment of 40 gives "-40.00".
struct BalanceCase {
    const char* name;
    std::vector<double> credits;
    std::vector<double> payments;
    const char* type;
    const char* balance;
    QString creditCount;
    const char* creditSum;
    QString paymentCount;
    const char* paymentSum;
};

// All the tiers and their entries exist before the window opens, and one window then moves from
// tiers to tiers. Figures left over from the previous selection, or summed over everybody's
// entries, would fail the next case.
TEST_F(Account, BalanceAndFootersComeFromTheEntriesOfTheSelectedTiers) {
    const BalanceCase cases[] = {
        {"credits and a payment", {100, 50}, {30}, "CLIENT", "120.00", "2", "150.00", "1", "30.00"},
        {"payments only", {}, {40}, "CLIENT", "-40.00", "0", "0.00", "1", "40.00"},
        {"a supplier", {500}, {200}, "FOURNISSEUR", "300.00", "1", "500.00", "1", "200.00"},
        {"no entry", {}, {}, "CLIENT", "0.00", "0", "0.00", "0", "0.00"},
    };
    std::vector<int> keys;
    for (const auto& c : cases) {
        const int tiers = db.addTiers(QString::fromLatin1(c.name).toUpper(), QString::fromLatin1(c.type));
        for (double a : c.credits)
            db.addEntry(tiers, "CREDIT", a, day(1), c.type);
        for (double a : c.payments)
            db.addEntry(tiers, "VERSEMENT", a, day(2), c.type);
        keys.push_back(tiers);
    }
    openWindow();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // A false result is tolerated for the first tiers only; the check of selectedTiers below
        // still proves that the right one is selected.
        ASSERT_TRUE(window->makeTiersCurrent(keys[i]) || i == 0);
        EXPECT_EQ(window->balanceText(), money(c.balance));
        EXPECT_EQ(window->findChild<QLabel*>("soldeActuel")->text(), money(c.balance));
        // In both grids, footer column 1 holds the number of entries and column 2 their sum.
        EXPECT_EQ(grid("creditGrid")->footerText(1), c.creditCount);
        EXPECT_EQ(grid("creditGrid")->footerText(2), money(c.creditSum));
        EXPECT_EQ(grid("paymentGrid")->footerText(1), c.paymentCount);
        EXPECT_EQ(grid("paymentGrid")->footerText(2), money(c.paymentSum));
        EXPECT_EQ(window->selectedTiers()->number, keys[i]);
        EXPECT_EQ(text("typeTiers"), QString::fromLatin1(c.type));
        EXPECT_EQ(grid("creditGrid")->isEmptyTextShown(), c.credits.empty());
    }
}

TEST_F(Account, DueDateBoxIsEmptyForANullOrZeroDate) {
    const int none = db.addTiers("SANS DATE");
    const int zero = db.addTiers("DATE ZERO");
    const int dated = db.addTiers("AVEC DATE");
    // 30 December 1899 is day zero of the OLE date count: a stored date that stands for no date,
    // and it must look the same as null.
    db.connection().execute("UPDATE TIERS SET DATE_LIMITE_REGLEMENT = ? WHERE NUM_CLIENT_AUTO = ?",
                            {QDate(1899, 12, 30), zero});
    db.connection().execute("UPDATE TIERS SET DATE_LIMITE_REGLEMENT = ? WHERE NUM_CLIENT_AUTO = ?",
                            {QDate(2024, 5, 7), dated});
    openWindow();
    // The dated tiers comes first so that the box holds a text to clear; a box that was never
    // refreshed would otherwise pass as empty.
    window->makeTiersCurrent(dated);
    EXPECT_EQ(text("dateLimite"), "07/05/2024");
    window->makeTiersCurrent(none);
    EXPECT_EQ(text("dateLimite"), "");
    window->makeTiersCurrent(zero);
    EXPECT_EQ(text("dateLimite"), "");
}

TEST_F(Account, ListsShowNewestDateFirstThenHighestNumber) {
    const int tiers = db.addTiers("ALI");
    // The first two entries share a date, so only their numbers can order them: b was added after
    // a and must stand above it.
    const int a = db.addEntry(tiers, "CREDIT", 10, day(5));
    const int b = db.addEntry(tiers, "CREDIT", 20, day(5));
    const int later = db.addEntry(tiers, "CREDIT", 30, day(9));
    const int older = db.addEntry(tiers, "CREDIT", 40, day(1));
    openWindow();
    // The order is read from the model the view displays, since that is what the user sees.
    QAbstractItemModel* shown = grid("creditGrid")->view()->model();
    QList<int> order;
    for (int r = 0; r < shown->rowCount(); ++r)
        order << shown->index(r, 0).data(Qt::EditRole).toInt();
    EXPECT_EQ(order, (QList<int>{later, b, a, older}));
}

TEST_F(Account, ListsCarryTheLibraryLabelsOfTheirKind) {
    // Both libraries use key 7, so a list joined to the wrong one would show the other's label
    // instead of none.
    db.connection().execute("INSERT INTO BIB_OBSERVATION_CREDIT VALUES (7, 'LIVRAISON', 'DETAIL C')");
    db.connection().execute("INSERT INTO BIB_OBSERVATION_VERSEMENT VALUES (7, 'CHEQUE', 'DETAIL V')");
    const int tiers = db.addTiers("ALI");
    const int credit = db.addEntry(tiers, "CREDIT", 10, day(5));
    const int payment = db.addEntry(tiers, "VERSEMENT", 5, day(5));
    db.connection().execute("UPDATE CREDIT SET CLE_OBSERVATION_CREDIT = 7 WHERE NUM_CREDIT_AUTO = ?",
                            {credit});
    // A payment is a row of the CREDIT table too, with its own key column for the payment library.
    db.connection().execute("UPDATE CREDIT SET CLE_OBSERVATION_VERSEMENT = 7 WHERE NUM_CREDIT_AUTO = ?",
                            {payment});
    openWindow();
    EXPECT_EQ(window->creditList().field("OBSERVATION1_CREDIT").toString(), "LIVRAISON");
    EXPECT_EQ(window->creditList().field("OBSERVATION2_CREDIT").toString(), "DETAIL C");
    EXPECT_EQ(window->paymentList().field("OBSERVATION1_VERSEMENT").toString(), "CHEQUE");
    EXPECT_EQ(window->paymentList().field("OBSERVATION2_VERSEMENT").toString(), "DETAIL V");
    EXPECT_EQ(window->creditList().columns().size(), 18);
}

// Without a number, the reread leaves the newly added entry current; with one, it goes to that
// entry. The balance moves from 100 to 150 at the first reread, not at the insert.
TEST_F(Account, RereadMakesTheLastRowOrTheGivenEntryCurrentAndRecomputes) {
    const int tiers = db.addTiers("ALI");
    const int first = db.addEntry(tiers, "CREDIT", 100, day(1));
    openWindow();
    const int second = db.addEntry(tiers, "CREDIT", 50, day(2));
    EXPECT_EQ(window->balanceText(), money("100.00")); // nothing re-read on its own
    window->rereadEntries("CREDIT");
    EXPECT_EQ(window->balanceText(), money("150.00"));
    EXPECT_EQ(window->creditList().field("NUM_CREDIT_AUTO").toInt(), second);
    window->rereadEntries("CREDIT", first);
    EXPECT_EQ(window->creditList().field("NUM_CREDIT_AUTO").toInt(), first);
}

TEST_F(Account, ClickingTheSelectedRowRecomputesFromTheListsAsLoaded) {
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100, day(1));
    openWindow();
    db.addEntry(tiers, "VERSEMENT", 30, day(2));
    window->rereadEntries("VERSEMENT");
    const QRect cell = grid("tiersGrid")->view()->visualRect(grid("tiersGrid")->view()->model()->index(0, 1));
    window->show();
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // view. The balance is then 100 - 30 = 70.
    QTest::mouseClick(grid("tiersGrid")->view()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(window->balanceText(), money("70.00"));
    EXPECT_EQ(window->selectedTiers()->name, "ALI");
}

TEST_F(Account, EmptyTiersListMeansNoSelectionEmptyListsAndZero) {
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100, day(1));
    openWindow();
    // No name matches this search, so the list empties while ALI and the credit of 100 are still
    // in the database. The lists and the balance must follow the selection, not the stored rows.
    window->findChild<QLineEdit*>("cxTextEdit1")->setText("ZZZ");
    EXPECT_FALSE(window->selectedTiers().has_value());
    EXPECT_EQ(window->creditList().rowCount(), 0);
    EXPECT_EQ(window->balanceText(), money("0.00"));
    EXPECT_EQ(text("dateLimite"), "");
    EXPECT_TRUE(grid("tiersGrid")->isEmptyTextShown());
    EXPECT_EQ(grid("tiersGrid")->footerText(0), "0");
}

TEST_F(Account, CashTotalsGroupByTheEntrysOwnTiersType) {
    // With no entries at all the total must read as 0, although an SQL sum over no rows is null.
    EXPECT_EQ(readCashTotals(db.dm()).clients, 0.0);
    const int client = db.addTiers("CLIENT A");
    const int supplier = db.addTiers("FOURNISSEUR B", "FOURNISSEUR");
    db.addEntry(client, "CREDIT", 600, day(1));
    db.addEntry(client, "VERSEMENT", 100, day(2));
    db.addEntry(supplier, "CREDIT", 200, day(1), "FOURNISSEUR");
    // The tiers became a supplier after its entries: they stay in the client total.
    db.connection().execute("UPDATE TIERS SET TYPE_TIERS = 'FOURNISSEUR' WHERE NUM_CLIENT_AUTO = ?",
                            {client});
    const CashTotals totals = readCashTotals(db.dm());
    EXPECT_DOUBLE_EQ(totals.clients, 500);
    EXPECT_DOUBLE_EQ(totals.suppliers, 200);
    // difference() is expected to be the two totals added, 500 + 200, and not 300.
    EXPECT_DOUBLE_EQ(totals.difference(), 700);
}

TEST_F(Account, HoveringCaisseShowsTheTotalsAndLeavingShowsZero) {
    const int client = db.addTiers("CLIENT A");
    db.addEntry(client, "CREDIT", 500, day(1));
    openWindow();
    auto* cash = child<QWidget>("cxButton9");
    EXPECT_EQ(text("difference"), ""); // empty until the first hover
    // Events sent directly are handled before sendEvent returns, so the labels can be read at once
    // and no real pointer is needed.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(cash, &enter);
    EXPECT_EQ(text("soldeClients"), money("500.00"));
    EXPECT_EQ(text("soldeFournisseurs"), money("0.00"));
    EXPECT_EQ(text("difference"), money("500.00"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(cash, &leave);
    // Leaving writes a formatted zero; the labels don't go back to the empty text they had before
    // the first hover.
    EXPECT_EQ(text("soldeClients"), money("0.00"));
    EXPECT_EQ(text("difference"), money("0.00"));
}

} // namespace

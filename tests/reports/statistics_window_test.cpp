/*
 * Checks the statistics from the lists held by sl::Lists up to the Tform_solde window with its
 * tabs, grids, messages and prints. The list tests call filter() for a period and then
 * readEntryLists(), which takes no dates and so depends on the filter() before it. The window
 * tests act as a user does: set the two date boxes, click "Filtrage", then show a tab, because the
 * credit, payment and debt age lists are read when their tab is shown. Book supplies the cases
 * several tests share, and StatisticsWindow a window already shown, with its dialogs recorded.
 */
#include "data/report_templates.h"
#include "platform/data_grid.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"
#include "platform/report/report.h"
#include "reports/Tform_solde.h"
#include "reports/debt_aging_view.h"
#include "reports/statistics_lists.h"
#include "reports/statistics_print.h"
#include "reports/statistics_queries.h"
#include "reports/statistics_tabs.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tests/tiers/window_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace window_support;
namespace sl = statistics_lists;
namespace sq = statistics_queries;

namespace {

// Taken from the clock because the window opens on the current day; the other dates are mostly
// counted from it.
const QDate kToday = QDate::currentDate();

// The templates the application ships, installed in the test's working folder.
QString shippedTemplates(TestDatabase& db) {
    // Installed before the path is returned, so the templates are in place when a window is
    // pointed at the folder. The name "etat" is appended as it is, with no separator added here.
    report_templates::install(db.workingFolder());
    return db.workingFolder() + "etat";
}

// A null QVariant leaves the tiers without a due date. The row is found by key, so the tiers has
// to exist already.
void setDueDate(TestDatabase& db, int tiers, const QVariant& date, const QString& choice = "1") {
    db.connection().execute(
        "UPDATE TIERS SET DATE_LIMITE_REGLEMENT = ?, CHOIX_DATE_LIMITE = ? WHERE NUM_CLIENT_AUTO = ?",
        {date, choice, tiers});
}

QList<int> keys(const Dataset& list) {
    QList<int> out;
    for (int r = 0; r < list.rowCount(); ++r)
        out << list.value(r, "NUM_CLIENT_AUTO").toInt();
    return out;
}

// One small book of every case the lists tell apart; the period of interest is the last ten days.
struct Book {
    TestDatabase db;
    int even, owing, dueToday, dueYesterday, supplierOverdue, noDue, becameSupplier, supplier, idle;
    // Both ends of a period count, so the one from this day to today covers eleven calendar days.
    QDate from = kToday.addDays(-10);

    Book() {
        even = db.addTiers("EVEN");             // credits and payments cancel out
        owing = db.addTiers("OWING");           // owes, no due date
        dueToday = db.addTiers("DUE TODAY");    // owes, due today: not late
        dueYesterday = db.addTiers("DUE YDAY"); // owes, due yesterday, switch off: late
        supplierOverdue = db.addTiers("SUP LATE", "FOURNISSEUR");
        noDue = db.addTiers("NO DUE"); // owes, switch on but no date: never late
        becameSupplier = db.addTiers("WAS CLIENT");
        supplier = db.addTiers("SUPPLIER", "FOURNISSEUR");
        idle = db.addTiers("IDLE"); // no entry in the period
        // In floating point 0.1 + 0.2 - 0.3 is slightly off zero, so EVEN also checks that such a
        // remainder counts as no balance. Its credits and its payment lie at opposite ends of the
        // period, which gives it a balance again when either day is taken alone.
        db.addEntry(even, "CREDIT", 0.1, from);
        db.addEntry(even, "CREDIT", 0.2, from);
        db.addEntry(even, "VERSEMENT", 0.3, kToday);
        // These five credits all fall on yesterday, so a period made of just the first or just the
        // last day leaves them out.
        for (int t : {owing, dueToday, dueYesterday, noDue, becameSupplier})
            db.addEntry(t, "CREDIT", 100, kToday.addDays(-1));
        db.addEntry(supplierOverdue, "CREDIT", 40, kToday, "FOURNISSEUR");
        db.addEntry(supplier, "CREDIT", 70, from, "FOURNISSEUR");
        db.addEntry(supplier, "VERSEMENT", 20, from, "FOURNISSEUR");
        // One day before the period: IDLE has no balance in it but still belongs to the list of
        // every tiers.
        db.addEntry(idle, "CREDIT", 5, from.addDays(-1));
        setDueDate(db, dueToday, kToday);
        setDueDate(db, dueYesterday, kToday.addDays(-1), "0");
        setDueDate(db, supplierOverdue, kToday.addDays(-1));
        setDueDate(db, noDue, QVariant(), "1");
        // The type changes after the credit was recorded, and the entry keeps the type it was
        // recorded with. This tiers is therefore expected among the clients with credit and not
        // among the suppliers.
        db.connection().execute("UPDATE TIERS SET TYPE_TIERS = 'FOURNISSEUR' WHERE NUM_CLIENT_AUTO = ?",
                                {becameSupplier});
    }
};

TEST(StatisticsLists, EdgeCasesOfTheSixLists) {
    Book b;
    sl::Lists lists(b.db.connection());
    struct Case {
        const char* what;
        QDate d1, d2;
        QList<int> tous, clients, late, suppliers;
        int credits, payments;
    };
    // In the order the tiers were added, which is the order the lists are expected to come back
    // in.
    const QList<int> everyone{b.even,  b.owing,          b.dueToday, b.dueYesterday, b.supplierOverdue,
                              b.noDue, b.becameSupplier, b.supplier, b.idle};
    // In the period of interest the credits are EVEN's 2, the 5 of 100 and one for each supplier,
    // 9 in all; the payments are EVEN's and SUPPLIER's. On the first day alone EVEN owes 0.30 and
    // SUPPLIER 70 - 20 = 50, from 3 credits and 1 payment. On today alone EVEN has just its
    // payment, and a balance of -0.30 is not zero, so it is listed.
    const Case cases[] = {
        {"no entry in the period empties all six",
         kToday.addDays(-40),
         kToday.addDays(-30),
         {},
         {},
         {},
         {},
         0,
         0},
        {"the period of interest",
         b.from,
         kToday,
         everyone,
         {b.owing, b.dueToday, b.dueYesterday, b.noDue, b.becameSupplier}, // EVEN at zero is absent
         {b.dueYesterday, b.supplierOverdue},                              // due today is not late
         {b.supplierOverdue, b.supplier},
         9,
         2},
        {"one day: only that day's entries", b.from, b.from, everyone, {b.even}, {}, {b.supplier}, 3, 1},
        {"a day with one entry of a supplier lists every tiers",
         kToday,
         kToday,
         everyone,
         {b.even},
         {b.supplierOverdue},
         {b.supplierOverdue},
         1,
         1},
    };
    // One Lists object serves all the cases, so each filter() must also replace the rows left by
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The null pointer hands over no tiers rows, so they are read from the database.
        lists.filter(c.d1, c.d2, kToday, nullptr);
        EXPECT_EQ(keys(lists.list(sl::kTousClient)), c.tous);
        EXPECT_EQ(keys(lists.list(sl::kClientCredit)), c.clients);
        EXPECT_EQ(keys(lists.list(sl::kClientDelai)), c.late);
        EXPECT_EQ(keys(lists.list(sl::kFournisseurCredit)), c.suppliers);
        // The credit and payment lists are left to this call, which reads them for the period last
        // given to filter().
        lists.readEntryLists();
        EXPECT_EQ(lists.list(sl::kListeCredit).rowCount(), c.credits);
        EXPECT_EQ(lists.list(sl::kListeVersement).rowCount(), c.payments);
    }
}

TEST(StatisticsLists, TiersHeldInMemoryGiveTheSameLists) {
    Book b;
    sl::Lists fromDatabase(b.db.connection()), fromMemory(b.db.connection());
    // Read after Book has made its last update, so that these rows and the database agree. A tiers
    // changed in between would make the two Lists differ.
    const fb::Rows everyTiers = b.db.connection().query(DataModule1::tiersSelectSql());
    fromDatabase.filter(b.from, kToday, kToday, nullptr);
    fromMemory.filter(b.from, kToday, kToday, &everyTiers);
    fromDatabase.readEntryLists();
    fromMemory.readEntryLists();
    // On the columns read from the database: tous_client held in memory has the tiers list's others.
    for (Dataset* list : fromDatabase.all()) {
        const Dataset& other = fromMemory.list(list->name());
        // Stops on different counts, because the loops below use the same row numbers in both
        // lists.
        ASSERT_EQ(list->rowCount(), other.rowCount()) << list->name().toStdString();
        for (int r = 0; r < list->rowCount(); ++r)
            for (const QString& column : list->columns())
                EXPECT_EQ(list->value(r, column), other.value(r, column))
                    << list->name().toStdString() << " " << r << " " << column.toStdString();
    }
}

// The rows of a list as text, in an order of their own: two reads of the same statement compare equal.
QStringList rowTexts(const fb::Rows& rows, const QStringList& columns) {
    QStringList out;
    for (const auto& row : rows.values) {
        QStringList cells;
        // Cells are picked by name, so results with more columns or another column order can be
        // compared on the ones asked for.
        for (const QString& column : columns)
            cells << row[rows.columnIndex(column)].toString();
        out << cells.join('|');
    }
    // Sorted but not reduced to a set: a row that occurs twice on one side must occur twice on the
    // other.
    out.sort();
    return out;
}

TEST(StatisticsLists, EntryListsHoldTheirTiersNamesOnceInTousClient) {
    Book b;
    const fb::Rows everyTiers = b.db.connection().query(DataModule1::tiersSelectSql());
    sl::Lists lists(b.db.connection());
    lists.filter(b.from, kToday, kToday, &everyTiers);
    // Renamed after tous_client was read: its entries show the name as they read it.
    b.db.connection().execute("UPDATE TIERS SET NOM_PRENOM = 'RENAMED' WHERE NUM_CLIENT_AUTO = ?", {b.even});
    // Reading after the rename gives EVEN's entries the new name while tous_client keeps the old
    // one, so here the two strings cannot be shared.
    lists.readEntryLists();
    const fb::Rows& tous = lists.list(sl::kTousClient).rows();
    const int tousName = tous.columnIndex("NOM_PRENOM");
    // Returns a copy of the row, or an empty one when the key is absent. Copying does not disturb
    // the check below: Qt strings are implicitly shared, so a copied name still points to the same
    // buffer.
    auto tousRowOf = [&](int key) {
        for (const auto& row : tous.values)
            if (row[0].toInt() == key)
                return row;
        return QVector<QVariant>();
    };
    int shared = 0;
    for (const QString& name : {sl::kListeCredit, sl::kListeVersement}) {
        const fb::Rows& entries = lists.list(name).rows();
        const int key = entries.columnIndex("NUM_CLIENT_AUTO");
        const int entryName = entries.columnIndex("NOM_PRENOM");
        for (const auto& row : entries.values) {
            const QString held = tousRowOf(row[key].toInt())[tousName].toString();
            const QString shown = row[entryName].toString();
            if (row[key].toInt() == b.even) {
                EXPECT_EQ(shown, "RENAMED");
                EXPECT_FALSE(shown.isSharedWith(held));
            } else {
                EXPECT_EQ(shown, held);
                // Equal text is not enough here. isSharedWith() holds when both strings use the
                // same buffer, which shows that the entry borrows the name from tous_client
                // instead of keeping its own.
                EXPECT_TRUE(shown.isSharedWith(held)) << shown.toStdString();
                ++shared;
            }
        }
    }
    EXPECT_EQ(shared, 8); // the period's 11 entries but EVEN's 3
}

TEST(StatisticsLists, ThePrintOfEveryTiersGetsTheSameValuesFromTheTiersHeldInMemory) {
    Book b;
    const fb::Rows everyTiers = b.db.connection().query(DataModule1::tiersSelectSql());
    sl::Lists fromDatabase(b.db.connection()), fromMemory(b.db.connection());
    fromDatabase.filter(b.from, kToday, kToday, nullptr);
    fromMemory.filter(b.from, kToday, kToday, &everyTiers);
    Dataset& header = b.db.dm().ENTETE_ENTREPRISE_SEL();
    // The same open header goes into both sides, so a difference in the result points to the tiers
    // rows.
    header.open();
    const statistics_tabs::Print& print = statistics_tabs::tabs().front().print;
    // Takes the rows out of the nested values built for the print: first the map named by its
    // dataset, then the "rows" list in it.
    auto rowsOf = [&](const sl::Lists& lists) {
        return statistics_print::values(print, lists.list(sl::kTousClient), header, b.from, kToday,
                                        Language::French)[print.reportDataset]
            .toMap()["rows"]
            .toList();
    };
    const QVariantList held = rowsOf(fromMemory);
    // Stops on a wrong count, because held.front() is read further down.
    ASSERT_EQ(held.size(), 9);
    EXPECT_EQ(held, rowsOf(fromDatabase));
    QStringList columns = sq::tousClientColumns();
    // A QVariantMap gives its keys in ascending order, so the expected names are sorted before
    // they are compared.
    columns.sort();
    EXPECT_EQ(held.front().toMap().keys(), columns); // not the tiers list's other columns
}

TEST(StatisticsLists, PeriodChecksInTheirOrder) {
    const QDate d(2026, 5, 1);
    // With both dates missing, the start is the one reported. The last two checks set the limit: a
    // start one day after the end is reversed, while a period of a single day is valid.
    EXPECT_EQ(sl::checkPeriod(std::nullopt, std::nullopt), sl::PeriodFault::NoStart);
    EXPECT_EQ(sl::checkPeriod(d, std::nullopt), sl::PeriodFault::NoEnd);
    EXPECT_EQ(sl::checkPeriod(d.addDays(1), d), sl::PeriodFault::Reversed);
    EXPECT_EQ(sl::checkPeriod(d, d), sl::PeriodFault::None);
}

// Members are built in the order they are declared and destroyed in reverse. So dialogs is ready
// before the window exists, and hub outlives w, which is constructed from it.
struct StatisticsWindow {
    explicit StatisticsWindow(TestDatabase& db, Language language = Language::French)
        : hub(db.dm(), language), w(hub) {
        w.setTemplateFolder(shippedTemplates(db));
        // Shown as the active window because several tests check the keyboard focus.
        showActive(w);
    }
    int rows(const QString& list) { return w.lists().list(list).rowCount(); }
    // Sets the two boxes and nothing more; the tests click "Filtrage" afterwards to apply the
    // period.
    void period(const QDate& d1, const QDate& d2) {
        w.startBox()->setDate(d1);
        w.endBox()->setDate(d2);
    }

    DialogAnswerer dialogs;
    TestHub hub;
    Tform_solde w;
};

TEST(Tform_solde, OpensOnTodayWithTheFocusOnDuAndNoRows) {
    TestDatabase db;
    // An entry dated today lies in the period the window opens with, so the zero rows below show
    // that it is not read before "Filtrage".
    db.addEntry(db.addTiers("ALI"), "CREDIT", 10, kToday);
    StatisticsWindow s(db);
    EXPECT_EQ(s.w.windowTitle(), "Statistiques");
    EXPECT_TRUE(s.w.isModal());
    EXPECT_EQ(focusName(), "cxDateEdit1");
    EXPECT_EQ(s.w.startBox()->date(), kToday);
    EXPECT_EQ(s.w.endBox()->date(), kToday);
    QStringList tabs;
    for (int i = 0; i < s.w.tabs()->count(); ++i)
        tabs << s.w.tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Tous les Tiers", "Les Clients Avec Crédit", "Liste des Clients Hos délai",
                                 "Les Fournisseur Avec Dette", "Liste des Crédits et versements",
                                 "Ancienneté des créances", "Relances"}));
    // These three lists are open but empty from the start, while the three checked after them are
    // still closed.
    for (const QString& open : {sl::kTousClient, sl::kClientCredit, sl::kClientDelai}) {
        EXPECT_TRUE(s.w.lists().list(open).isOpen());
        EXPECT_EQ(s.rows(open), 0);
    }
    for (const QString& closed : {sl::kFournisseurCredit, sl::kListeCredit, sl::kListeVersement})
        EXPECT_FALSE(s.w.lists().list(closed).isOpen());
    // Printing depends on the kind of list and not on its rows: the four tiers lists can be
    // printed while empty, the two entry lists cannot.
    for (const QString& printable :
         {sl::kTousClient, sl::kClientCredit, sl::kClientDelai, sl::kFournisseurCredit})
        EXPECT_TRUE(s.w.printButton(printable)->isEnabled());
    for (const QString& notPrintable : {sl::kListeCredit, sl::kListeVersement})
        EXPECT_FALSE(s.w.printButton(notPrintable)->isEnabled());
    EXPECT_EQ(s.w.grid(sl::kClientCredit)->filterBox(0)->placeholderText(), "Recherche");
    // Column 3 holds the credit sums, and its footer shows a formatted zero even without rows.
    EXPECT_EQ(s.w.grid(sl::kClientCredit)->footerText(3), "0,00");
    // Enter in "Du" goes to "Au", and from "Au" stays there.
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "cxDateEdit2");
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "cxDateEdit2");
    EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(Tform_solde, FilteringFillsTheTabsWithTheirFooters) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    const int sup = db.addTiers("SUP", "FOURNISSEUR");
    db.addEntry(ali, "CREDIT", 1500.5, kToday.addDays(-2));
    db.addEntry(ali, "VERSEMENT", 500, kToday);
    db.addEntry(sup, "CREDIT", 99, kToday, "FOURNISSEUR");
    StatisticsWindow s(db);
    // The window opens on today alone, which would miss the credit of two days ago. With it, ALI's
    // balance is 1500.50 - 500 = 1000.50.
    s.period(kToday.addDays(-5), kToday);
    child<QPushButton>(s.w, "Filtrage")->click();
    EXPECT_TRUE(s.dialogs.shown.empty());
    EXPECT_EQ(s.rows(sl::kTousClient), 2);
    EXPECT_EQ(s.w.grid(sl::kTousClient)->footerText(0), "2");
    DataGrid* clients = s.w.grid(sl::kClientCredit);
    // Footer 0 counts the rows; footers 3, 4 and 5 total the credits, the payments and the
    // balances.
    EXPECT_EQ(clients->footerText(0), "1");
    EXPECT_EQ(clients->footerText(3), "1500,50");
    EXPECT_EQ(clients->footerText(4), "500,00");
    EXPECT_EQ(clients->footerText(5), "1000,50");
    EXPECT_EQ(s.w.grid(sl::kFournisseurCredit)->footerText(5), "99,00");
    // Showing this tab reads both entry lists. The credits of clients and suppliers are totalled
    // together: 1500.50 + 99 = 1599.50.
    s.w.tabs()->setCurrentIndex(s.w.entriesTab());
    EXPECT_EQ(s.rows(sl::kListeCredit), 2);
    EXPECT_EQ(s.w.grid(sl::kListeCredit)->footerText(4), "1599,50");
    EXPECT_EQ(s.w.grid(sl::kListeVersement)->footerText(4), "500,00");
    // The filter row filters what a tab shows.
    s.w.grid(sl::kTousClient)->filterBox(1)->setText("SU");
    // Of the two names just SUP contains "SU", so the footer counts the rows that pass the filter
    // and not those that were read.
    EXPECT_EQ(s.w.grid(sl::kTousClient)->footerText(0), "1");
    child<QPushButton>(s.w, "Retour")->click();
    EXPECT_FALSE(s.w.isVisible());
}

TEST(Tform_solde, PeriodErrorsSayWhyMoveTheFocusAndLeaveTheListsAsTheyWere) {
    TestDatabase db;
    db.addEntry(db.addTiers("ALI"), "CREDIT", 10, kToday);
    StatisticsWindow s(db);
    // Fills the lists first, the entry lists included, so that it would show if a rejected period
    // emptied them.
    child<QPushButton>(s.w, "Filtrage")->click();
    s.w.tabs()->setCurrentIndex(s.w.entriesTab());
    ASSERT_EQ(s.rows(sl::kTousClient), 1);
    struct Case {
        std::optional<QDate> du, au;
        QString message;
        QString focus;
    };
    // Each fault puts the focus in the box to correct. For a reversed period that is the start,
    // although both dates are filled in.
    const Case cases[] = {
        {std::nullopt, kToday, "أدخل تاريخ البداية", "cxDateEdit1"},
        {kToday, std::nullopt, "أدخل تاريخ النهاية", "cxDateEdit2"},
        {kToday.addDays(1), kToday, "التاريخ خاطئ إعكس التاريخ", "cxDateEdit1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Recorded dialogs add up, so they are cleared for each case to leave just its own
        // message.
        s.dialogs.shown.clear();
        s.w.startBox()->setDate(c.du);
        s.w.endBox()->setDate(c.au);
        child<QPushButton>(s.w, "Filtrage")->click();
        EXPECT_EQ(s.dialogs.texts("information"), QStringList{c.message});
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_EQ(s.rows(sl::kTousClient), 1);
        EXPECT_EQ(s.rows(sl::kListeCredit), 1);
    }
}

TEST(Tform_solde, AYearsEntriesShowTheirFirstRowsAndTheWholeListsTotalWhileRead) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    double credits = 0;
    {
        // Groups the 600 inserts into one transaction, committed before the window reads them.
        fb::Transaction together(db.connection());
        for (int i = 0; i < 600; ++i) {
            // The remainder puts two entries on each of 300 days, all inside the 365 days filtered
            // below. The amounts run from 1.25 to 600.25 and add up to 180450.
            db.addEntry(ali, "CREDIT", 1.25 + i, kToday.addDays(-(i % 300)));
            credits += 1.25 + i;
        }
        together.commit();
    }
    StatisticsWindow s(db);
    s.period(kToday.addDays(-365), kToday);
    s.w.tabs()->setCurrentIndex(s.w.entriesTab()); // "Filtrage" on the shown tab reads its lists at once
    child<QPushButton>(s.w, "Filtrage")->click();
    Dataset& list = s.w.lists().list(sl::kListeCredit);
    // The read must still be under way here; otherwise the footer check could not tell a total of
    // the whole list from a sum over the rows loaded so far.
    ASSERT_TRUE(list.isLoading());
    EXPECT_LT(list.loadedRowCount(), 600);
    DataGrid* grid = s.w.grid(sl::kListeCredit);
    const QString whole = s.hub.currentLocalizer().amount(credits);
    EXPECT_EQ(grid->footerText(4), whole);
    // Waiting runs the event loop, which lets the remaining rows arrive; it gives up after ten
    // seconds.
    QTest::qWaitFor([&] { return !list.isLoading(); }, 10000);
    EXPECT_EQ(list.loadedRowCount(), 600);
    EXPECT_EQ(grid->footerText(4), whole);
}

TEST(Tform_solde, TheCreditAndPaymentListsAreReadWhenTheirTabIsShown) {
    Book b;
    StatisticsWindow s(b.db);
    s.period(b.from, kToday);
    child<QPushButton>(s.w, "Filtrage")->click();
    Dataset& credits = s.w.lists().list(sl::kListeCredit);
    Dataset& payments = s.w.lists().list(sl::kListeVersement);
    // Moving to a tab other than the entries tab must not start reading the two lists.
    s.w.tabs()->setCurrentIndex(1);
    for (Dataset* list : {&credits, &payments}) {
        EXPECT_FALSE(list->isOpen());
        EXPECT_EQ(list->loadedRowCount(), 0);
    }
    EXPECT_EQ(s.rows(sl::kTousClient), 9); // the other lists are read

    s.w.tabs()->setCurrentIndex(s.w.entriesTab());
    // The lists may still be loading once the tab is shown, so their rows are compared when both
    // have finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !credits.isLoading() && !payments.isLoading(); }, 10000));
    // The rows of the whole statement, on the columns the tab shows.
    fb::Connection& c = b.db.connection();
    const QStringList shown{"NUM_CLIENT_AUTO", "NOM_PRENOM",  "TELEPHONE",
                            "TYPE_TIERS",      "TIME_CREDIT", "DATE_CREDIT"};
    EXPECT_EQ(rowTexts(credits.rows(), shown + QStringList{"SOMME_CREDIT"}),
              rowTexts(sq::run(c, sq::listeCredit(b.from, kToday)), shown + QStringList{"SOMME_CREDIT"}));
    EXPECT_EQ(
        rowTexts(payments.rows(), shown + QStringList{"SOMME_VSERMENT"}),
        rowTexts(sq::run(c, sq::listeVersement(b.from, kToday)), shown + QStringList{"SOMME_VSERMENT"}));
    EXPECT_EQ(credits.rowCount(), 9);
    // EVEN's payment of 0.30 and SUPPLIER's of 20.
    EXPECT_EQ(s.w.grid(sl::kListeVersement)->footerText(4), "20,30");

    // Filtered again on another tab: read again only when the tab is shown again.
    s.w.tabs()->setCurrentIndex(0);
    s.period(kToday, kToday);
    child<QPushButton>(s.w, "Filtrage")->click();
    // The rows of the former period are dropped by the filtering itself, so they cannot be taken
    // for those of the new one.
    EXPECT_EQ(credits.loadedRowCount(), 0);
    s.w.tabs()->setCurrentIndex(s.w.entriesTab());
    // Today alone holds the credit of 40 of SUP LATE and EVEN's payment of 0.30.
    EXPECT_EQ(credits.rowCount(), 1);
    EXPECT_EQ(payments.rowCount(), 1);
    EXPECT_TRUE(s.dialogs.shown.empty()) << s.dialogs.texts().join('|').toStdString();
}

// Before the first "Filtrage" every list says how to fill it; after it, an empty list says it has
// nothing. Every filter row, the age of debts' too, says what it is for. In both languages.
TEST(Tform_solde, EmptyListsSayWhatToDoUntilTheFirstFilteringAndEveryFilterRowSaysWhatItIs) {
    struct Texts {
        Language language;
        QString choose, nothing, search;
    };
    for (const Texts& t :
         {Texts{Language::French, "Choisissez la période (Du, Au) puis « Filtrage ».",
                "Aucune donnée à afficher", "Recherche"},
          Texts{Language::Arabic, "اختر الفترة (من، إلى) ثم « تصفية ».", "لا توجد بيانات", "بحث"}}) {
        // A new database left empty for each language, so the grids still have no rows after the
        // filtering and must say so.
        TestDatabase db;
        StatisticsWindow s(db, t.language);
        QList<DataGrid*> grids{s.w.agingView()->grid()};
        for (const QString& list : {sl::kTousClient, sl::kClientCredit, sl::kClientDelai,
                                    sl::kFournisseurCredit, sl::kListeCredit, sl::kListeVersement})
            grids << s.w.grid(list);
        for (DataGrid* grid : grids) {
            EXPECT_EQ(grid->emptyText(), t.choose) << grid->objectName().toStdString();
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                EXPECT_EQ(grid->filterBox(c)->placeholderText(), t.search)
                    << grid->objectName().toStdString() << " column " << c;
        }
        s.period(kToday.addDays(-5), kToday);
        child<QPushButton>(s.w, "Filtrage")->click();
        // The text has to change in all seven grids, although this test never switches to the
        // entries tab or the debt age tab.
        for (DataGrid* grid : grids)
            EXPECT_EQ(grid->emptyText(), t.nothing) << grid->objectName().toStdString();
        EXPECT_TRUE(s.w.grid(sl::kTousClient)->isEmptyTextShown());
    }
}

TEST(Tform_solde, ArabicWindowIsRightToLeftAndFullyTranslated) {
    TestDatabase db;
    StatisticsWindow s(db, Language::Arabic);
    EXPECT_EQ(s.w.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(s.w.windowTitle(), "الإحصائيات");
    // On failure the list itself is printed, so the texts that lack a translation can be read from
    // the test output.
    EXPECT_TRUE(s.w.translator().untranslated(s.hub.currentLocalizer()).isEmpty())
        << s.w.translator().untranslated(s.hub.currentLocalizer()).join(", ").toStdString();
}

TEST(Tform_solde, PrintsCarryTheShopThePeriodEveryRowAndTheTotals) {
    TestDatabase db;
    db.dm().callProcedure("ENTETE_ENTREPRISE_INS",
                          {QVariant(), "Epicerie Atlas", "بقالة الأطلس", "Alger", "021 00 00 00", QVariant(),
                           QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                           QVariant(), QVariant()});
    const int ali = db.addTiers("ALI BABA");
    const int sup = db.addTiers("SARL MOULINS", "FOURNISSEUR");
    db.addEntry(ali, "CREDIT", 1500.5, kToday);
    db.addEntry(sup, "CREDIT", 320, kToday, "FOURNISSEUR");
    // Three days overdue, which puts ALI BABA in the late clients of tab 2 as well as in tab 1.
    setDueDate(db, ali, kToday.addDays(-3));
    StatisticsWindow s(db);

    // Before the first filtering: the report has no row.
    const QString before = s.w.makeReport(1)->plainText();
    EXPECT_TRUE(before.contains("Epicerie Atlas"));
    EXPECT_FALSE(before.contains("ALI BABA"));

    // No period is set: the window opens on today, the date of both entries, so "Du" and "Au"
    // print as the same day.
    child<QPushButton>(s.w, "Filtrage")->click();
    const QString period = kToday.toString("dd/MM/yyyy");
    // An empty total skips that check, as for the list of every tiers in tab 0.
    const struct {
        int tab;
        QString row;
        QString total;
    } cases[] = {{0, "SARL MOULINS", ""},
                 {1, "ALI BABA", "1500,50"},
                 {2, "ALI BABA", "1500,50"},
                 {3, "SARL MOULINS", "320,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        const QString text = s.w.makeReport(c.tab)->plainText();
        EXPECT_TRUE(text.contains("Epicerie Atlas"));
        // The tiers list does not depend on a period.
        EXPECT_EQ(text.contains("Période du " + period + " au " + period), c.tab != 0) << text.toStdString();
        EXPECT_TRUE(text.contains(c.row));
        if (!c.total.isEmpty())
            EXPECT_TRUE(text.contains(c.total));
    }
    // A missing template is said, not printed with another layout.
    s.w.setTemplateFolder(db.workingFolder() + "nowhere");
    // The folder was never created, so the click has to end in a single error that names the
    // template of tab 1.
    s.w.ImprimerClick(1);
    ASSERT_EQ(s.dialogs.texts("error").size(), 1);
    EXPECT_TRUE(s.dialogs.texts("error").front().contains("clients_credit.html"));
}

TEST(Tform_solde, ArabicPrintIsInArabic) {
    TestDatabase db;
    db.addEntry(db.addTiers("ALI"), "CREDIT", 10, kToday);
    StatisticsWindow s(db, Language::Arabic);
    child<QPushButton>(s.w, "Filtrage")->click();
    const QString text = s.w.makeReport(1)->plainText();
    // Looks for the title and the opening words of the period line, neither of which comes from
    // the data entered.
    EXPECT_TRUE(text.contains("الزبائن المدينون")) << text.toStdString();
    EXPECT_TRUE(text.contains("الفترة من"));
}

TEST(Tform_solde, TheAgeOfDebtsIsReadAtAuWhenItsTabIsShownAndPrints) {
    TestDatabase db;
    const int ali = db.addTiers("ALI BABA");
    // This credit is older than "Du" in both filterings below and still counts: debts are aged
    // from the entries up to "Au", not just from those inside the period.
    db.addEntry(ali, "CREDIT", 300, kToday.addDays(-100));
    db.addEntry(ali, "CREDIT", 200, kToday.addDays(-10));
    db.addEntry(ali, "VERSEMENT", 100, kToday.addDays(-5));
    StatisticsWindow s(db);
    DebtAgingView* aging = s.w.agingView();
    s.period(kToday.addDays(-30), kToday.addDays(-20));
    child<QPushButton>(s.w, "Filtrage")->click();
    EXPECT_EQ(aging->list().rowCount(), 0); // not read while another tab is shown

    s.w.tabs()->setCurrentIndex(s.w.agingTab());
    ASSERT_EQ(aging->list().rowCount(), 1);
    // At "Au" (20 days ago) the later credit and payment are left out: 300 owed, 80 days old.
    EXPECT_EQ(aging->barValues(), (QList<double>{0, 0, 300, 0, 0}));

    s.period(kToday.addDays(-30), kToday);
    child<QPushButton>(s.w, "Filtrage")->click(); // read again at once: the tab is shown
    // Read at today, the payment of 100 goes to the oldest credit: 300 - 100 = 200 remain at 100
    // days, in the fourth bar, and the 200 of ten days ago stay whole in the first. Taken from the
    // newest credit, it would leave 100 and 300.
    EXPECT_EQ(aging->barValues(), (QList<double>{200, 0, 0, 200, 0}));
    EXPECT_TRUE(s.dialogs.shown.empty()) << s.dialogs.texts().join('|').toStdString();

    auto report = s.w.makeReport(s.w.agingTab());
    const QString text = report->plainText();
    EXPECT_TRUE(text.contains("Ancienneté des créances"));
    EXPECT_TRUE(text.contains("ALI BABA"));
    // The total of the two bars, 200 + 200.
    EXPECT_TRUE(text.contains("400,00")) << text.toStdString();
    // The folder and the PDF in it are removed when dir goes out of scope at the end of the test.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("anciennete.pdf");
    report::writePdf(*report, pdf);
    const std::vector<QSizeF> pages = pdf_reading::pageSizes(pdf);
    // Stops when no page was found, because front() needs at least one.
    ASSERT_FALSE(pages.empty());
    // Page sizes are in points, 72 to the inch.
    EXPECT_EQ(pages.front(), QSizeF(595, 842)); // A4
}

} // namespace

// Correcting a recorded credit or payment: only the corrected columns change, the time is replaced,
// the log says so, and the main window shows the corrected entry current.
#include "data/action_log.h"
#include "entry/entry_windows.h"
#include "platform/amount_box.h"
#include "platform/date_box.h"
#include "tests/entry/entry_test_hub.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A recorded entry with every column set, so that a column the correction must not touch shows it.
int addFullEntry(TestDatabase& db, int tiers, const QString& kind, double amount, const QDate& date) {
    // The last argument files the entry under FOURNISSEUR. The refusal tests use this helper too,
    // although their tiers is selected without a type.
    const int number = db.addEntry(tiers, kind, amount, date, "FOURNISSEUR");
    // The tests expect ACTION_UTILISATEUR to hold the correction's own row and nothing else, so
    // loading must leave no row there. loadingWithoutLog therefore comes before the UPDATE, inside
    // the same transaction.
    fb::Transaction loading(db.connection());
    loadingWithoutLog(db.connection());
    // The values are picked to be recognisable later. A time of 03:03:03 stands apart from the
    // clock time a correction writes, and the two library keys differ, 7 and 8, so that a swapped,
    // cleared or rewritten key shows up.
    db.connection().execute("UPDATE CREDIT SET TIME_CREDIT = ?, NOM_USER = 'SALIM', TYPE_PIECE = 'CHEQUE', "
                            "NUM_PIECE = 'P-1', REMARQUE = 'avant', OBSERVATION_CREDIT = 'ANCIENNE', "
                            "CLE_OBSERVATION_CREDIT = 7, CLE_OBSERVATION_VERSEMENT = 8, VALIDER_TIERS = 'O', "
                            "CODE_USER_AUTO = 3 WHERE NUM_CREDIT_AUTO = ?",
                            {QTime(3, 3, 3), number});
    loading.commit();
    return number;
}

// Gives the whole row keyed by column name, so a test can compare one column or, as the unchanged
// and emptied-date tests do, every column at once.
QVariantMap entry(TestDatabase& db, int number) {
    return rowOf(db, "SELECT * FROM CREDIT WHERE NUM_CREDIT_AUTO = ?", {number});
}

// The parameter is the text stored in TYPE_VERSEMENT. It selects the window, the list and the
// amount column, so both kinds go through the same checks.
class ModifyEntry : public ::testing::TestWithParam<QString> {};

TEST_P(ModifyEntry, ChangesOnlyTheCorrectedColumnsAndShowsTheEntryCurrent) {
    const QString kind = GetParam();
    const bool credit = kind == entry_kind::kCredit;
    TestDatabase db;
    DialogAnswerer answers;
    const int tiers = db.addTiers("DJAMEL", "FOURNISSEUR");
    const QDate day(2026, 2, 10);
    const int target = addFullEntry(db, tiers, kind, 500.0, day);
    // A second entry of the same kind, five days later. It would show an update that reached more
    // than its target, and a list that came to rest on the wrong entry after the save.
    const int other = addFullEntry(db, tiers, kind, 50.0, day.addDays(5));
    const QVariantMap before = entry(db, target);
    EntryTestHub hub(db);
    hub.select(tiers, "DJAMEL", "FOURNISSEUR");
    Dataset& list = credit ? hub.creditList() : hub.paymentList();
    // The window takes the entry to correct from the current row of its kind's list, so the row is
    // set before the window is created.
    ASSERT_TRUE(list.locate("NUM_CREDIT_AUTO", target));

    auto window = createEntryWindow(hub, EntryKind::of(kind), EntryWindow::Mode::Modify);
    showActive(*window);
    // The window shows the selected entry.
    EXPECT_EQ(window->entryNumberBox()->text(), QString::number(target));
    EXPECT_EQ(window->clientBox()->text(), QString::number(tiers));
    EXPECT_EQ(window->dateBox()->date(), day);
    EXPECT_EQ(window->amountBox()->value(), std::optional<double>(500.0));
    EXPECT_EQ(window->amountBox()->text(), "500,00");
    EXPECT_EQ(window->paymentModeBox()->currentText(), "CHEQUE");
    EXPECT_EQ(window->pieceNumberBox()->text(), "P-1");
    EXPECT_EQ(window->remarkBox()->text(), "avant");
    EXPECT_EQ(window->observationBox()->currentText(), "ANCIENNE");
    // The amount has the focus on opening, so it can be corrected without a click.
    EXPECT_EQ(QApplication::focusWidget(), window->amountBox());

    // The box already holds 500,00. Selecting it first makes the typed text replace the old amount
    // instead of joining it. The comma is the decimal sign and a minus is accepted, so -12,5 is
    // stored as -12.5.
    window->amountBox()->selectAll();
    typeText(window->amountBox(), "-12,5");
    window->dateBox()->setDate(day.addDays(1));
    window->paymentModeBox()->setEditText("VIREMENT");
    window->pieceNumberBox()->setText("P-2");
    window->remarkBox()->setText("après");
    // The text is edited without choosing a label from the library, and the recorded keys 7 and 8
    // must outlive this change, as checked further down.
    window->observationBox()->setEditText("CORRIGÉE");
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    EXPECT_FALSE(window->isVisible());

    const QVariantMap after = entry(db, target);
    const QString amountColumn = credit ? "SOMME_CREDIT" : "SOMME_VSERMENT";
    EXPECT_DOUBLE_EQ(after[amountColumn].toDouble(), -12.5);
    EXPECT_EQ(after["DATE_CREDIT"].toDate(), day.addDays(1));
    EXPECT_NE(after["TIME_CREDIT"].toTime(), QTime(3, 3, 3));
    // The new time is the moment of saving, with five seconds of slack for a slow run.
    EXPECT_LE(qAbs(after["TIME_CREDIT"].toTime().secsTo(QTime::currentTime())), 5);
    EXPECT_EQ(after["TYPE_PIECE"].toString(), "VIREMENT");
    EXPECT_EQ(after["NUM_PIECE"].toString(), "P-2");
    EXPECT_EQ(after["REMARQUE"].toString(), "après");
    EXPECT_EQ(after["OBSERVATION_CREDIT"].toString(), "CORRIGÉE");
    EXPECT_EQ(after["NUM_CLIENT_AUTO"].toInt(), tiers);
    // Everything else keeps its recorded value, the library keys included.
    for (const char* column : {"TYPE_VERSEMENT", "TYPE_TIERS", "NOM_USER", "CLE_OBSERVATION_CREDIT",
                               "CLE_OBSERVATION_VERSEMENT", "VALIDER_TIERS", "CODE_USER_AUTO"})
        EXPECT_EQ(after[column], before[column]) << column;
    // The amount column of the other kind must keep exactly what was loaded, so it is compared
    // with the earlier reading and not with a fixed number.
    const QString otherAmount = credit ? "SOMME_VSERMENT" : "SOMME_CREDIT";
    EXPECT_EQ(after[otherAmount], before[otherAmount]);
    EXPECT_EQ(entry(db, other)["TIME_CREDIT"].toTime(), QTime(3, 3, 3)); // no other entry is touched
    EXPECT_DOUBLE_EQ(entry(db, other)[amountColumn].toDouble(), 50.0);

    const QVariantMap log = rowOf(db, "SELECT * FROM ACTION_UTILISATEUR");
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 1);
    EXPECT_EQ(log["ACTION_UTILISATEUR"].toString(), credit ? "Modifier Crédit" : "Modifier versement");
    EXPECT_EQ(log["TYPE_ACTION"].toString(), kind);
    EXPECT_EQ(log["NOM_CLIENT"].toString(), "DJAMEL");
    EXPECT_EQ(log["NOM_PRENOM_UTILISATEUR"].toString(), "ADMIN");

    // The main window: the tiers made current again, the corrected entry current, the balance new.
    EXPECT_EQ(hub.madeCurrent, std::vector<int>{tiers});
    EXPECT_EQ(list.field("NUM_CREDIT_AUTO").toInt(), target);
    EXPECT_DOUBLE_EQ(list.field(amountColumn).toDouble(), -12.5);
    // The balance is credits less payments over both entries. For credits it is -12.5 + 50 = 37.5;
    // for payments the same sum is subtracted, giving -37.5.
    EXPECT_DOUBLE_EQ(hub.balance, credit ? 37.5 : -37.5);
}

// The kind's text also serves as the suffix of the test name, which works because googletest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Kinds, ModifyEntry, ::testing::Values(QString("CREDIT"), QString("VERSEMENT")),
                         [](const auto& info) { return info.param.toStdString(); });

// A save with no edit is still a correction: it is neither skipped nor refused. All the loaded
// values pass through the boxes and back, so this also shows that showing and saving an entry
// loses nothing.
TEST(ModifyEntryUnchanged, SavingAsShownStillReplacesTheTimeAndLogs) {
    TestDatabase db;
    DialogAnswerer answers;
    const int tiers = db.addTiers("DJAMEL");
    const int number = addFullEntry(db, tiers, "CREDIT", 80.0, QDate(2026, 1, 5));
    const QVariantMap before = entry(db, number);
    EntryTestHub hub(db);
    hub.select(tiers, "DJAMEL");
    TNouveau_credit_modifier window(hub);
    showActive(window);
    QTest::mouseClick(window.saveButton(), Qt::LeftButton);
    QVariantMap after = entry(db, number);
    EXPECT_NE(after["TIME_CREDIT"], before["TIME_CREDIT"]);
    // The time is taken out of both maps and the rest compared whole, so a column that no one
    // thought to list is covered as well.
    after.remove("TIME_CREDIT");
    QVariantMap expected = before;
    expected.remove("TIME_CREDIT");
    EXPECT_EQ(after, expected);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Modifier Crédit'"), 1);
}

// Two ways to have nothing to correct: a tiers whose payment list is empty, and no tiers at all.
// Both end in the same message, and neither writes an entry or a log row.
TEST(ModifyEntryRefusal, WithoutAnEntryOrATiersNothingIsWritten) {
    struct Case {
        const char* name;
        bool tiersSelected;
    };
    for (const Case c : {Case{"empty list", true}, Case{"no tiers", false}}) {
        TestDatabase db;
        DialogAnswerer answers;
        const int tiers = db.addTiers("DJAMEL");
        EntryTestHub hub(db);
        if (c.tiersSelected)
            hub.select(tiers, "DJAMEL");
        TNouveau_versemment_modifier window(hub);
        showActive(window);
        EXPECT_TRUE(window.entryNumberBox()->text().isEmpty()) << c.name;
        QTest::mouseClick(window.saveButton(), Qt::LeftButton);
        EXPECT_EQ(answers.texts("information"), QStringList{"choisissez un client"}) << c.name;
        EXPECT_EQ(db.count("CREDIT"), 0);
        EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
        // A refused save must not make the main window read its lists again.
        EXPECT_EQ(hub.rereads, 0);
    }
}

TEST(ModifyEntryRefusal, AnEmptiedDateIsRefusedAndNothingChanges) {
    TestDatabase db;
    DialogAnswerer answers;
    const int tiers = db.addTiers("DJAMEL");
    const int number = addFullEntry(db, tiers, "VERSEMENT", 80.0, QDate(2026, 1, 5));
    const QVariantMap before = entry(db, number);
    EntryTestHub hub(db);
    hub.select(tiers, "DJAMEL");
    TNouveau_versemment_modifier window(hub);
    showActive(window);
    // nullopt stands for an emptied date box.
    window.dateBox()->setDate(std::nullopt);
    QTest::mouseClick(window.saveButton(), Qt::LeftButton);
    EXPECT_EQ(answers.texts("information"), QStringList{"Veuillez saisir une date valide (jj/mm/aaaa)."});
    // The row is compared whole, time included, so even the replacement of the time must wait
    // until the date is accepted.
    EXPECT_EQ(entry(db, number), before);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
    EXPECT_TRUE(window.isVisible());
}

// Calls the write operation directly, with no window or hub, to check its choice of amount column.
// The payment goes from 120 to 90 while SOMME_CREDIT stays 0 and the kind stays VERSEMENT.
TEST(ModifyEntryOperation, TheOtherKindsAmountIsNeverWritten) {
    TestDatabase db;
    const int tiers = db.addTiers("DJAMEL");
    const int number = db.addEntry(tiers, "VERSEMENT", 120.0, QDate(2026, 1, 5));
    EntryValues values;
    values.amount = 90.0;
    values.date = QDate(2026, 1, 6);
    modifyEntry(db.dm(), "ADMIN", EntryKind::payment(), number, tiers, values);
    const QVariantMap row = entry(db, number);
    EXPECT_DOUBLE_EQ(row["SOMME_VSERMENT"].toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(row["SOMME_CREDIT"].toDouble(), 0.0);
    EXPECT_EQ(row["TYPE_VERSEMENT"].toString(), "VERSEMENT");
}

} // namespace

// Recording a new credit or payment from its window: what is written, what is logged, and what the
// main window shows afterwards.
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

// One row of the table below: what is typed or chosen in the window, then what must be found in
// the database. An empty text means that the box is left untouched.
struct NewEntryCase {
    const char* name;
    QString kind;
    QString tiersType;
    QString amountTyped;
    QString paymentMode; // typed into the payment-mode box
    QString piece;
    QString remark;
    int chosenLabel;          // index of the label chosen in the observation box, -1 for none
    QString observationTyped; // typed after (or instead of) the choice
    double expectedAmount;
    QString expectedObservation;
    bool expectChosenKey; // else the key of this kind is 0
};

// googletest finds this overload by the type of its argument, so it must stay in the same
// namespace as NewEntryCase. A failure then prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const NewEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class NewEntry : public ::testing::TestWithParam<NewEntryCase> {};

// Each case starts from a balance of 600, types its values as a user would, saves, then checks the
// entry, the log row and the main window in turn.
TEST_P(NewEntry, WritesTheEntryAndItsLogRowAndTheMainWindowShowsIt) {
    const NewEntryCase& c = GetParam();
    TestDatabase db;
    DialogAnswerer answers;
    const bool credit = c.kind == entry_kind::kCredit;
    // Each library gets two labels, and the cases choose index 1, the one added second. A key
    // taken from the first label by mistake would therefore differ. CHEQUE BNA is found at index 1
    // after ESPECES, so the box follows the order of adding and not the alphabet.
    addCreditLabel(db, "LIVRAISON");
    const int creditKey = addCreditLabel(db, "MARCHANDISE");
    addPaymentLabel(db, "ESPECES");
    const int paymentKey = addPaymentLabel(db, "CHEQUE BNA");
    const int tiers = db.addTiers("KARIM", c.tiersType);
    // These two are dated before today, leaving the new entry as the latest. They give 1000 - 400
    // = 600, and put one row in each kind's list.
    db.addEntry(tiers, "CREDIT", 1000.0, QDate::currentDate().addDays(-3), c.tiersType);
    db.addEntry(tiers, "VERSEMENT", 400.0, QDate::currentDate().addDays(-2), c.tiersType);
    EntryTestHub hub(db);
    hub.select(tiers, "KARIM", c.tiersType);
    ASSERT_DOUBLE_EQ(hub.balance, 600.0);

    auto window = createEntryWindow(hub, EntryKind::of(c.kind), EntryWindow::Mode::New);
    showActive(*window);
    EXPECT_EQ(window->clientBox()->text(), QString::number(tiers));
    EXPECT_EQ(window->dateBox()->date(), QDate::currentDate());
    typeText(window->amountBox(), c.amountTyped);
    typeText(window->paymentModeBox()->lineEdit(), c.paymentMode);
    typeText(window->pieceNumberBox(), c.piece);
    typeText(window->remarkBox(), c.remark);
    // The choice comes before the typing, so that typed text lands after the label: MARCHANDISE
    // followed by " X" gives MARCHANDISE X.
    if (c.chosenLabel >= 0)
        chooseLabel(window->observationBox(), c.chosenLabel);
    typeText(window->observationBox()->lineEdit(), c.observationTyped);
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);

    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    EXPECT_FALSE(window->isVisible());
    // Two loaded entries and the new one. The test stops here on another count, because the query
    // below would then read a loaded entry as if it were the new one.
    ASSERT_EQ(db.count("CREDIT"), 3);
    const QVariantMap row = rowOf(db, "SELECT * FROM CREDIT ORDER BY NUM_CREDIT_AUTO DESC ROWS 1");
    EXPECT_EQ(row["NUM_CLIENT_AUTO"].toInt(), tiers);
    EXPECT_EQ(row["TYPE_VERSEMENT"].toString(), c.kind);
    EXPECT_EQ(row["TYPE_TIERS"].toString(), c.tiersType);
    EXPECT_DOUBLE_EQ(row["SOMME_CREDIT"].toDouble(), credit ? c.expectedAmount : 0.0);
    EXPECT_DOUBLE_EQ(row["SOMME_VSERMENT"].toDouble(), credit ? 0.0 : c.expectedAmount);
    EXPECT_FALSE(row["SOMME_CREDIT"].isNull());
    EXPECT_FALSE(row["SOMME_VSERMENT"].isNull());
    EXPECT_EQ(row["DATE_CREDIT"].toDate(), QDate::currentDate());
    EXPECT_TRUE(row["TIME_CREDIT"].toTime().isValid());
    EXPECT_EQ(row["NOM_USER"].toString(), "ADMIN");
    EXPECT_TRUE(row["CODE_USER_AUTO"].isNull());
    EXPECT_TRUE(row["VALIDER_TIERS"].isNull());
    // Empty boxes give empty texts, not nulls.
    EXPECT_FALSE(row["TYPE_PIECE"].isNull());
    EXPECT_EQ(row["TYPE_PIECE"].toString(), c.paymentMode);
    EXPECT_FALSE(row["NUM_PIECE"].isNull());
    EXPECT_EQ(row["NUM_PIECE"].toString(), c.piece);
    EXPECT_EQ(row["REMARQUE"].toString(), c.remark);
    EXPECT_FALSE(row["OBSERVATION_CREDIT"].isNull());
    EXPECT_EQ(row["OBSERVATION_CREDIT"].toString(), c.expectedObservation);
    // A new entry sets the key of its own kind only. That key is the chosen label's, or 0 when the
    // text was typed or edited, and is not null in either case. The other kind's key stays null.
    const QVariant ownKey = credit ? row["CLE_OBSERVATION_CREDIT"] : row["CLE_OBSERVATION_VERSEMENT"];
    const QVariant otherKey = credit ? row["CLE_OBSERVATION_VERSEMENT"] : row["CLE_OBSERVATION_CREDIT"];
    ASSERT_FALSE(ownKey.isNull());
    EXPECT_EQ(ownKey.toInt(), c.expectChosenKey ? (credit ? creditKey : paymentKey) : 0);
    EXPECT_TRUE(otherKey.isNull());

    const QVariantMap log = rowOf(db, "SELECT * FROM ACTION_UTILISATEUR");
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 1);
    EXPECT_EQ(log["ACTION_UTILISATEUR"].toString(), credit ? "Nouveau Crédit" : "Nouveau versement");
    EXPECT_EQ(log["TYPE_ACTION"].toString(), c.kind);
    EXPECT_EQ(log["NOM_CLIENT"].toString(), "KARIM");
    EXPECT_EQ(log["NOM_PRENOM_UTILISATEUR"].toString(), "ADMIN");
    EXPECT_EQ(log["DATE_ACTION"].toDate(), QDate::currentDate());

    // The main window: its list re-read with the new entry current, and the balance recomputed.
    Dataset& list = credit ? hub.creditList() : hub.paymentList();
    // Each list holds one kind only, so it has the loaded entry of this kind and the new one, not
    // all three.
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.field("NUM_CREDIT_AUTO"), row["NUM_CREDIT_AUTO"]);
    // A credit raises the balance and a payment lowers it, with the sign kept: the credit of
    // -150.5 gives 449.5, and the payment of 900 gives -300.
    EXPECT_DOUBLE_EQ(hub.balance, 600.0 + (credit ? c.expectedAmount : -c.expectedAmount));
    EXPECT_GE(hub.tiersListFocused, 1);
    // The log as the data module holds it must show the new row too, not just the table in the
    // database.
    EXPECT_EQ(db.dm().ACTION_UTILISATEUR_SEL().rowCount(), 1);
}

// Together the cases fix these rules: an empty amount is recorded as 0, both comma and point are
// read as the decimal sign, a credit may be negative, a payment may exceed the balance, and a
// chosen label that is then edited loses its key.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewEntry,
    ::testing::Values(
        NewEntryCase{"EmptyCreditIsZero", "CREDIT", "CLIENT", "", "", "", "", -1, "", 0.0, "", false},
        NewEntryCase{"NegativeCreditWithTypedModeAndText", "CREDIT", "CLIENT", "-150,50", "TRAITE", "F-12",
                     "livré le matin", -1, "sac abîmé", -150.5, "sac abîmé", false},
        NewEntryCase{"CreditWithChosenLabel", "CREDIT", "CLIENT", "2500.75", "CHEQUE", "", "", 1, "", 2500.75,
                     "MARCHANDISE", true},
        NewEntryCase{"ChosenLabelThenEditedIsTypedText", "CREDIT", "CLIENT", "10", "", "", "", 1, " X", 10.0,
                     "MARCHANDISE X", false},
        NewEntryCase{"SupplierPaymentWithChosenLabel", "VERSEMENT", "FOURNISSEUR", "200", "ESPECE", "7", "",
                     1, "", 200.0, "CHEQUE BNA", true},
        NewEntryCase{"PaymentLargerThanTheBalance", "VERSEMENT", "CLIENT", "900,00", "", "", "", -1, "",
                     900.0, "", false},
        NewEntryCase{"EmptyPaymentIsZero", "VERSEMENT", "CLIENT", "", "", "", "", -1, "", 0.0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Four runs: each kind with an empty date, then with an incomplete one. The refusal must keep what
// the user typed and write nothing.
TEST(NewEntryRefusal, AnEmptiedDateIsRefusedAndTheWindowKeepsItsValues) {
    for (const QString& kind : {entry_kind::kCredit, entry_kind::kPayment}) {
        for (const QString& dateText : {QString(), QStringLiteral("1205")}) { // emptied, or left incomplete
            TestDatabase db;
            DialogAnswerer answers;
            const int tiers = db.addTiers("KARIM");
            EntryTestHub hub(db);
            hub.select(tiers, "KARIM");
            auto window = createEntryWindow(hub, EntryKind::of(kind), EntryWindow::Mode::New);
            showActive(*window);
            typeText(window->amountBox(), "75");
            // The box opens with today's date, so it is cleared first. The cursor then goes back
            // to the start so that the digits fill the date from the day on; 1205 gives a day and
            // a month but no year.
            window->dateBox()->lineEdit()->selectAll();
            QTest::keyClick(window->dateBox()->lineEdit(), Qt::Key_Delete);
            window->dateBox()->lineEdit()->setCursorPosition(0);
            typeText(window->dateBox()->lineEdit(), dateText);
            QTest::mouseClick(window->saveButton(), Qt::LeftButton);
            EXPECT_EQ(answers.texts("information"),
                      QStringList{"Veuillez saisir une date valide (jj/mm/aaaa)."});
            EXPECT_EQ(db.count("CREDIT"), 0);
            EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->amountBox()->text(), "75,00"); // shown in the French format once left
            // The focus goes to the box that caused the refusal, ready for the date to be typed
            // again.
            EXPECT_EQ(QApplication::focusWidget(), window->dateBox()->lineEdit());
            EXPECT_EQ(hub.rereads, 0);
        }
    }
}

// The entry and its log row stand or fall together. With a trigger that refuses each insert into
// the log, the save must fail as a whole and leave the window as the user filled it.
TEST(NewEntryRefusal, AFailedLogWriteLeavesNoEntryAndTheWindowOpen) {
    TestDatabase db;
    DialogAnswerer answers;
    // The database refuses the log row.
    db.connection().executeScript("CREATE EXCEPTION LOG_REFUSED 'Le journal refuse cette ligne';\n"
                                  "SET TERM ^ ;\n"
                                  "CREATE TRIGGER REFUSE_LOG FOR ACTION_UTILISATEUR BEFORE INSERT AS\n"
                                  "BEGIN EXCEPTION LOG_REFUSED; END^\n"
                                  "SET TERM ; ^\n");
    const int tiers = db.addTiers("N");
    EntryTestHub hub(db);
    hub.select(tiers, "N");
    TNouveau_credit window(hub);
    showActive(window);
    typeText(window.amountBox(), "300");
    QTest::mouseClick(window.saveButton(), Qt::LeftButton);
    // The exception's sentence, without the engine's frame around it.
    EXPECT_EQ(answers.texts("error"), QStringList{"Le journal refuse cette ligne"});
    // No entry may remain without its log row, so the failed log write has to undo the credit too.
    EXPECT_EQ(db.count("CREDIT"), 0);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(hub.rereads, 0);
    EXPECT_EQ(window.amountBox()->text(), "300,00");
}

// The hub is left without a selection. The save is refused with the message that the correction
// windows also give.
TEST(NewEntryRefusal, WithoutASelectedTiersNothingIsWritten) {
    TestDatabase db;
    DialogAnswerer answers;
    EntryTestHub hub(db);
    TNouveau_versemment window(hub);
    showActive(window);
    QTest::mouseClick(window.saveButton(), Qt::LeftButton);
    EXPECT_EQ(answers.texts("information"), QStringList{"choisissez un client"});
    EXPECT_EQ(db.count("CREDIT"), 0);
}

// Saves credit, payment, credit through one hub. Anything carried over from one save to the next,
// such as a chosen key, would appear in the later rows.
TEST(NewEntrySequence, EachEntryTakesOnlyItsOwnKindsKeyAndItsOwnTime) {
    TestDatabase db;
    DialogAnswerer answers;
    const int creditKey = addCreditLabel(db, "MARCHANDISE");
    const int paymentKey = addPaymentLabel(db, "ESPECES");
    const int tiers = db.addTiers("KARIM");
    EntryTestHub hub(db);
    hub.select(tiers, "KARIM");
    // Opens a fresh window for each entry, as the user does, while the hub and its lists stay the
    // same throughout.
    auto record = [&](const EntryKind& kind, bool choose) {
        auto window = createEntryWindow(hub, kind, EntryWindow::Mode::New);
        showActive(*window);
        typeText(window->amountBox(), "10");
        if (choose)
            chooseLabel(window->observationBox(), 0);
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QTest::qWait(5); // two saves never share a clock time to the millisecond
    };
    // The third entry chooses no label, so its key must be 0 although the first credit had one.
    record(EntryKind::credit(), true);
    record(EntryKind::payment(), true);
    record(EntryKind::credit(), false);
    // Ordered by number, the rows come in the order of saving: 0 is the labelled credit, 1 the
    // payment, 2 the credit without a label.
    const fb::Rows rows = db.connection().query(
        "SELECT TYPE_VERSEMENT, CLE_OBSERVATION_CREDIT, CLE_OBSERVATION_VERSEMENT, TIME_CREDIT, DATE_CREDIT, "
        "NUM_CREDIT_AUTO FROM CREDIT ORDER BY NUM_CREDIT_AUTO");
    ASSERT_EQ(rows.values.size(), 3u);
    // The credit just saved is the selected one (a voucher printed now prints it), though the list,
    // latest time first within a day, has the earlier credit of the day as its last row.
    EXPECT_EQ(hub.creditList().field("NUM_CREDIT_AUTO").toInt(), rows.values[2][5].toInt());
    // With the latest time first, the third entry stands above the first, at row 0.
    EXPECT_EQ(hub.creditList().currentRow(), 0);
    EXPECT_EQ(rows.values[0][1].toInt(), creditKey);
    EXPECT_TRUE(rows.values[0][2].isNull());
    EXPECT_TRUE(rows.values[1][1].isNull()); // a payment right after a credit has no credit key
    EXPECT_EQ(rows.values[1][2].toInt(), paymentKey);
    EXPECT_EQ(rows.values[2][1].toInt(), 0); // nothing chosen this time
    EXPECT_TRUE(rows.values[2][2].isNull()); // a credit right after a payment has no payment key
    // With equal dates, only the time can put the two credits in order, hence the check that the
    // times differ.
    EXPECT_EQ(rows.values[0][4].toDate(), rows.values[2][4].toDate());
    EXPECT_NE(rows.values[0][3].toTime(), rows.values[2][3].toTime());
    EXPECT_EQ(hub.creditList().rowCount(), 2);
    // 10 - 10 + 10 leaves 10.
    EXPECT_DOUBLE_EQ(hub.balance, 10.0);
}

// Each box gets more text than its column holds, and a letter of its own so that mixed-up columns
// would show. The observation keeps 30 of 40 characters, the piece number and the payment mode 50
// of 60, and the remark 200 of 210.
TEST(NewEntryBoxes, LongTextsAreHeldToTheirColumnsAndSave) {
    TestDatabase db;
    DialogAnswerer answers;
    const int tiers = db.addTiers("KARIM");
    EntryTestHub hub(db);
    hub.select(tiers, "KARIM");
    TNouveau_credit window(hub);
    showActive(window);
    typeText(window.observationBox()->lineEdit(), QString(40, 'o'));
    typeText(window.pieceNumberBox(), QString(60, 'p'));
    typeText(window.paymentModeBox()->lineEdit(), QString(60, 'm'));
    typeText(window.remarkBox(), QString(210, 'r'));
    QTest::mouseClick(window.saveButton(), Qt::LeftButton);
    // The excess is dropped without a message, and the save goes through.
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
    const QVariantMap row = rowOf(db, "SELECT * FROM CREDIT");
    EXPECT_EQ(row["OBSERVATION_CREDIT"].toString(), QString(30, 'o'));
    EXPECT_EQ(row["NUM_PIECE"].toString(), QString(50, 'p'));
    EXPECT_EQ(row["TYPE_PIECE"].toString(), QString(50, 'm'));
    EXPECT_EQ(row["REMARQUE"].toString(), QString(200, 'r'));
}

// The label has 42 characters and the observation column keeps 30, so VENTE DE MATERIAUX DE
// CONSTRUC is recorded. The shortening must not count as an edit by the user, which would set the
// key to 0 as in the MARCHANDISE X case.
TEST(NewEntryBoxes, ALongLibraryLabelIsRecordedByItsStartAndKeepsItsKey) {
    TestDatabase db;
    DialogAnswerer answers;
    const QString label = QStringLiteral("VENTE DE MATERIAUX DE CONSTRUCTION EN GROS");
    const int key = addCreditLabel(db, label);
    const int tiers = db.addTiers("KARIM");
    EntryTestHub hub(db);
    hub.select(tiers, "KARIM");
    TNouveau_credit window(hub);
    showActive(window);
    chooseLabel(window.observationBox(), 0);
    QTest::mouseClick(window.saveButton(), Qt::LeftButton);
    const QVariantMap row = rowOf(db, "SELECT * FROM CREDIT");
    EXPECT_EQ(row["OBSERVATION_CREDIT"].toString(), label.left(30));
    // The key still leads to the full label in the library, although the entry holds only its
    // start.
    EXPECT_EQ(row["CLE_OBSERVATION_CREDIT"].toInt(), key);
}

} // namespace

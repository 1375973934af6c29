/*
 * Drives the tiers entry window through its own widgets and checks the result in three places: the
 * boxes on screen, the rows in the database and the counters of the hub. Each test makes its own
 * TestDatabase, and the rows it adds go in before NewTiersWindow opens, because the window loads
 * its list and the focused tiers at that moment. The window then moves between browsing and
 * entering: "Nouveau" or "Modifier" starts an entry, "Valider" saves it, "Annuler" drops it. Tests
 * that expect a message box keep a DialogAnswerer alive around the click and read the texts it
 * collected.
 */
#include "platform/amount_box.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_combo.h"
#include "platform/date_box.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tests/tiers/window_support.h"
#include "tiers/TFclient.h"
#include "tiers/TFtier_globale.h"
#include "tiers/tiers_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace window_support;

namespace {

// Holds the window with the hub it works on, and shows it at once because the visibility and focus
// checks need a window on screen. The database passed in must outlive this object.
struct NewTiersWindow {
    explicit NewTiersWindow(TestDatabase& db, Language language = Language::French)
        : hub(db.dm(), language), w(hub) {
        showActive(w);
    }
    QPushButton* button(const char* name) { return child<QPushButton>(w, name); }
    void click(const char* name) { button(name)->click(); }
    // Qt reports a widget as visible only when its parents are shown too, so this is false for
    // each button once the window has closed.
    bool shown(const char* name) { return button(name)->isVisible(); }
    TiersForm& f() { return w.form(); }
    DatasetComboBox* family() { return child<DatasetComboBox>(w, "cxLookupComboBox5"); }

    // Declared before the window, which is built from it: members are built in this order and
    // destroyed in reverse, so the hub outlives the window.
    TestHub hub;
    TFclient w;
};

// Sorted by key so that tests can index rows by order of insertion: values[0] is the tiers added
// first, values[1] the next.
fb::Rows tiersRows(TestDatabase& db) {
    return db.connection().query("SELECT * FROM TIERS ORDER BY NUM_CLIENT_AUTO");
}

TEST(TFclient, OpensBrowsingTheListWithTheFocusedTiersShown) {
    TestDatabase db;
    const int family = db.addFamily("G", "GROS");
    const int ali = db.addTiers("ALI", "FOURNISSEUR", family);
    db.addTiers("OMAR");
    NewTiersWindow t(db);
    EXPECT_EQ(t.w.windowTitle(), "Nouveau Client");
    EXPECT_FALSE(t.w.isEntering());
    for (const char* b : {"Nouveau", "Modifier", "Quitter"})
        EXPECT_TRUE(t.shown(b)) << b;
    for (const char* b : {"Valider", "Annuler"})
        EXPECT_FALSE(t.shown(b)) << b;
    // While browsing, the boxes only display and the grid is what the user works in, so the form
    // is disabled and the grid enabled.
    EXPECT_FALSE(t.f().name->isEnabled());
    EXPECT_FALSE(t.f().dueGroup->isEnabled());
    EXPECT_TRUE(t.w.grid().isEnabled());
    EXPECT_EQ(t.w.TIERS_SEL().rowCount(), 2);
    // The first tiers of the list is loaded, family by its name.
    EXPECT_EQ(t.f().number->text(), QString::number(ali));
    EXPECT_EQ(t.f().name->text(), "ALI");
    EXPECT_EQ(t.f().type->currentText(), "FOURNISSEUR");
    EXPECT_EQ(t.family()->currentText(), "GROS");
    EXPECT_EQ(t.w.grid().footerText(0), "2");
    // Focusing another tiers loads it.
    t.w.TIERS_SEL().setCurrentRow(1);
    EXPECT_EQ(t.f().name->text(), "OMAR");
    // OMAR was added without a family or a type, so GROS, left by ALI, must disappear from the box
    // and the type must read CLIENT.
    EXPECT_EQ(t.family()->currentText(), "");
    EXPECT_EQ(t.f().type->currentText(), "CLIENT");
}

TEST(TFclient, ShowsInArabicWhenTheMainWindowDoes) {
    TestDatabase db;
    NewTiersWindow t(db, Language::Arabic);
    EXPECT_EQ(t.w.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(t.w.windowTitle(), QString::fromUtf8("زبون جديد"));
    EXPECT_EQ(t.button("Valider")->text(), QString::fromUtf8("تأكيد"));
    // Asks the translator for the texts it has no Arabic for. A new caption without its
    // translation fails here, and the message lists the captions concerned.
    EXPECT_TRUE(t.w.translator().untranslated(t.hub.localizers.AR).isEmpty())
        << t.w.translator().untranslated(t.hub.localizers.AR).join(" | ").toStdString();
    // The shift buttons keep their sign in front.
    EXPECT_EQ(t.f().shifts[2]->layoutDirection(), Qt::LeftToRight);
}

// "Sode Actuel" agrees with the main window's balance: credits less payments, never the stored column.
TEST(TFclient, ListsEachTiersWithItsCurrentBalance) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    db.addTiers("OMAR");
    db.addEntry(ali, "CREDIT", 100, QDate(2026, 1, 1));
    db.addEntry(ali, "VERSEMENT", 30.5, QDate(2026, 1, 2));
    NewTiersWindow t(db);
    // Reads through the view's model, so the checks see the text as the grid displays it, decimal
    // comma included, and not the raw dataset value.
    QAbstractItemModel* shown = t.w.grid().view()->model();
    EXPECT_EQ(shown->headerData(3, Qt::Horizontal).toString(), "Sode Actuel");
    // 100 of credit less 30.5 of payment gives 69,50. OMAR has no entries and shows 0,00 instead
    // of an empty cell, and the footer adds both rows: 69,50 + 0,00.
    EXPECT_EQ(shown->index(0, 3).data().toString(), "69,50");
    EXPECT_EQ(shown->index(1, 3).data().toString(), "0,00");
    EXPECT_EQ(t.w.grid().footerText(3), "69,50");
}

// "Valider" comes where "Nouveau" was and "Annuler" where "Quitter" was.
TEST(TFclient, EntryButtonsTakeThePlacesOfTheBrowsingOnes) {
    TestDatabase db;
    db.addTiers("ALI");
    NewTiersWindow t(db);
    // Showing or hiding a button only schedules a new layout, so the layout is activated first to
    // make the positions current. Mapping to the window gives x values that compare even between
    // buttons with different parents.
    const auto x = [&](const char* name) {
        t.w.layout()->activate();
        return child<QPushButton>(t.w, name)->mapTo(&t.w, QPoint(0, 0)).x();
    };
    // Measured before the click, while these two buttons are the ones displayed and laid out.
    const int nouveau = x("Nouveau"), quitter = x("Quitter");
    t.click("Nouveau");
    EXPECT_EQ(x("Valider"), nouveau);
    EXPECT_EQ(x("Annuler"), quitter);
}

TEST(TFclient, NewTiersProposesTheLastTypeAndEmptiesTheRest) {
    TestDatabase db;
    const int family = db.addFamily("G", "GROS");
    db.addTiers("ALI", "CLIENT", family);
    db.addTiers("OMAR", "FOURNISSEUR", family);
    // Fills the other columns of both tiers, so that a box found empty after "Nouveau" has really
    // been cleared and was not empty from the start.
    db.load("UPDATE TIERS SET CHOIX_DATE_LIMITE = '1', DATE_LIMITE_REGLEMENT = '2027-01-01', "
                            "NUM_CLIENT = 'X', TELEPHONE = '05', FAX = '02', SOLDE_MAX = 5");
    NewTiersWindow t(db);
    t.click("Nouveau");
    EXPECT_TRUE(t.w.isEntering());
    // 0 marks an entry that adds a tiers; "Modifier" sets 1, as checked further down.
    EXPECT_EQ(t.w.test, 0);
    EXPECT_FALSE(t.w.grid().isEnabled());
    // The list moves to its last row, OMAR, and that row's type is the one proposed: FOURNISSEUR,
    // not the CLIENT of ALI, which was loaded on opening.
    EXPECT_EQ(t.w.TIERS_SEL().currentRow(), 1);
    EXPECT_EQ(t.f().type->currentText(), "FOURNISSEUR");
    // The cast is needed because the braced list must hold a single pointer type, and the credit
    // limit box is of a class derived from QLineEdit.
    for (QLineEdit* box : {t.f().number, t.f().code, t.f().name, t.f().telephone,
                           static_cast<QLineEdit*>(t.f().creditLimit), t.f().telephone2, t.f().fax})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(t.f().dueDate->isEmpty());
    EXPECT_FALSE(t.f().dueSwitch->isChecked());
    EXPECT_FALSE(t.f().dueGroup->isEnabled());
    EXPECT_EQ(t.family()->currentText(), "");
    EXPECT_EQ(focusName(), "A2");
}

// One case of the Enter key: the object name of the box where it is pressed, and that of the
// widget which must then have the focus.
struct Move {
    const char* from;
    const char* to;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Move. Without it,
// a failing case would be printed as the raw bytes of two pointers.
void PrintTo(const Move& m, std::ostream* os) {
    *os << m.from << " -> " << m.to;
}

class TFclientEnter : public ::testing::TestWithParam<Move> {};

// Runs once for each Move. The database starts without tiers, so a count of 0 at the end proves
// that the key saved nothing, even from the box whose next stop is "Valider".
TEST_P(TFclientEnter, MovesTheFocus) {
    TestDatabase db;
    NewTiersWindow t(db);
    t.click("Nouveau");
    QWidget* from = child(t.w, GetParam().from);
    from->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), GetParam().to);
    // Enter in a box never presses "Valider".
    EXPECT_TRUE(t.w.isEntering());
    EXPECT_EQ(db.count("TIERS"), 0);
}

// The last argument names each case after its starting box. GoogleTest wants these names unique
// and made of letters, digits or underscores, so a second Move from the same box would need
// another naming rule.
INSTANTIATE_TEST_SUITE_P(Boxes, TFclientEnter,
                         ::testing::Values(Move{"A2", "A3"}, Move{"A1", "A3"}, Move{"A3", "A4"},
                                           Move{"A7", "A4"}, Move{"A8", "A4"}, Move{"A4", "Valider"},
                                           Move{"cxTextEdit1", "A2"}),
                         [](const auto& info) { return std::string(info.param.from); });

TEST(TFclient, TabOrderFollowsTheForm) {
    TestDatabase db;
    NewTiersWindow t(db);
    t.click("Nouveau");
    // The walk returns the starting box followed by one name for each Tab, so 7 steps give 8
    // names. The due date and its shift buttons are absent because their group is disabled.
    EXPECT_EQ(tabWalk(*t.f().name, 7),
              (QStringList{"A2", "A1", "A3", "A4", "cxCheckBox1", "A6", "cxTextEdit1", "A7"}));
    // With the due date in force the group comes in, before the switch; the family box is skipped.
    t.f().dueSwitch->click();
    EXPECT_EQ(
        tabWalk(*t.f().name, 15),
        (QStringList{"A2", "A1", "A3", "A4", "A5", "shiftMinus15", "shiftMinus7", "shiftPlus7", "shiftPlus15",
                     "cxCheckBox1", "A6", "cxTextEdit1", "A7", "A8", "cxButtonFamille", "Valider"}));
}

TEST(TFclient, KeyboardAloneSavesANewTiers) {
    TestDatabase db;
    const int selected = db.addTiers("SELECTED");
    NewTiersWindow t(db);
    // Puts the main window's list on the existing tiers first, so that finding it on KARIM at the
    // end shows that the save moved it.
    db.dm().TIERS_SEL().locate("NUM_CLIENT_AUTO", selected);
    t.click("Nouveau");
    QTest::keyClicks(t.f().name, "karim");
    press(Qt::Key_Return);
    // Types into whatever has the focus rather than into a named box, so a wrong move by Enter
    // would put the number in the wrong column and fail the checks below.
    QTest::keyClicks(QApplication::focusWidget(), "0550");
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "1500,5");
    press(Qt::Key_Return);
    ASSERT_EQ(focusName(), "Valider");
    press(Qt::Key_Return);

    // A successful save also closes the window, with the accepted result.
    EXPECT_EQ(t.w.result(), QDialog::Accepted);
    EXPECT_FALSE(t.w.isVisible());
    const fb::Rows rows = tiersRows(db);
    ASSERT_EQ(rows.values.size(), 2u);
    // Row 1 is the new tiers, since SELECTED was added first and has the lower key.
    auto at = [&](const char* c) { return rows.values[1][rows.columnIndex(c)]; };
    EXPECT_EQ(at("NOM_PRENOM").toString(), "KARIM");
    EXPECT_EQ(at("TELEPHONE").toString(), "0550");
    // The comma typed in "1500,5" is read as the decimal sign. The name, typed in small letters,
    // was likewise stored in capitals.
    EXPECT_DOUBLE_EQ(at("SOLDE_MAX").toDouble(), 1500.5);
    EXPECT_EQ(at("TYPE_TIERS").toString(), "CLIENT");
    EXPECT_EQ(at("CLE_FAMILLE_TIERS").toInt(), 0);
    EXPECT_EQ(at("CHOIX_DATE_LIMITE").toString(), "0");
    // With the switch left off and no date typed, the column stays null while the switch itself is
    // written as "0".
    EXPECT_TRUE(at("DATE_LIMITE_REGLEMENT").isNull());
    EXPECT_EQ(db.count("ACTION_UTILISATEUR",
                       "ACTION_UTILISATEUR = 'Ajouter Nouveau Client' AND NOM_CLIENT = 'KARIM'"),
              1);
    // The main window's list stands on the new tiers.
    EXPECT_EQ(db.dm().TIERS_SEL().field("NOM_PRENOM").toString(), "KARIM");
    EXPECT_EQ(t.hub.selectedTiers()->name, "KARIM");
    EXPECT_EQ(t.hub.tiersChanges, 1); // the names in memory wait for the change's event
}

// A due date partly erased is refused: saving it as no date would lose it.
TEST(TFclient, APartDueDateIsRefusedAndTheDateKept) {
    TestDatabase db;
    DialogAnswerer answers;
    db.addTiers("ALI");
    db.load("UPDATE TIERS SET DATE_LIMITE_REGLEMENT = '2026-01-10', CHOIX_DATE_LIMITE = '1'");
    // Counted after the rows are prepared, so the comparison at the end concerns only what the
    // window did.
    const int logged = db.count("ACTION_UTILISATEUR");
    NewTiersWindow t(db);
    t.click("Modifier");
    // Puts the text straight into the inner line edit to leave a year of one digit, which is
    // neither an empty date nor a complete one.
    t.f().dueDate->lineEdit()->setText("10/01/2");
    ASSERT_TRUE(t.f().dueDate->holdsAPartDate());
    t.click("Valider");
    EXPECT_TRUE(t.w.isEntering());
    // The refusal sends the focus back to the date, and the entry stays open so that it can be
    // corrected.
    EXPECT_EQ(focusName(), "A5");
    EXPECT_EQ(answers.texts("information"), QStringList{"Veuillez saisir une date valide (jj/mm/aaaa)."});
    const fb::Rows rows = tiersRows(db);
    EXPECT_EQ(rows.values[0][rows.columnIndex("DATE_LIMITE_REGLEMENT")].toDate(), QDate(2026, 1, 10));
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), logged);
}

// A credit limit the box cannot read is refused, in the window's language, and the old limit kept.
TEST(TFclient, ACreditLimitThatCannotBeReadIsRefusedAndTheOldOneKept) {
    for (Language language : {Language::French, Language::Arabic}) {
        TestDatabase db;
        DialogAnswerer answers;
        db.addTiers("ALI");
        db.load("UPDATE TIERS SET SOLDE_MAX = 500");
        NewTiersWindow t(db, language);
        t.click("Modifier");
        // The box already shows the stored limit of 500; without clearing it, the typed characters
        // would be mixed with it.
        t.f().creditLimit->clear();
        // Holds both a point and a comma, a form which the box refuses rather than guessing a
        // number from it.
        QTest::keyClicks(t.f().creditLimit, "1.234,56");
        t.click("Valider");
        EXPECT_TRUE(t.w.isEntering());
        EXPECT_EQ(focusName(), "A4");
        const QStringList shown = answers.texts("information");
        ASSERT_EQ(shown.size(), 1);
        // Compares two booleans: in French the text must equal the box's own refusal, in Arabic it
        // must differ from it. The Arabic wording itself is not checked here.
        EXPECT_EQ(shown[0] == AmountBox::refusalText(), language == Language::French)
            << shown[0].toStdString();
        const fb::Rows rows = tiersRows(db);
        EXPECT_DOUBLE_EQ(rows.values[0][rows.columnIndex("SOLDE_MAX")].toDouble(), 500.0);
        EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
    }
}

TEST(TFclient, DueDateSwitchAndShiftButtons) {
    TestDatabase db;
    NewTiersWindow t(db);
    t.click("Nouveau");
    TiersForm& f = t.f();
    f.dueSwitch->click();
    EXPECT_TRUE(f.dueGroup->isEnabled());
    EXPECT_EQ(focusName(), "A5");
    // An empty due date starts from today.
    const QDate today = QDate::currentDate();
    // The shift buttons stand in the order -15, -7, +7, +15 days, so index 3 adds 15.
    f.shifts[3]->click();
    EXPECT_EQ(f.dueDate->date(), today.addDays(15));
    f.dueDate->setDate(QDate(2027, 3, 1));
    // The steps are chained, each starting from the date left by the one before: 1 March less 15
    // is 14 February, less 7 is 7 February, plus 7 is 14 February, plus 15 is 1 March again. Going
    // through the end of February checks real calendar arithmetic.
    const std::pair<int, QDate> steps[] = {
        {0, QDate(2027, 2, 14)}, {1, QDate(2027, 2, 7)}, {2, QDate(2027, 2, 14)}, {3, QDate(2027, 3, 1)}};
    for (const auto& [button, expected] : steps) {
        f.shifts[size_t(button)]->click();
        EXPECT_EQ(f.dueDate->date(), expected) << f.shifts[size_t(button)]->text().toStdString();
    }
    // Unchecked: the group is disabled and the date kept, and saved with the switch "0".
    f.dueSwitch->click();
    EXPECT_FALSE(f.dueGroup->isEnabled());
    EXPECT_EQ(f.dueDate->date(), QDate(2027, 3, 1));
    t.click("Valider");
    const fb::Rows rows = tiersRows(db);
    ASSERT_EQ(rows.values.size(), 1u);
    EXPECT_EQ(rows.values[0][rows.columnIndex("DATE_LIMITE_REGLEMENT")].toDate(), QDate(2027, 3, 1));
    EXPECT_EQ(rows.values[0][rows.columnIndex("CHOIX_DATE_LIMITE")].toString(), "0");
}

TEST(TFclient, ModifyRewritesTheFocusedTiersAndLogsTheTypedName) {
    TestDatabase db;
    const int family = db.addFamily("G", "GROS");
    const int ali = db.addTiers("ALI", "CLIENT", family);
    db.addTiers("OMAR");
    NewTiersWindow t(db);
    t.click("Modifier");
    EXPECT_EQ(t.w.test, 1);
    // Unlike "Nouveau", "Modifier" leaves the grid enabled.
    EXPECT_TRUE(t.w.grid().isEnabled());
    EXPECT_EQ(focusName(), "A2");
    // Selects the loaded "ALI" so that the typed name replaces it.
    t.f().name->selectAll();
    QTest::keyClicks(t.f().name, "ali ben");
    t.click("Valider");
    const fb::Rows rows = tiersRows(db);
    EXPECT_EQ(rows.values[0][rows.columnIndex("NUM_CLIENT_AUTO")].toInt(), ali);
    EXPECT_EQ(rows.values[0][rows.columnIndex("NOM_PRENOM")].toString(), "ALI BEN");
    EXPECT_EQ(rows.values[0][rows.columnIndex("CLE_FAMILLE_TIERS")].toInt(), family);
    EXPECT_EQ(rows.values[1][rows.columnIndex("NOM_PRENOM")].toString(), "OMAR");
    EXPECT_EQ(db.count("ACTION_UTILISATEUR",
                       "ACTION_UTILISATEUR = 'Modifier un Client' AND NOM_CLIENT = 'ALI BEN'"),
              1);
    // After a change the main window's list stands on its last row, OMAR, and not on the tiers
    // just modified.
    EXPECT_EQ(db.dm().TIERS_SEL().field("NOM_PRENOM").toString(), "OMAR"); // the last row
}

// With no tiers to modify, "Modifier" still opens the entry and the refusal comes at "Valider".
// The list of texts has exactly one item, so the first click raised no message.
TEST(TFclient, ModifyWithAnEmptyListSaysChooseATiers) {
    TestDatabase db;
    NewTiersWindow t(db);
    DialogAnswerer answers;
    t.click("Modifier");
    QTest::keyClicks(t.f().name, "nobody");
    t.click("Valider");
    EXPECT_EQ(answers.texts(), QStringList{"choisissez un client"});
    EXPECT_TRUE(t.w.isEntering());
    EXPECT_EQ(db.count("TIERS"), 0);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

TEST(TFclient, CancelWritesNothingAndReturnsToTheList) {
    TestDatabase db;
    db.addTiers("ALI");
    NewTiersWindow t(db);
    t.click("Nouveau");
    QTest::keyClicks(t.f().name, "someone");
    t.click("Annuler");
    EXPECT_FALSE(t.w.isEntering());
    EXPECT_TRUE(t.w.grid().view()->hasFocus());
    // Cancelling leaves the boxes empty; ALI is not loaded back into them, although the focus
    // returns to the list.
    EXPECT_TRUE(t.f().name->text().isEmpty());
    EXPECT_TRUE(t.f().number->text().isEmpty());
    EXPECT_EQ(db.count("TIERS"), 1);
    t.click("Quitter");
    EXPECT_EQ(t.w.result(), QDialog::Rejected);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

TEST(TFclient, FailedSaveKeepsTheEntryAndWritesNothing) {
    TestDatabase db;
    NewTiersWindow t(db);
    t.hub.user = QString(61, 'U'); // the log refuses a user name this long
    DialogAnswerer answers;
    t.click("Nouveau");
    QTest::keyClicks(t.f().name, "ali");
    t.click("Valider");
    // The log entry fails after a valid name was typed, and the tiers must not remain without it:
    // the checks below find no row, no change announced and the typed name still in its box.
    ASSERT_EQ(answers.texts("error").size(), 1);
    EXPECT_TRUE(answers.texts("error")[0].contains("truncation")) << answers.texts("error")[0].toStdString();
    EXPECT_TRUE(t.w.isVisible());
    EXPECT_TRUE(t.w.isEntering());
    EXPECT_EQ(t.f().name->text(), "ALI");
    EXPECT_EQ(db.count("TIERS"), 0);
    EXPECT_EQ(t.hub.tiersChanges, 0);
}

TEST(TFclient, TextBoxesHoldNoMoreThanTheirColumns) {
    TestDatabase db;
    NewTiersWindow t(db);
    t.click("Nouveau");
    struct Width {
        QLineEdit* box;
        int width;
    };
    for (const Width& c : {Width{t.f().code, 20}, Width{t.f().name, 60}, Width{t.f().telephone, 20},
                           Width{t.f().telephone2, 30}, Width{t.f().fax, 30}}) {
        // Types five characters too many: 25 keys in the code box, for example, must leave 20.
        QTest::keyClicks(c.box, QString(c.width + 5, 'a'));
        EXPECT_EQ(c.box->text().size(), c.width) << c.box->objectName().toStdString();
    }
    t.click("Valider");
    // Saving with these boxes full proves that the limits are no wider than the columns, since a
    // longer text would make the database refuse the row.
    EXPECT_EQ(db.count("TIERS"), 1);
}

TEST(TFclient, FamilyCreatedWithPlusCanBeChosenAtOnce) {
    TestDatabase db;
    NewTiersWindow t(db, Language::Arabic);
    t.click("Nouveau");
    QTest::keyClicks(t.f().name, "ali");
    QString familiesTitle;
    // Starts at the opposite of the expected value, so the check after the click cannot pass if
    // the timer's code never ran.
    Qt::LayoutDirection familiesDirection = Qt::RightToLeft;
    QObject scope; // the timer ends with the test, whether or not a window came
    // The click on "+" does not return until the modal families window closes, so the work to do
    // inside it must be scheduled first. A failed ASSERT leaves only this lambda, not the whole
    // test.
    QTimer::singleShot(0, &scope, [&] {
        auto* families = qobject_cast<TFtier_globale*>(QApplication::activeModalWidget());
        ASSERT_NE(families, nullptr);
        familiesTitle = families->windowTitle();
        familiesDirection = families->layoutDirection();
        families->NouveauClick();
        QTest::keyClicks(families->findChild<QLineEdit*>("cxTextEdit3"), "gr");
        QTest::keyClicks(families->findChild<QLineEdit*>("cxTextEdit4"), "gros");
        families->ValiderClick();
        families->close();
    });
    child<QPushButton>(t.w, "cxButtonFamille")->click();
    EXPECT_EQ(familiesTitle, "Famille Tiers");
    EXPECT_EQ(familiesDirection, Qt::LeftToRight);
    // Closed, the French families window leaves the Arabic window's message boxes right to left.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);

    DatasetComboBox* box = t.family();
    // The box offers the new family without the tiers window being reopened.
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), "GROS");
    EXPECT_EQ(db.dm().FAMILLE_TIERS().rowCount(), 1);
    box->setCurrentIndex(0);
    // Qt emits this signal for a choice made by the user and not for setCurrentIndex, so it is
    // sent by hand to complete the imitation of a choice.
    emit box->activated(0);
    t.click("Valider");
    const int key = db.connection().query("SELECT CLE_FAMILLE_TIERS FROM FAMILLE_TIERS").values[0][0].toInt();
    EXPECT_EQ(db.count("TIERS", QString("CLE_FAMILLE_TIERS = %1 AND NOM_PRENOM = 'ALI'").arg(key)), 1);
}

// A family renamed while "+" is open stays the tiers's family: the box shows its new name.
TEST(TFclient, FamilyRenamedWithPlusStaysChosen) {
    TestDatabase db;
    const int gros = db.addFamily("G", "GROS");
    db.addTiers("ALI", "CLIENT", gros);
    NewTiersWindow t(db);
    t.click("Modifier");
    QObject scope; // the timer ends with the test, whether or not a window came
    QTimer::singleShot(0, &scope, [&] {
        auto* families = qobject_cast<TFtier_globale*>(QApplication::activeModalWidget());
        ASSERT_NE(families, nullptr);
        // Changes the name directly in the database and keeps the key. The box must therefore find
        // its family again by key, because the old name no longer exists.
        db.connection().execute(
            "UPDATE FAMILLE_TIERS SET NOM_FAMILLE_TIERS = 'GROSSISTE' WHERE CLE_FAMILLE_TIERS = ?", {gros});
        families->close();
    });
    child<QPushButton>(t.w, "cxButtonFamille")->click();
    EXPECT_EQ(t.family()->currentText(), "GROSSISTE");
    t.click("Valider");
    EXPECT_EQ(db.count("TIERS", QString("CLE_FAMILLE_TIERS = %1").arg(gros)), 1);
}

TEST(TFclient, FamilyNameTypedInFullStandsForThatFamily) {
    TestDatabase db;
    const int gros = db.addFamily("G", "GROS");
    db.addFamily("D", "DETAIL");
    NewTiersWindow t(db);
    struct Typed {
        const char* name;
        const char* family;
        int key;
    };
    // "gros" matches GROS whatever the case and saves its key. "NOBODY" matches no family and the
    // empty text names none, so both are saved with key 0, and neither takes over the family of
    // the case before.
    for (const Typed& c : {Typed{"ONE", "gros", gros}, Typed{"TWO", "NOBODY", 0}, Typed{"THREE", "", 0}}) {
        t.w.NouveauClick();
        QTest::keyClicks(t.f().name, c.name);
        t.family()->setEditText(c.family);
        // Each save closes the window; it is shown again for the next case.
        t.w.ValiderClick();
        EXPECT_EQ(
            db.count("TIERS", QString("NOM_PRENOM = '%1' AND CLE_FAMILLE_TIERS = %2").arg(c.name).arg(c.key)),
            1)
            << c.name;
        t.w.show();
    }
}

} // namespace

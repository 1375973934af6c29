/*
 * Tests the window that modifies a tiers, driving its real widgets against a fresh database. Each
 * test adds its rows first, then opens the window on a chosen tiers through ModifyWindow, acts
 * with clicks and keys, and checks both the form and the stored rows. The action log is counted as
 * well, to show that a save was recorded or that nothing was saved. The list position and the
 * hub's counter show what happens in the main window afterwards.
 */
#include "platform/amount_box.h"
#include "platform/dataset.h"
#include "platform/date_box.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tests/tiers/window_support.h"
#include "tiers/TFclient_modifier.h"
#include "tiers/tiers_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace window_support;

namespace {

// The hub is declared before the window that was built on it, so the window is destroyed first.
// The database is only borrowed and must outlive both.
struct ModifyWindow {
    ModifyWindow(TestDatabase& db, int selected, Language language = Language::French)
        : hub(db.dm(), language) {
        // The window works on the current row of TIERS_SEL, so the row has to be located before
        // the window is built.
        db.dm().TIERS_SEL().locate("NUM_CLIENT_AUTO", selected);
        w = std::make_unique<TFclient_modifier>(hub);
        showActive(*w);
    }
    QPushButton* button(const char* name) { return child<QPushButton>(*w, name); }
    TiersForm& f() { return w->form(); }

    TestHub hub;
    std::unique_ptr<TFclient_modifier> w;
};

// Ordered by key, so that row 0 is the tiers added first.
fb::Rows tiersRows(TestDatabase& db) {
    return db.connection().query("SELECT * FROM TIERS ORDER BY NUM_CLIENT_AUTO");
}

TEST(TFclient_modifier, OpensOnTheSelectedTiersReadyToSave) {
    TestDatabase db;
    // The tiers under test stands between two others, so a form that opened on the first or the
    // last row would show the wrong name.
    db.addTiers("FIRST");
    const int ali = db.addTiers("ALI", "FOURNISSEUR");
    db.load("UPDATE TIERS SET NUM_CLIENT = 'C7', TELEPHONE = '0550', SOLDE_MAX = 300 WHERE "
                            "NUM_CLIENT_AUTO = ?",
                            {ali});
    db.addTiers("LAST");
    ModifyWindow m(db, ali);
    EXPECT_EQ(m.w->windowTitle(), "Modifier Client");
    EXPECT_EQ(child<QLabel>(*m.w, "heading")->text(), "Modifier Tiers");
    EXPECT_EQ(m.f().number->text(), QString::number(ali));
    EXPECT_FALSE(m.f().number->isEnabled());
    EXPECT_EQ(m.f().name->text(), "ALI");
    EXPECT_EQ(m.f().code->text(), "C7");
    EXPECT_EQ(m.f().telephone->text(), "0550");
    EXPECT_EQ(m.f().creditLimit->value(), std::optional<double>(300));
    EXPECT_EQ(m.f().type->currentText(), "FOURNISSEUR");
    EXPECT_TRUE(m.f().dueDate->isEmpty());
    EXPECT_FALSE(m.f().dueSwitch->isChecked());
    // addTiers stores '0' as CHOIX_DATE_LIMITE, so the due date is not in force and its group
    // opens disabled.
    EXPECT_FALSE(m.f().dueGroup->isEnabled());
    EXPECT_TRUE(m.button("Valider")->isVisible());
    EXPECT_TRUE(m.button("Quitter")->isVisible());
    EXPECT_FALSE(m.button("Annuler")->isVisible());
    EXPECT_EQ(focusName(), "A2");
    // A change in a box offers "Annuler".
    QTest::keyClicks(m.f().fax, "1");
    EXPECT_TRUE(m.button("Annuler")->isVisible());
}

TEST(TFclient_modifier, DueDateInForceOpensWithTheFocusInTheDateBox) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    // No WHERE is needed: the table holds a single tiers.
    db.load("UPDATE TIERS SET CHOIX_DATE_LIMITE = '1', DATE_LIMITE_REGLEMENT = '2027-05-20'");
    ModifyWindow m(db, ali);
    EXPECT_TRUE(m.f().dueSwitch->isChecked());
    EXPECT_TRUE(m.f().dueGroup->isEnabled());
    EXPECT_EQ(focusName(), "A5");
    // The whole date is selected, so typing replaces it.
    EXPECT_EQ(m.f().dueDate->lineEdit()->selectedText(), "20/05/2027");
    // The first shift button takes 15 days off: 20 May becomes 5 May.
    m.f().shifts[0]->click();
    EXPECT_EQ(m.f().dueDate->date(), QDate(2027, 5, 5));
}

TEST(TFclient_modifier, SavedUntouchedKeepsTheTiersAndLandsOnTheLastRow) {
    TestDatabase db;
    const int family = db.addFamily("G", "GROS");
    const int ali = db.addTiers("ALI", "CLIENT", family);
    db.load("UPDATE TIERS SET NUM_CLIENT = 'C7'");
    db.addTiers("LAST");
    ModifyWindow m(db, ali);
    // Saved without any edit, so every value checked below must have survived the trip through the
    // form.
    m.button("Valider")->click();
    EXPECT_EQ(m.w->result(), QDialog::Accepted);
    const fb::Rows rows = tiersRows(db);
    auto at = [&](const char* c) { return rows.values[0][rows.columnIndex(c)]; };
    EXPECT_EQ(at("NOM_PRENOM").toString(), "ALI");
    EXPECT_EQ(at("NUM_CLIENT").toString(), "C7");
    EXPECT_TRUE(at("DATE_LIMITE_REGLEMENT").isNull());
    EXPECT_EQ(at("CHOIX_DATE_LIMITE").toString(), "0");
    EXPECT_EQ(at("CLE_FAMILLE_TIERS").toInt(), family); // the tiers keeps its family
    EXPECT_EQ(
        db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Modifier un Client' AND NOM_CLIENT = 'ALI'"),
        1);
    // The list stands on the last row after the save, not on the tiers that was modified.
    EXPECT_EQ(db.dm().TIERS_SEL().field("NOM_PRENOM").toString(), "LAST");
    EXPECT_EQ(m.hub.searchBoxFocused, 1);
}

// A due date partly erased is refused: saving it as no date would lose it.
TEST(TFclient_modifier, APartDueDateIsRefusedAndTheDateKept) {
    TestDatabase db;
    DialogAnswerer answers;
    const int ali = db.addTiers("ALI");
    db.load("UPDATE TIERS SET DATE_LIMITE_REGLEMENT = '2026-01-10', CHOIX_DATE_LIMITE = '1'");
    ModifyWindow m(db, ali);
    // The year is cut to one digit, so the box is neither empty nor a full date.
    m.f().dueDate->lineEdit()->setText("10/01/2");
    m.button("Valider")->click();
    EXPECT_TRUE(m.w->isVisible());
    EXPECT_EQ(answers.texts("information"), QStringList{"Veuillez saisir une date valide (jj/mm/aaaa)."});
    // The row is read again from the database, to show that the refusal came before anything was
    // written.
    const fb::Rows rows = tiersRows(db);
    EXPECT_EQ(rows.values[0][rows.columnIndex("DATE_LIMITE_REGLEMENT")].toDate(), QDate(2026, 1, 10));
}

TEST(TFclient_modifier, LogNamesTheTypedNameAndTheKeyIsKept) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    ModifyWindow m(db, ali);
    m.f().name->clear();
    // Typed in small letters and expected in capitals below, both in the row and in the log.
    QTest::keyClicks(m.f().name, "ali moussa");
    // The switch comes before the shift button, because the due group is disabled while the date
    // is not in force.
    m.f().dueSwitch->click();
    m.f().shifts[3]->click(); // empty date: today + 15
    m.button("Valider")->click();
    const fb::Rows rows = tiersRows(db);
    ASSERT_EQ(rows.values.size(), 1u);
    EXPECT_EQ(rows.values[0][rows.columnIndex("NUM_CLIENT_AUTO")].toInt(), ali);
    EXPECT_EQ(rows.values[0][rows.columnIndex("NOM_PRENOM")].toString(), "ALI MOUSSA");
    EXPECT_EQ(rows.values[0][rows.columnIndex("DATE_LIMITE_REGLEMENT")].toDate(),
              QDate::currentDate().addDays(15));
    EXPECT_EQ(rows.values[0][rows.columnIndex("CHOIX_DATE_LIMITE")].toString(), "1");
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "NOM_CLIENT = 'ALI MOUSSA'"), 1);
}

// One step of the Enter key: the object names of the box it is pressed in and of the widget that
// must get the focus.
struct Move {
    const char* from;
    const char* to;
};
// GoogleTest finds this function by its name and signature and uses it to show a failing parameter
// as "A2 -> A3".
void PrintTo(const Move& m, std::ostream* os) {
    *os << m.from << " -> " << m.to;
}

class TFclient_modifierEnter : public ::testing::TestWithParam<Move> {};

TEST_P(TFclient_modifierEnter, MovesTheFocus) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    ModifyWindow m(db, ali);
    // The focus is set directly, so each pair is checked alone and does not depend on the steps
    // before it.
    child(*m.w, GetParam().from)->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), GetParam().to);
    // Enter only moves the focus here, even when it lands on "Valider": nothing has been logged.
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

// The start box names each case, so it must be unique in the list and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, TFclient_modifierEnter,
                         ::testing::Values(Move{"A2", "A3"}, Move{"A3", "A4"}, Move{"cxTextEdit1", "A4"},
                                           Move{"A7", "A4"}, Move{"A8", "A4"}, Move{"A4", "Valider"}),
                         [](const auto& info) { return std::string(info.param.from); });

TEST(TFclient_modifier, EnterOnValiderSavesAndTabFollowsTheForm) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    // With the due date in force its group is enabled, so the date box and the shift buttons take
    // part in the tab order.
    db.load("UPDATE TIERS SET CHOIX_DATE_LIMITE = '1'");
    ModifyWindow m(db, ali);
    // Thirteen steps give fourteen names, because the starting box is listed too.
    EXPECT_EQ(tabWalk(*m.f().name, 13),
              (QStringList{"A2", "A3", "A4", "A5", "shiftMinus15", "shiftMinus7", "shiftPlus7", "shiftPlus15",
                           "cxCheckBox1", "A6", "cxTextEdit1", "A7", "A8", "Valider"}));
    // Relies on the walk above having left the focus on "Valider".
    press(Qt::Key_Return);
    EXPECT_EQ(m.w->result(), QDialog::Accepted);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 1);
}

TEST(TFclient_modifier, CancelLeavesOnlyQuitter) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    ModifyWindow m(db, ali);
    // A typed letter is needed first, since "Annuler" is hidden until something changes.
    QTest::keyClicks(m.f().name, "X");
    m.button("Annuler")->click();
    EXPECT_FALSE(m.button("Valider")->isVisible());
    EXPECT_FALSE(m.button("Annuler")->isVisible());
    EXPECT_TRUE(m.button("Quitter")->isVisible());
    EXPECT_FALSE(m.f().name->isEnabled());
    EXPECT_TRUE(m.f().name->text().isEmpty());
    EXPECT_TRUE(m.f().number->text().isEmpty());
    m.button("Quitter")->click();
    EXPECT_EQ(m.w->result(), QDialog::Rejected);
    // Column 2 is read by position, so this depends on the column order of TIERS.
    EXPECT_EQ(tiersRows(db).values[0][2].toString(), "ALI");
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);
}

// With no tiers in the table there is no current row to modify, so open must answer with a message
// in place of a window.
TEST(TFclient_modifier, EmptyTiersListOpensNothingAndSaysChooseATiers) {
    TestDatabase db;
    TestHub hub(db.dm());
    DialogAnswerer answers;
    TFclient_modifier::open(hub); // returns at once: no window is shown
    EXPECT_EQ(answers.texts("information"), QStringList{"choisissez un client"});
    // The cast gives null for widgets of other classes, so the check fails only if a window of
    // this class exists.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFclient_modifier*>(w), nullptr);
}

TEST(TFclient_modifier, ShowsInArabicWhenTheMainWindowDoes) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    ModifyWindow m(db, ali, Language::Arabic);
    EXPECT_EQ(m.w->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(m.w->windowTitle(), QString::fromUtf8("تعديل زبون"));
    // The list must be empty, meaning that each text of the window has its Arabic version; on
    // failure the leftover texts are printed.
    EXPECT_TRUE(m.w->translator().untranslated(m.hub.localizers.AR).isEmpty())
        << m.w->translator().untranslated(m.hub.localizers.AR).join(" | ").toStdString();
}

} // namespace

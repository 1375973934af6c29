/*
 * Drives the family window over a fresh database through its real buttons, boxes and keys.
 * FamiliesWindow shows the window and waits until it is active; a test then clicks or types by
 * widget name and checks the list, the entry state and the stored rows. Families the list should
 * start with are added to the database before the window is built. Confirmations and warnings are
 * answered and recorded by a DialogAnswerer, whose record is cleared between the steps of a test
 * so that each step sees its own messages.
 */
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tiers/TFtier_globale.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct FamiliesWindow {
    // The hub speaks Arabic while the window is handed the French localizer, so French texts in
    // the window cannot come from the interface language. Waiting for activation matters because
    // hasFocus() is true only inside the active window.
    explicit FamiliesWindow(TestDatabase& db)
        : hub(db.dm(), Language::Arabic), w(db.dm(), hub.frenchLocalizer()) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Uses EXPECT, since ASSERT cannot return from a function that yields a value; a null child is
    // therefore reported by name and still returned.
    template <class T = QWidget> T* find(const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* code() { return find<QLineEdit>("cxTextEdit3"); }
    QLineEdit* name() { return find<QLineEdit>("cxTextEdit4"); }
    // QPushButton::click() does nothing on a disabled button, so a test that clicks one sees an
    // unchanged window.
    void click(const char* button) { find<QPushButton>(button)->click(); }
    void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }
    // One "code/name" text per row, in the order of the window's own list; a family with both
    // fields empty reads "/".
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < w.sel_tier().rowCount(); ++r)
            out << w.sel_tier().value(r, "COD_FAMI").toString() + "/" +
                       w.sel_tier().value(r, "NOM_FAMILLE_TIERS").toString();
        return out;
    }

    // Declared before the window because the window's constructor takes the hub's localizer;
    // destruction runs the other way, so the hub outlives the window.
    TestHub hub;
    TFtier_globale w;
};

TEST(TFtier_globale, OpensBrowsingInFrenchWhateverTheInterfaceLanguage) {
    TestDatabase db;
    db.addFamily("A", "GROS");
    FamiliesWindow f(db);
    EXPECT_EQ(f.w.windowTitle(), "Famille Tiers");
    EXPECT_EQ(f.w.layoutDirection(), Qt::LeftToRight);
    // Browsing and entering are opposites: here the panel is off and the grid and bottom bar are
    // on, and "Nouveau" reverses the three.
    EXPECT_FALSE(f.find("entryPanel")->isEnabled());
    EXPECT_TRUE(f.find("bottomBar")->isVisible());
    EXPECT_TRUE(f.find("cxGrid1")->isEnabled());
    EXPECT_EQ(f.listed(), QStringList{"A/GROS"});
    // The focused family is shown in the boxes.
    EXPECT_EQ(f.name()->text(), "GROS");
    // The boxes and the panel's buttons are not reached by Tab.
    for (const char* name : {"cxTextEdit3", "cxTextEdit4", "Valider", "Annuler"})
        EXPECT_EQ(f.find(name)->focusPolicy() & Qt::TabFocus, 0) << name;
    // Asks about Arabic although the window is in French; texts lacking a translation are joined
    // into the failure message.
    EXPECT_TRUE(f.w.translator().untranslated(f.hub.localizers.AR).isEmpty())
        << f.w.translator().untranslated(f.hub.localizers.AR).join(" | ").toStdString();
}

TEST(TFtier_globale, EnterSavesAndKeepsTheEntryStateForTheNextFamily) {
    TestDatabase db;
    FamiliesWindow f(db);
    f.click("Nouveau");
    EXPECT_TRUE(f.w.isEntering());
    EXPECT_FALSE(f.find("bottomBar")->isVisible());
    EXPECT_FALSE(f.find("cxGrid1")->isEnabled());
    EXPECT_TRUE(f.code()->hasFocus());
    // The second round starts without another "Nouveau", which shows that the state left by the
    // first save is ready for use.
    for (const auto& [code, name] : {std::pair{"gr", "gros clients"}, std::pair{"dt", "detail"}}) {
        QTest::keyClicks(f.code(), code);
        f.enter(f.code());
        EXPECT_TRUE(f.name()->hasFocus());
        QTest::keyClicks(f.name(), name);
        f.enter(f.name());
        // Saved; still entering in the same mode, boxes empty, focus back on "Code".
        EXPECT_TRUE(f.w.isEntering());
        // Tag stays 0 while adding; the modify test sees 2.
        EXPECT_EQ(f.w.Tag, 0);
        EXPECT_TRUE(f.code()->text().isEmpty());
        EXPECT_TRUE(f.name()->text().isEmpty());
        EXPECT_TRUE(f.code()->hasFocus());
    }
    // Typed in lower case, listed in upper case, and in the order saved: GR stands before DT.
    EXPECT_EQ(f.listed(), (QStringList{"GR/GROS CLIENTS", "DT/DETAIL"}));
    // Saving families writes nothing to the user action log.
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), 0);

    f.click("Annuler");
    EXPECT_FALSE(f.w.isEntering());
    EXPECT_TRUE(f.find("bottomBar")->isVisible());
    EXPECT_TRUE(f.code()->text().isEmpty());
}

TEST(TFtier_globale, ModifyThenNewLeavesTheModifiedFamilyAsSaved) {
    TestDatabase db;
    db.addFamily("A", "FIRST");
    db.addFamily("B", "SECOND");
    FamiliesWindow f(db);
    // Rows count from 0, so this is B, not the family the window opened on.
    f.w.sel_tier().setCurrentRow(1);
    f.click("Modifier");
    EXPECT_EQ(f.w.Tag, 2);
    EXPECT_EQ(f.name()->text(), "SECOND");
    // The box already holds "SECOND"; without clearing it the keys would be added to that text.
    f.name()->clear();
    QTest::keyClicks(f.name(), "second bis");
    f.click("Valider");
    // A further save in the same mode rewrites the same family again.
    QTest::keyClicks(f.code(), "b2");
    QTest::keyClicks(f.name(), "second ter");
    f.click("Valider");
    f.click("Annuler");
    f.click("Nouveau");
    f.click("Valider"); // both boxes empty: an empty family is stored
    // "SECOND BIS" is gone because the second save rewrote B. The last row is the empty family:
    // "Nouveau" dropped the key of B, so that save added a row instead of overwriting it.
    EXPECT_EQ(f.listed(), (QStringList{"A/FIRST", "B2/SECOND TER", "/"}));
}

TEST(TFtier_globale, DeletionAsksAndIsRefusedWhileATiersUsesTheFamily) {
    TestDatabase db;
    // The key ties the tiers ALI to this family below, which is what makes its deletion refused.
    const int used = db.addFamily("U", "USED");
    db.addFamily("F", "FREE");
    db.addTiers("ALI", "CLIENT", used);
    FamiliesWindow f(db);
    DialogAnswerer answers;

    // No: nothing changes and nothing else is shown.
    f.w.sel_tier().setCurrentRow(1);
    // The reply to give to the next confirmation; false stands for No.
    answers.answers = {false};
    f.click("Supprimer");
    EXPECT_EQ(answers.texts(), QStringList{"Voulez vous supprimer cet famille "});
    EXPECT_EQ(f.listed(), (QStringList{"U/USED", "F/FREE"}));

    // A family in use: refused with the warning, the list keeps it.
    answers.shown.clear();
    f.w.sel_tier().setCurrentRow(0);
    answers.answers = {true};
    f.click("Supprimer");
    EXPECT_EQ(answers.texts("warning"), QStringList{QString::fromUtf8("cet famille déja utilisé .")});
    EXPECT_EQ(f.listed(), (QStringList{"U/USED", "F/FREE"}));

    // A family no tiers uses: gone at once.
    answers.shown.clear();
    f.w.sel_tier().setCurrentRow(1);
    answers.answers = {true};
    f.click("Supprimer");
    EXPECT_TRUE(answers.texts("information").isEmpty());
    EXPECT_EQ(f.listed(), QStringList{"U/USED"});
    EXPECT_EQ(db.count("FAMILLE_TIERS"), 1);
}

TEST(TFtier_globale, ClosingOpensTheSharedFamilyList) {
    TestDatabase db;
    FamiliesWindow f(db);
    // Closed beforehand, so finding it open at the end is the window's doing; its single row shows
    // it was read after the save.
    db.dm().FAMILLE_TIERS().close();
    f.click("Nouveau");
    QTest::keyClicks(f.name(), "new");
    f.click("Valider");
    f.w.close();
    EXPECT_TRUE(db.dm().FAMILLE_TIERS().isOpen());
    EXPECT_EQ(db.dm().FAMILLE_TIERS().rowCount(), 1);
}

TEST(TFtier_globale, EscapeLeavesTheEntryThenClosesTheWindow) {
    TestDatabase db;
    FamiliesWindow f(db);
    f.click("Nouveau");
    QTest::keyClicks(f.code(), "x");
    // The first Escape is typed in a box during entry: it drops the typed code and keeps the
    // window. The second, sent while browsing, closes it.
    QTest::keyClick(f.code(), Qt::Key_Escape);
    EXPECT_FALSE(f.w.isEntering());
    EXPECT_TRUE(f.w.isVisible());
    EXPECT_EQ(db.count("FAMILLE_TIERS"), 0);
    QTest::keyClick(&f.w, Qt::Key_Escape);
    EXPECT_FALSE(f.w.isVisible());
}

} // namespace

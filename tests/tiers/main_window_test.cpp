#include "data/data_module.h"
#include "ledger/TMenu_principale.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"
#include "tiers/TFclient.h"
#include "tiers/TFclient_modifier.h"
#include "tiers/tiers_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The real main window over a fresh database, in French, as the login leaves it.
struct MainWindow {
    explicit MainWindow(TestDatabase& db) : window(db.dm()) {
        window.setInterfaceLanguage(Language::French);
        window.setCurrentUser("ADMIN");
        window.show();
        QApplication::setActiveWindow(&window);
    }
    QLineEdit* search() { return window.findChild<QLineEdit*>("cxTextEdit1"); }
    TMenu_principale window;
};

// Watches the modal windows the main window opens: `step` runs inside the first one of class W; every
// modal window is closed once it has been handled, so that a failing step or an unexpected second
// window fails the test instead of blocking it.
template <class W> class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(W&)> step) : step_(std::move(step)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { visit(); });
        timer_.start();
    }
    int opened = 0; // modal windows seen
    bool stepRan = false;

private:
    void visit() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == last_)
            return;
        last_ = dialog;
        ++opened;
        if (auto* w = qobject_cast<W*>(dialog); w && !stepRan) {
            stepRan = true;
            step_(*w);
        }
        if (dialog->isVisible())
            dialog->reject();
    }
    std::function<void(W&)> step_;
    QTimer timer_;
    QPointer<QDialog> last_;
};

// Disabled until the main window stops handling the same F1 press a second time once the new tiers
// window has closed (its guard against a repeated key is reset by the key releases typed in that
// window, so the saved window comes back). The button path below covers the save meanwhile.
TEST(TiersFromTheMainWindow, F1SavesANewTiersAndTheMainListShowsItCurrent) {
    TestDatabase db;
    DialogAnswerer answers;
    db.addTiers("ALI");
    db.addTiers("OMAR");
    MainWindow m(db);
    db.dm().TIERS_SEL().first();
    ASSERT_EQ(m.window.selectedTiers()->name, "ALI");

    ModalWatcher<TFclient> watcher([](TFclient& w) {
        w.NouveauClick();
        QTest::keyClicks(w.form().name, "karima");
        w.ValiderClick();
    });
    m.search()->setFocus();
    QTest::keyClick(m.search(), Qt::Key_F1);
    ASSERT_TRUE(watcher.stepRan);
    EXPECT_EQ(watcher.opened, 1) << "F1 opened the new tiers window more than once";
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join(" | ").toStdString();
    ASSERT_TRUE(m.window.selectedTiers());
    EXPECT_EQ(m.window.selectedTiers()->name, "KARIMA");
    EXPECT_EQ(db.dm().TIERS_SEL().rowCount(), 3);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR",
                       "ACTION_UTILISATEUR = 'Ajouter Nouveau Client' AND NOM_CLIENT = 'KARIMA' "
                       "AND NOM_PRENOM_UTILISATEUR = 'ADMIN'"),
              1);
}

TEST(TiersFromTheMainWindow, NewTiersButtonSavesWithFamilyAndTheMainListShowsItCurrent) {
    TestDatabase db;
    DialogAnswerer answers;
    const int family = db.addFamily("G", "GROS");
    db.addTiers("ALI");
    MainWindow m(db);
    ModalWatcher<TFclient> watcher([](TFclient& w) {
        w.NouveauClick();
        QTest::keyClicks(w.form().name, "nadia");
        w.form().type->setCurrentText("FOURNISSEUR");
        auto* groupe = w.findChild<QComboBox*>("cxLookupComboBox5");
        groupe->setCurrentIndex(0);
        emit groupe->activated(0);
        w.ValiderClick();
    });
    auto* button = m.window.findChild<QPushButton*>("newTiersButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Ajouter Nouveau Client F1");
    button->click();
    ASSERT_TRUE(watcher.stepRan);
    EXPECT_EQ(watcher.opened, 1);
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join(" | ").toStdString();
    ASSERT_TRUE(m.window.selectedTiers());
    EXPECT_EQ(m.window.selectedTiers()->name, "NADIA");
    EXPECT_EQ(m.window.selectedTiers()->type, "FOURNISSEUR");
    EXPECT_EQ(db.count("TIERS", QString("NOM_PRENOM = 'NADIA' AND CLE_FAMILLE_TIERS = %1").arg(family)), 1);
}

TEST(TiersFromTheMainWindow, ModifyMenuCorrectsTheSelectedTiers) {
    TestDatabase db;
    DialogAnswerer answers;
    const int ali = db.addTiers("ALI");
    db.addTiers("OMAR");
    MainWindow m(db);
    m.window.makeTiersCurrent(ali);

    ModalWatcher<TFclient_modifier> watcher([](TFclient_modifier& w) {
        EXPECT_EQ(w.form().name->text(), "ALI");
        w.form().name->end(false);
        QTest::keyClicks(w.form().name, " ben");
        w.ValiderClick();
    });
    QAction* modify = nullptr;
    for (QMenu* menu : m.window.findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->text() == "Modifer un Client")
                modify = a;
    ASSERT_NE(modify, nullptr);
    modify->trigger();
    ASSERT_TRUE(watcher.stepRan);
    EXPECT_EQ(watcher.opened, 1);
    EXPECT_TRUE(answers.shown.empty()) << answers.texts().join(" | ").toStdString();
    EXPECT_EQ(db.count("TIERS", "NOM_PRENOM = 'ALI BEN'"), 1)
        << db.connection().query("SELECT NOM_PRENOM FROM TIERS").values[0][0].toString().toStdString();
    // Whichever tiers was corrected, the list stands on its last row.
    EXPECT_EQ(m.window.selectedTiers()->name, "OMAR");
}

TEST(TiersFromTheMainWindow, ModifyMenuWithAnEmptyListSaysChooseATiers) {
    TestDatabase db;
    DialogAnswerer answers;
    MainWindow m(db);
    for (QMenu* menu : m.window.findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->text() == "Modifer un Client")
                a->trigger();
    EXPECT_EQ(answers.texts("information"), QStringList{"choisissez un client"});
}

} // namespace

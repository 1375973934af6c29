// The entry windows as the shop reaches them: from the main window's keys and lists.
#include "data/action_log.h"
#include "entry/entry_windows.h"
#include "ledger/TMenu_principale.h"
#include "platform/amount_box.h"
#include "platform/data_grid.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/lists_arrival.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acts on the first modal window of type T as soon as it is shown and counts the windows of that type
// shown until the key or click that opened it has been handled; any further one is closed unused, so
// that a failing test never hangs in a modal loop. The watch ends with `scope`, an object of the test's
// own: a timer left from one test never acts in the next one.
template <class T>
void whenModal(QObject* scope, std::function<void(T&)> act, int* opened, int attempts = 100) {
    QTimer::singleShot(20, scope, [scope, act, opened, attempts] {
        T* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                window = t;
        // Acted on once it is the active window, as a user sees it: on a busy machine the window can be
        // shown a moment before it takes the focus.
        if (window && *opened == 0 && !window->isActiveWindow() && attempts > 0) {
            whenModal<T>(scope, act, opened, attempts - 1);
            return;
        }
        if (window) {
            if (++*opened == 1)
                act(*window);
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        if (attempts > 0)
            whenModal<T>(scope, act, opened, window ? 5 : attempts - 1);
    });
}

struct MainWindowFixture {
    TestDatabase db;
    DialogAnswerer answers;
    std::unique_ptr<TMenu_principale> window;
    int tiers = 0;
    int payment = 0;
    MainWindowFixture() {
        tiers = db.addTiers("ALI");
        db.addEntry(tiers, "CREDIT", 100.0, QDate(2026, 1, 3));
        payment = db.addEntry(tiers, "VERSEMENT", 30.0, QDate(2026, 1, 4));
        window = std::make_unique<TMenu_principale>(db.dm());
        window->setInterfaceLanguage(Language::French);
        window->setCurrentUser("ADMIN");
        showActive(*window);
        // The first tiers's lists come from their reading thread.
        waitForPosted([this] { return !window->awaitsSelectedLists(); });
    }
};

TEST(MainWindowEntry, F4RecordsACreditThatTheListAndTheBalanceShow) {
    MainWindowFixture f;
    ASSERT_TRUE(f.window->selectedTiers());
    ASSERT_DOUBLE_EQ(f.window->currentBalance(), 70.0);
    int opened = 0;
    QObject scope;
    whenModal<TNouveau_credit>(
        &scope,
        [](TNouveau_credit& w) {
            EXPECT_EQ(QApplication::focusWidget(), w.amountBox());
            QTest::keyClicks(w.amountBox(), "250,25");
            QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        },
        &opened);
    auto* search = f.window->findChild<QLineEdit*>("cxTextEdit1");
    ASSERT_NE(search, nullptr);
    QApplication::setActiveWindow(f.window.get());
    search->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), search); // F4 typed in the search box, as a user does
    QTest::keyClick(search, Qt::Key_F4);
    EXPECT_GE(opened, 1);
    EXPECT_TRUE(f.answers.shown.empty()) << f.answers.texts().join('|').toStdString();
    const QVariantMap row = rowOf(f.db, "SELECT * FROM CREDIT ORDER BY NUM_CREDIT_AUTO DESC ROWS 1");
    EXPECT_DOUBLE_EQ(row["SOMME_CREDIT"].toDouble(), 250.25);
    EXPECT_EQ(row["NOM_USER"].toString(), "ADMIN");
    EXPECT_EQ(f.window->creditList().rowCount(), 2);
    EXPECT_EQ(f.window->creditList().field("NUM_CREDIT_AUTO"), row["NUM_CREDIT_AUTO"]);
    EXPECT_DOUBLE_EQ(f.window->currentBalance(), 320.25);
    EXPECT_EQ(f.db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Nouveau Crédit'"), 1);
}

TEST(MainWindowEntry, DoubleClickOnAPaymentCorrectsIt) {
    MainWindowFixture f;
    auto* grid = f.window->findChild<DataGrid*>("paymentGrid");
    ASSERT_NE(grid, nullptr);
    QTableView* view = grid->view();
    ASSERT_EQ(view->model()->rowCount(), 1);
    int opened = 0;
    QObject scope;
    whenModal<TNouveau_versemment_modifier>(
        &scope,
        [&](TNouveau_versemment_modifier& w) {
            EXPECT_EQ(w.entryNumberBox()->text(), QString::number(f.payment));
            w.amountBox()->selectAll();
            QTest::keyClicks(w.amountBox(), "45");
            QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        },
        &opened);
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_GE(opened, 1);
    EXPECT_EQ(f.db.count("CREDIT", QString("NUM_CREDIT_AUTO = %1 AND SOMME_VSERMENT = 45").arg(f.payment)),
              1);
    EXPECT_EQ(f.window->paymentList().field("NUM_CREDIT_AUTO").toInt(), f.payment);
    EXPECT_DOUBLE_EQ(f.window->currentBalance(), 55.0);
    EXPECT_EQ(f.db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Modifier versement'"), 1);
}

} // namespace

namespace {

// The key F4 is still on its way up to the main window when the credit window closes; it must not open
// a second one (the user would see the window come back after saving).
TEST(MainWindowEntry, OneF4OpensOneCreditWindow) {
    MainWindowFixture f;
    int opened = 0;
    QObject scope;
    whenModal<TNouveau_credit>(
        &scope,
        [](TNouveau_credit& w) {
            QTest::keyClicks(w.amountBox(), "5"); // the user types while the F4 press is still being handled
            QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        },
        &opened);
    auto* search = f.window->findChild<QLineEdit*>("cxTextEdit1");
    QApplication::setActiveWindow(f.window.get());
    search->setFocus();
    QTest::keyClick(search, Qt::Key_F4);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.db.count("CREDIT", "TYPE_VERSEMENT = 'CREDIT'"), 2);
}

} // namespace

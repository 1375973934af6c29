/*
 * Drives the user and history windows with real clicks and key presses, then checks what is on
 * screen and what reached the database. A modal dialog runs inside the click that opens it, so a
 * WhenOpened holding the steps for that dialog has to exist before the click. DialogAnswerer
 * replies to message boxes and records their kind and text. A new password passes through two
 * windows: the dialog checks it, the user list keeps it pending, and Enregistrer writes it. The
 * last tests start from the main window or follow one cashier through to the history.
 */
#include "data/installation_settings.h"
#include "data/login.h"
#include "data/password_hash.h"
#include "entry/entry_kind.h"
#include "entry/entry_operations.h"
#include "ledger/TMenu_principale.h"
#include "ledger/window_openers.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tests/tiers/window_support.h"
#include "tests/users/user_test_support.h"
#include "users/TChanger_mot_de_passe.h"
#include "users/TF_sasis_utilisateur.h"
#include "users/TGUtils.h"
#include "users/THisto.h"
#include "users/user_operations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using user_test::keyOf;
using user_test::logIn;
using user_test::storedHash;

using window_support::child;

// Runs `step` inside the first modal dialog of class W that opens, then closes every modal dialog
// still open, so that a failing step fails the test instead of blocking it.
template <class W> class WhenOpened {
public:
    // The timer keeps firing inside the dialog's own event loop, which is how the step gets to run
    // while the caller is still blocked in the click. The lambda holds this object's address and
    // is dropped with the timer, so the object must stay in scope until the dialog has closed.
    explicit WhenOpened(std::function<void(W&)> step) : step_(std::move(step)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // A modal dialog of another class skips the step and goes straight to the reject
            // below.
            if (auto* w = qobject_cast<W*>(dialog); w && !ran) {
                // Set before the step runs, because typing and clicking can process events and let
                // the timer fire again. Set afterwards, the step could start a second time inside
                // itself.
                ran = true;
                step_(*w);
            }
            // A step that closed its dialog by accepting it leaves nothing visible, so its result
            // stands. Only a dialog still open is rejected.
            if (dialog->isVisible())
                dialog->reject();
        });
        timer_.start();
    }
    bool ran = false;

private:
    std::function<void(W&)> step_;
    QTimer timer_;
};

// Sends key events instead of setting the text, so the box applies its maximum length and its
// change of case as it would for a user.
void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box, text);
}

// An open user list with all it depends on. Members are built in the order they are declared and
// destroyed in reverse: the answerer is there before any window can show a message, and the hub
// outlives the window that refers to it. The database is passed in and must outlive them all.
struct UsersWindow {
    explicit UsersWindow(TestDatabase& db, Language language = Language::French)
        : hub(db.dm(), language), w(hub, &hub.window) {
        window_support::showActive(w);
    }
    // Reads the cells through the view's model, so it returns the text the grid displays and not
    // the values in the dataset.
    QStringList column(int c) const {
        QStringList out;
        QAbstractItemModel* model = w.grid()->view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, c).data().toString();
        return out;
    }
    // Moves the dataset's current row, which is the row the buttons act on. A failed ASSERT leaves
    // this helper only; the calling test goes on.
    void select(const QString& name) {
        ASSERT_TRUE(w.userList().locate("NOM_USER", name)) << name.toStdString();
    }
    QPushButton* button(const char* name) { return child<QPushButton>(w, name); }

    DialogAnswerer answers;
    TestHub hub;
    TGUtils w;
};

TEST(TGUtils, ListsTheUsersWithAFixedMaskInAFramelessWindow) {
    TestDatabase db;
    ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
    UsersWindow u(db);
    EXPECT_TRUE(u.w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(child<QLabel>(u.w, "Titre")->text(), "Gestion Utilisateurs");
    EXPECT_EQ(u.column(0), (QStringList{"ADMIN", "CAISSIER"}));
    EXPECT_EQ(u.column(1), (QStringList{users::kPasswordMask, users::kPasswordMask}));
    for (const char* name : {"Ajouter", "Supprimer", "Changer", "Enregistrer", "Retour"})
        EXPECT_TRUE(u.button(name)->isEnabled()) << name;
}

// The windows are built without being run, since their texts can be checked as soon as they exist.
// Any text missing from the Arabic catalogue is listed in the failure message, after the name of
// its window.
TEST(TGUtils, EveryWindowOfUsersAndHistoryIsInTheArabicCatalogue) {
    TestDatabase db;
    TestHub hub(db.dm(), Language::Arabic);
    TGUtils list(hub);
    TF_sasis_utilisateur entry(hub);
    TChanger_mot_de_passe change(hub, 1, "ADMIN");
    THisto history(hub);
    for (const WindowTranslator* t :
         {&list.translator(), &entry.translator(), &change.translator(), &history.translator()})
        EXPECT_TRUE(t->untranslated(hub.localizers.AR).isEmpty())
            << t->context() << ": " << t->untranslated(hub.localizers.AR).join(" | ").toStdString();
    list.show();
    EXPECT_EQ(list.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(list.windowTitle(), "تسيير المستخدمين");
}

// One press of Supprimer. The answer is what the answerer gives to the message. It is Yes for
// ADMIN and for the user logged in, so those two rows show that even a Yes does not delete them.
struct DeletionCase {
    const char* what;
    QString selected;
    bool answer;
    QString kind;    // of the message shown
    QString message; // its text
    bool deleted;
};

TEST(TGUtils, DeletionRefusesAdminAndTheUserLoggedInAndAsksForAnyOther) {
    const DeletionCase cases[] = {
        {"ADMIN", "ADMIN", true, "error", users::kProtectedMessage, false},
        {"the user logged in", "CAISSIER", true, "warning", users::kLoggedInMessage, false},
        {"another, answered No", "VENDEUR", false, "question", users::deletionQuestion("VENDEUR"), false},
        {"another, answered Yes", "VENDEUR", true, "question", users::deletionQuestion("VENDEUR"), true},
    };
    for (const DeletionCase& c : cases) {
        TestDatabase db;
        ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
        ASSERT_FALSE(users::addUser(db.dm(), "VENDEUR", "AB2"));
        UsersWindow u(db);
        // Makes CAISSIER the user at work, which the second case needs. VENDEUR is then neither
        // protected nor logged in.
        u.hub.user = "CAISSIER";
        u.answers.answers = {c.answer};
        u.select(c.selected);
        u.button("Supprimer")->click();
        // Exactly one message per press: a refusal is not followed by the question, nor a deletion
        // by a confirmation.
        ASSERT_EQ(u.answers.shown.size(), 1u) << c.what;
        EXPECT_EQ(u.answers.shown.front().kind, c.kind) << c.what;
        EXPECT_EQ(u.answers.shown.front().text, c.message) << c.what;
        EXPECT_EQ(u.column(0).contains(c.selected), !c.deleted) << c.what;
        // The three users are ADMIN, CAISSIER and VENDEUR, so a deletion leaves two.
        EXPECT_EQ(db.count("UTILISATEUR"), c.deleted ? 2 : 3) << c.what;
    }
}

TEST(TGUtils, AjouterAddsAUserInUpperCaseWhoIsListedAndLogsIn) {
    TestDatabase db;
    UsersWindow u(db);
    WhenOpened<TF_sasis_utilisateur> entry([](TF_sasis_utilisateur& e) {
        EXPECT_EQ(e.windowTitle(), "Utilisateur");
        EXPECT_TRUE(e.nameBox()->hasFocus());
        QTest::keyClicks(e.nameBox(), "caissier");
        EXPECT_EQ(e.nameBox()->text(), "CAISSIER");
        // Return in the name box moves on to the password and does not validate the window, which
        // is still open for the steps below.
        QTest::keyClick(e.nameBox(), Qt::Key_Return);
        EXPECT_TRUE(e.passwordBox()->hasFocus());
        QTest::keyClicks(e.passwordBox(), "ab1");
        EXPECT_EQ(e.passwordBox()->echoMode(), QLineEdit::Password);
        child<QPushButton>(e, "Valider")->click();
        EXPECT_FALSE(e.isVisible());
    });
    u.button("Ajouter")->click();
    EXPECT_TRUE(entry.ran);
    EXPECT_EQ(u.column(0), (QStringList{"ADMIN", "CAISSIER"}));
    // The list is left on the user just added, so the next button pressed would act on that user.
    EXPECT_EQ(u.w.userList().field("NOM_USER").toString(), "CAISSIER");
    EXPECT_EQ(logIn(db, "CAISSIER", "ab1"), login::Check::Accepted);
    // The user added is in the action log, written by the database.
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Ajouter Utilisateur' AND NOM_CLIENT = 'CAISSIER'"),
              1);
}

// One refused entry. The last field is the object name of the box that must have the focus
// afterwards, so the user can correct it at once.
struct EntryCase {
    const char* what;
    QString name;
    QString password;
    QString messagePart;
    const char* focused;
};

TEST(TF_sasis_utilisateur, ARefusedUserIsSaidAndTheWindowStaysWithItsText) {
    const EntryCase cases[] = {
        {"empty name", "", "AB1", "nom", "cxTextEdit1"},
        {"empty password", "ALI", "", "mot de passe", "cxTextEdit2"},
        {"a name that exists", "ADMIN", "AB1", "ADMIN", "cxTextEdit1"},
    };
    for (const EntryCase& c : cases) {
        TestDatabase db;
        DialogAnswerer answers;
        TestHub hub(db.dm());
        // The window is shown without being run modally, so the test can drive it directly and
        // needs no WhenOpened.
        TF_sasis_utilisateur e(hub, &hub.window);
        window_support::showActive(e);
        QTest::keyClicks(e.nameBox(), c.name);
        QTest::keyClicks(e.passwordBox(), c.password);
        child<QPushButton>(e, "Valider")->click();
        EXPECT_TRUE(e.isVisible()) << c.what;
        ASSERT_EQ(answers.texts("warning").size(), 1) << c.what;
        EXPECT_TRUE(answers.texts("warning").front().contains(c.messagePart)) << c.what;
        EXPECT_EQ(window_support::focusName(), c.focused) << c.what;
        // What was typed must survive the refusal, so that only the faulty box has to be
        // corrected.
        EXPECT_EQ(e.nameBox()->text(), c.name) << c.what;
        EXPECT_EQ(db.count("UTILISATEUR"), 1) << c.what;
    }
}

TEST(TF_sasis_utilisateur, F10AndRetourCloseWithoutSaving) {
    TestDatabase db;
    TestHub hub(db.dm());
    // Both ways out are tried on the same database with an entry that would be valid, so the
    // single count after the loop covers the two.
    for (bool byKey : {true, false}) {
        TF_sasis_utilisateur e(hub, &hub.window);
        window_support::showActive(e);
        QTest::keyClicks(e.nameBox(), "ali");
        QTest::keyClicks(e.passwordBox(), "ab1");
        auto* back = child<QPushButton>(e, "Retour");
        EXPECT_EQ(back->text(), "Retour  [F10]");
        if (byKey)
            QTest::keyClick(e.passwordBox(), Qt::Key_F10);
        else
            back->click();
        EXPECT_FALSE(e.isVisible()) << byKey;
        EXPECT_EQ(e.result(), QDialog::Rejected);
    }
    EXPECT_EQ(db.count("UTILISATEUR"), 1);
    // At most what the columns and the login window take.
    TF_sasis_utilisateur e(hub);
    // These match the limits of addUser, so a text that is too long cannot be typed here in the
    // first place.
    EXPECT_EQ(e.nameBox()->maxLength(), 20);
    EXPECT_EQ(e.passwordBox()->maxLength(), 5);
}

TEST(TGUtils, ChangerDisablesThreeButtonsAndEnregistrerWritesTheCheckedPassword) {
    TestDatabase db;
    ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
    UsersWindow u(db);
    u.select("CAISSIER");
    WhenOpened<TChanger_mot_de_passe> change([](TChanger_mot_de_passe& d) {
        EXPECT_EQ(child<QLabel>(d, "userName")->text(), "CAISSIER");
        typeInto(d.currentBox(), test_passwords::kAdmin.toLower()); // ADMIN's password will do
        typeInto(d.newBox(), "xy9");
        typeInto(d.confirmationBox(), "xy9");
        child<QPushButton>(d, "Valider")->click();
        EXPECT_FALSE(d.isVisible());
    });
    u.button("Changer")->click();
    EXPECT_TRUE(change.ran);
    for (const char* name : {"Ajouter", "Supprimer", "Changer"})
        EXPECT_FALSE(u.button(name)->isEnabled()) << name;
    for (const char* name : {"Enregistrer", "Retour"})
        EXPECT_TRUE(u.button(name)->isEnabled()) << name;
    // Checked, not yet written.
    ASSERT_TRUE(u.w.pendingChange());
    // The old password still works because the new one is held by the window and not yet by the
    // database.
    EXPECT_EQ(logIn(db, "CAISSIER", "AB1"), login::Check::Accepted);

    // Moves the current row away before saving. If Enregistrer used the selected row instead of
    // the key kept in the change, ADMIN would get the new password and the logins below would
    // fail.
    u.select("ADMIN"); // the change stays the one of the user it was made for
    u.button("Enregistrer")->click();
    // The pending change is cleared once written, so leaving the window has nothing more to ask
    // about.
    EXPECT_FALSE(u.w.pendingChange());
    EXPECT_EQ(u.answers.texts("information").size(), 1);
    EXPECT_EQ(logIn(db, "CAISSIER", "XY9"), login::Check::Accepted);
    EXPECT_EQ(logIn(db, "CAISSIER", "AB1"), login::Check::Refused);
    EXPECT_EQ(logIn(db, "ADMIN", test_passwords::kAdmin), login::Check::Accepted);
    // The buttons stay disabled until the window closes.
    EXPECT_FALSE(u.button("Changer")->isEnabled());
}

TEST(TGUtils, AWrongCurrentPasswordChangesNothing) {
    TestDatabase db;
    ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
    const QString before = storedHash(db, "CAISSIER");
    UsersWindow u(db);
    u.select("CAISSIER");
    WhenOpened<TChanger_mot_de_passe> change([&u](TChanger_mot_de_passe& d) {
        typeInto(d.currentBox(), "ZZ");
        typeInto(d.newBox(), "XY9");
        typeInto(d.confirmationBox(), "XY9");
        child<QPushButton>(d, "Valider")->click();
        // The dialog stays open after the warning, so WhenOpened rejects it when this step ends.
        // The list therefore receives no change.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(u.answers.texts("warning").size(), 1);
        EXPECT_TRUE(d.currentBox()->hasFocus());
    });
    u.button("Changer")->click();
    EXPECT_TRUE(change.ran);
    EXPECT_FALSE(u.w.pendingChange());
    u.button("Enregistrer")->click(); // writes the selected row back as it is
    EXPECT_EQ(storedHash(db, "CAISSIER"), before);
    // The confirmation belongs to a password change that was written. Here there was none, so
    // nothing is announced.
    EXPECT_TRUE(u.answers.texts("information").isEmpty());
}

TEST(TGUtils, LeavingWithACheckedChangeAsksToSaveIt) {
    // Each pair is the answer to the question and whether Escape is used: Retour with Yes, Retour
    // with No, then Escape with Yes.
    for (auto [save, byEscape] : {std::pair{true, false}, {false, false}, {true, true}}) {
        TestDatabase db;
        ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
        UsersWindow u(db);
        u.select("CAISSIER");
        WhenOpened<TChanger_mot_de_passe> change([](TChanger_mot_de_passe& d) {
            typeInto(d.currentBox(), "AB1");
            typeInto(d.newBox(), "XY9");
            typeInto(d.confirmationBox(), "XY9");
            child<QPushButton>(d, "Valider")->click();
        });
        u.button("Changer")->click();
        // The answer is set after the change dialog has closed, so it is there for the question
        // asked on leaving.
        u.answers.answers = {save};
        if (byEscape)
            QTest::keyClick(u.w.grid()->view(), Qt::Key_Escape);
        else
            u.button("Retour")->click();
        // The window closes whatever the answer. The answer only decides whether the change is
        // written first, so after a No the login with XY9 is refused.
        EXPECT_FALSE(u.w.isVisible());
        EXPECT_EQ(u.answers.texts("question").size(), 1);
        EXPECT_EQ(logIn(db, "CAISSIER", "XY9"), save ? login::Check::Accepted : login::Check::Refused)
            << save;
    }
}

// Captures what the application says on the console while it runs.
class ConsoleCapture {
public:
    // The handler is global to the process, so the previous one is kept and put back by the
    // destructor. While this object lives, messages are collected and not passed on.
    ConsoleCapture() { previous_ = qInstallMessageHandler(&ConsoleCapture::handle); }
    ~ConsoleCapture() { qInstallMessageHandler(previous_); }
    // Qt takes a plain function as handler, with no object attached, so the lines have to be
    // static. They are never emptied and would add up over several captures.
    static QStringList& said() {
        static QStringList lines;
        return lines;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { said() << text; }
    QtMessageHandler previous_;
};

// "#" never appears in a hash (base64 and "$"), so any occurrence would be the password itself.
TEST(TGUtils, NoPasswordIsShownLoggedOrStoredInClear) {
    const QString first = "K#7";
    const QString second = "Q#4";
    TestDatabase db;
    // Created before the window and destroyed after it, so everything said while the window opens
    // and works is captured.
    ConsoleCapture console;
    UsersWindow u(db);
    {
        // The inner block ends this helper before the next one is made. Its timer would otherwise
        // keep running and, with its own step already done, reject the password dialog as soon as
        // it opened.
        WhenOpened<TF_sasis_utilisateur> entry([&](TF_sasis_utilisateur& e) {
            QTest::keyClicks(e.nameBox(), "caissier");
            QTest::keyClicks(e.passwordBox(), first.toLower());
            child<QPushButton>(e, "Valider")->click();
        });
        u.button("Ajouter")->click();
        ASSERT_TRUE(entry.ran);
    }
    u.select("CAISSIER");
    WhenOpened<TChanger_mot_de_passe> change([&](TChanger_mot_de_passe& d) {
        typeInto(d.currentBox(), first);
        typeInto(d.newBox(), second);
        typeInto(d.confirmationBox(), second);
        child<QPushButton>(d, "Valider")->click();
    });
    u.button("Changer")->click();
    u.button("Enregistrer")->click();
    // Proves that both passwords really went through the program. Without it, the searches below
    // could find nothing simply because nothing had been entered.
    ASSERT_EQ(logIn(db, "CAISSIER", second), login::Check::Accepted);

    // Looks for both passwords, since the first was also typed and stored before it was replaced.
    // Case is ignored, so "k#7" is found as well as "K#7".
    const auto clear = [&](const QString& text) {
        return text.contains(first, Qt::CaseInsensitive) || text.contains(second, Qt::CaseInsensitive);
    };
    // The grid.
    for (int c = 0; c < 2; ++c)
        for (const QString& cell : u.column(c))
            EXPECT_FALSE(clear(cell) || password_hash::isHash(cell)) << cell.toStdString();
    // The database: every text of the user table.
    for (const auto& row : db.connection().query("SELECT NOM_USER, MOT_PASS FROM UTILISATEUR").values)
        for (const QVariant& v : row)
            EXPECT_FALSE(clear(v.toString())) << v.toString().toStdString();
    EXPECT_TRUE(password_hash::isHash(storedHash(db, "CAISSIER")));
    // The settings beside the database, and what was said on the console.
    QFile settings(InstallationSettings::fileFor(db.workingFolder()));
    // The file must exist and open. A file that could not be read would give an empty text, and
    // the search would pass without having checked anything.
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
    EXPECT_FALSE(clear(QString::fromUtf8(settings.readAll())));
    for (const QString& line : ConsoleCapture::said())
        EXPECT_FALSE(clear(line)) << line.toStdString();
    // The messages shown.
    for (const QString& text : u.answers.texts())
        EXPECT_FALSE(clear(text)) << text.toStdString();
}

} // namespace

namespace {

// Finds the item by its exact text, so the menu must already be in the language of the caller. It
// returns after the first match, and FAIL is reached only when no item has that text.
void trigger(TMenu_principale& main, const QString& item) {
    auto* menu = main.findChild<QMenu*>("operationsMenu");
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text() == item) {
            action->trigger();
            return;
        }
    FAIL() << item.toStdString();
}

TEST(UsersFromTheMainWindow, OperationsMenuOpensTheUserListAndTheHistory) {
    TestDatabase db;
    DialogAnswerer answers;
    TMenu_principale main(db.dm());
    installWindowOpeners(main);
    // Set before the menu is used, because the items are looked up by their French texts.
    main.setInterfaceLanguage(Language::French);
    main.setCurrentUser("ADMIN");
    main.openDatasets();
    main.show();
    {
        // Each helper has its own block, so the one for the user list is gone before the history
        // opens and cannot reject it. The single row is ADMIN.
        WhenOpened<TGUtils> list([](TGUtils& w) { EXPECT_EQ(w.userList().rowCount(), 1); });
        trigger(main, "Gestion des Utilisateurs");
        EXPECT_TRUE(list.ran);
    }
    {
        WhenOpened<THisto> history(
            [](THisto& w) { EXPECT_EQ(w.windowTitle(), "Historique des Actions des utilisateurs"); });
        trigger(main, "Actions");
        EXPECT_TRUE(history.ran);
    }
    EXPECT_TRUE(answers.texts("information").isEmpty()) << answers.texts().join('|').toStdString();
}

// A cashier is added, logs in and records a credit; ADMIN then changes the cashier's password; the
// credit is in the history of the day under the cashier's name.
TEST(UsersFromTheMainWindow, ACashierAddedLogsInRecordsACreditAndIsFoundInTheHistoryWithItsPassword) {
    TestDatabase db;
    // addUser is not told who is acting, so the name is set on the data module first. It comes
    // back as the author of the first history row.
    db.dm().setLedgerUser("ADMIN");
    ASSERT_FALSE(users::addUser(db.dm(), "caissier", "ca1"));
    ASSERT_EQ(logIn(db, "CAISSIER", "ca1"), login::Check::Accepted);
    const int tiers = db.addTiers("BENALI");
    EntryValues credit;
    credit.amount = 1500.0;
    credit.date = QDate::currentDate();
    // Here the author is passed explicitly, so the credit and its log row carry the cashier's name
    // although the data module was given ADMIN.
    saveNewEntry(db.dm(), "CAISSIER", SelectedTiers{tiers, "BENALI", "CLIENT"}, EntryKind::credit(), credit);

    ASSERT_EQ(logIn(db, "ADMIN", test_passwords::kAdmin), login::Check::Accepted);
    db.dm().setLedgerUser("ADMIN");
    const int cashier = keyOf(db, "CAISSIER");
    // The key is the cashier's but the current password is ADMIN's, which is enough to change it.
    const users::PasswordChangeCheck check =
        users::checkPasswordChange(db.dm(), cashier, test_passwords::kAdmin, "NV2", "NV2");
    ASSERT_TRUE(check.change);
    users::writeBack(db.dm(), check.change);
    EXPECT_EQ(logIn(db, "CAISSIER", "NV2"), login::Check::Accepted);

    DialogAnswerer answers;
    TestHub hub(db.dm());
    THisto w(hub, &hub.window);
    window_support::showActive(w);
    // The dates are left as the window sets them, and the rows logged today fall within that
    // period.
    child<QPushButton>(w, "Filtrage")->click();
    Dataset& list = w.historyList();
    // The user added and its new password are there too, a day's rows in the order they were logged.
    ASSERT_EQ(list.rowCount(), 3);
    const auto row = [&](int r) {
        return QStringList{list.value(r, "NOM_PRENOM_UTILISATEUR").toString(),
                           list.value(r, "ACTION_UTILISATEUR").toString(), list.value(r, "NOM_CLIENT").toString()};
    };
    // The order follows the work done: user added, credit recorded, password changed. The last
    // column names who or what was acted on, which is the cashier in rows 0 and 2 and the client
    // in row 1.
    EXPECT_EQ(row(0), (QStringList{"ADMIN", "Ajouter Utilisateur", "CAISSIER"}));
    EXPECT_EQ(row(1), (QStringList{"CAISSIER", "Nouveau Crédit", "BENALI"}));
    EXPECT_EQ(row(2), (QStringList{"ADMIN", "Changer Mot de Passe", "CAISSIER"}));
    EXPECT_EQ(db.count("CREDIT", "NOM_USER = 'CAISSIER'"), 1);
}

} // namespace

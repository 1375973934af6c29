/*
 * Drives the login window by mouse and keys over a test database, and checks what it shows, what
 * it stores and what it hands to the main window. The LoginWindow fixture holds the database, the
 * recorder of dialogs and both windows; the two parameterised suites build on it, one for names
 * and passwords, one for languages. Its window() makes the windows at the first call, so a test
 * that needs other options, settings or a closed connection must arrange them before that. Dialogs
 * are not seen on screen but read back from answers. The last test calls the login check without a
 * window.
 */
#include "app/login_window.h"
#include "data/login.h"
#include "data/options.h"
#include "data/password_hash.h"
#include "ledger/TMenu_principale.h"
#include "platform/dataset.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kAdmin = QStringLiteral("ADMIN");

// Hashes the password exactly as given, without the upper-casing that the password box applies to
// typed text.
void addUser(TestDatabase& db, const QString& name, const QString& password) {
    db.connection().execute(QStringLiteral("INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES (?, ?)"),
                            {name, password_hash::hash(password)});
}

// A login window over a test database with three users, shown, with a hidden main window behind it.
class LoginWindow : public ::testing::Test {
protected:
    // ADMIN is already in the test database, so these two make the three users that the list is
    // expected to show.
    void SetUp() override {
        addUser(db, QStringLiteral("VENDEUR"), QStringLiteral("ZZ9"));
        // Created before passwords were upper-cased: can never be matched.
        addUser(db, QStringLiteral("CAISSE"), QStringLiteral("abc"));
    }

    TPassw& window() {
        if (!login) {
            // The login window is given a pointer to the main window, which therefore has to exist
            // first. It stays hidden until a login succeeds.
            main = std::make_unique<TMenu_principale>(db.dm());
            login = std::make_unique<TPassw>(db.dm(), main.get());
            login->show();
        }
        return *login;
    }
    template <class W> W* child(const char* name) {
        W* w = window().findChild<W*>(QString::fromLatin1(name));
        // An ASSERT cannot be used in a function that returns a value, so a missing widget is
        // recorded here under its name and the null pointer is still returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* userBox() { return child<QComboBox>("userBox"); }
    QLineEdit* passwordBox() { return child<QLineEdit>("passwordBox"); }
    QPushButton* enter() { return child<QPushButton>("enterButton"); }
    // For names that are in the list. A name that is not there has to go through typeName(), since
    // findText() gives -1 for it.
    void choose(const QString& name) { userBox()->setCurrentIndex(userBox()->findText(name)); }
    void typeName(const QString& name) { QTest::keyClicks(userBox()->lineEdit(), name); }
    void typePassword(const QString& password) { QTest::keyClicks(passwordBox(), password); }
    bool mainShown() { return main && main->isVisible(); }

    // The order matters at the end of a test: members are destroyed from the last to the first, so
    // the login window goes before the main window it points to, and both go before the database.
    TestDatabase db;
    DialogAnswerer answers;
    std::unique_ptr<TMenu_principale> main;
    std::unique_ptr<TPassw> login;
};

// Refused means a failure message and a counted attempt; Nothing means that the click is ignored,
// with no message and no attempt counted.
enum class Expect { Opens, Refused, Nothing };

struct LoginCase {
    const char* what;
    const char* chosen; // chosen from the list, or null
    const char* typed;  // typed in the user box, or null
    const char* password;
    Expect expect;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.what;
}

// Joins the fixture with a parameter, so the table of cases runs on the same windows and helpers
// as the plain tests.
class LoginCases : public LoginWindow, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCases, Entrer) {
    const LoginCase& c = GetParam();
    window();
    if (c.chosen)
        choose(QString::fromUtf8(c.chosen));
    if (c.typed)
        typeName(QString::fromUtf8(c.typed));
    typePassword(QString::fromUtf8(c.password));
    QTest::mouseClick(enter(), Qt::LeftButton);

    switch (c.expect) {
    case Expect::Opens:
        EXPECT_TRUE(mainShown());
        // Shown modally: the login window takes no second "Entrer" while it is still up.
        EXPECT_EQ(main->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(main->currentUser(), userBox()->currentText());
        EXPECT_TRUE(answers.shown.empty()) << answers.texts().join('|').toStdString();
        break;
    case Expect::Refused:
        EXPECT_FALSE(mainShown());
        EXPECT_EQ(answers.texts(), QStringList{login::kFailureMessage});
        // The message is a dialog with a single answer, which sets it apart from the "information"
        // one shown at the third failure.
        EXPECT_EQ(answers.shown.front().kind, QStringLiteral("yesOnly"));
        // The focus goes back to the password, ready for another try.
        EXPECT_EQ(window().focusWidget(), passwordBox());
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(main->currentUser(), QString());
        break;
    case Expect::Nothing:
        EXPECT_FALSE(mainShown());
        EXPECT_TRUE(answers.shown.empty());
        // An incomplete entry must not use up one of the three attempts after which the
        // application ends.
        EXPECT_EQ(window().failedAttempts(), 0);
        break;
    }
}

// The box upper-cases what is typed, so "ab12c" arrives as "AB12C" and matches the hash of ADMIN,
// while "abc" arrives as "ABC" and cannot match CAISSE, whose hash was made from "abc". Names get
// no such help: "admin" is not ADMIN.
INSTANTIATE_TEST_SUITE_P(
    Users, LoginCases,
    ::testing::Values(LoginCase{"right name and password", "ADMIN", nullptr, "AB12C", Expect::Opens},
                      LoginCase{"password typed in lower case", "ADMIN", nullptr, "ab12c", Expect::Opens},
                      LoginCase{"second user", "VENDEUR", nullptr, "zz9", Expect::Opens},
                      LoginCase{"wrong password", "ADMIN", nullptr, "AB12D", Expect::Refused},
                      LoginCase{"password of another user", "VENDEUR", nullptr, "AB12C", Expect::Refused},
                      LoginCase{"stored in lower case", "CAISSE", nullptr, "abc", Expect::Refused},
                      LoginCase{"name not in the list", nullptr, "INCONNU", "AB12C", Expect::Refused},
                      LoginCase{"name in another case", nullptr, "admin", "AB12C", Expect::Refused},
                      LoginCase{"empty user box", nullptr, nullptr, "AB12C", Expect::Nothing},
                      LoginCase{"empty password", "ADMIN", nullptr, "", Expect::Nothing}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "second user" becomes
        // "second_user". The cast is needed because isalnum() is undefined for negative char
        // values. Two descriptions that differ only in punctuation would collide.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(LoginWindow, ShowsTheUsersInKeyOrderWithAnEmptyBoxAndFocusInIt) {
    window();
    ASSERT_EQ(userBox()->count(), 3);
    EXPECT_EQ(userBox()->itemText(0), kAdmin);
    // VENDEUR comes before CAISSE: the order is that in which the users were added, not the
    // alphabetical one.
    EXPECT_EQ(userBox()->itemText(1), QStringLiteral("VENDEUR"));
    EXPECT_EQ(userBox()->itemText(2), QStringLiteral("CAISSE"));
    EXPECT_EQ(userBox()->currentText(), QString());
    EXPECT_EQ(passwordBox()->text(), QString());
    EXPECT_EQ(window().focusWidget(), userBox());
    EXPECT_TRUE(window().windowFlags() & Qt::FramelessWindowHint);
}

// The password check works on the current row of the user list, so choosing a name in the box has
// to move the list along with it.
TEST_F(LoginWindow, ChoosingANameMakesItsRowCurrent) {
    window();
    choose(QStringLiteral("CAISSE"));
    EXPECT_EQ(window().userList().field(QStringLiteral("NOM_USER")).toString(), QStringLiteral("CAISSE"));
    choose(QStringLiteral("VENDEUR"));
    EXPECT_EQ(window().userList().field(QStringLiteral("NOM_USER")).toString(), QStringLiteral("VENDEUR"));
}

TEST_F(LoginWindow, PasswordBoxIsMaskedUpperCaseAndFiveCharactersLong) {
    window();
    // Seven letters are typed: the first five are kept in upper case and "fg" is dropped.
    typePassword(QStringLiteral("abcdefg"));
    EXPECT_EQ(passwordBox()->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(passwordBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passwordBox()->displayText().contains('A'), false);
}

TEST_F(LoginWindow, EnterKeysLeadFromTheUserBoxToTheMainWindow) {
    window();
    // Qt gives the keyboard focus to widgets of the active window, so the window is made active
    // before the keys are sent.
    QApplication::setActiveWindow(&window());
    typeName(kAdmin);
    QTest::keyClick(userBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window().focusWidget(), passwordBox());
    EXPECT_EQ(userBox()->currentText(), kAdmin);
    typePassword(test_passwords::kAdmin);
    QTest::keyClick(passwordBox(), Qt::Key_Return);
    EXPECT_TRUE(mainShown());
    EXPECT_EQ(main->currentUser(), kAdmin);
}

TEST_F(LoginWindow, HidesOnceTheMainWindowIsActive) {
    window();
    choose(kAdmin);
    typePassword(test_passwords::kAdmin);
    QTest::mouseClick(enter(), Qt::LeftButton);
    ASSERT_TRUE(mainShown());
    // Right after the click both windows are visible; the login window waits for the main one to
    // become active before it hides.
    EXPECT_TRUE(window().isVisible());
    // The window system makes the shown main window the active one.
    QApplication::setActiveWindow(main.get());
    // The hiding may come through the event loop, so the loop is run for up to 2 s instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window().isVisible(); }, 2000));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(LoginWindow, TheMainWindowOpensCentredOverTheLoginWindow) {
    window();
    choose(kAdmin);
    typePassword(test_passwords::kAdmin);
    QTest::mouseClick(enter(), Qt::LeftButton);
    ASSERT_TRUE(mainShown());
    // Centres are whole pixels, so two windows with odd and even sizes cannot match exactly; the
    // checks below allow 2 pixels.
    const QPoint offset = main->frameGeometry().center() - window().frameGeometry().center();
    // Kept on the screen: a window larger than the screen starts at its corner.
    const QRect screen = window().screen()->availableGeometry();
    // A side longer than the screen cannot be centred and kept on it too, so that direction is
    // left to the corner check at the end.
    if (main->frameGeometry().width() <= screen.width())
        EXPECT_LE(std::abs(offset.x()), 2);
    if (main->frameGeometry().height() <= screen.height())
        EXPECT_LE(std::abs(offset.y()), 2);
    EXPECT_TRUE(screen.contains(main->frameGeometry().topLeft()));
}

TEST_F(LoginWindow, TheArabicTitleIsTheMainWindowsOne) {
    window();
    window().findChild<QRadioButton*>(QStringLiteral("interfaceArabic"))->click();
    const QString title = window().findChild<QLabel*>(QStringLiteral("loginTitle"))->text();
    EXPECT_EQ(title, QString::fromUtf8("أورلانتيس - الديون و التسديدات"));
    // The main window is switched by hand because no login takes place here; the two titles are
    // set in separate windows and must agree.
    main->setInterfaceLanguage(Language::Arabic);
    EXPECT_EQ(main->windowTitle(), title);
}

TEST_F(LoginWindow, FailuresLeaveTheWindowOpenAndALaterSuccessOpensTheMainWindow) {
    window();
    choose(kAdmin);
    typePassword(QStringLiteral("NO"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    // The refused "NO" is still in the box, so a second click is a second failure. Had the box
    // been emptied, this click would be ignored and one message would be counted instead of two.
    QTest::mouseClick(enter(), Qt::LeftButton);
    EXPECT_EQ(answers.texts("yesOnly").size(), 2);
    EXPECT_TRUE(window().isVisible());
    passwordBox()->clear();
    typePassword(test_passwords::kAdmin);
    QTest::mouseClick(enter(), Qt::LeftButton);
    EXPECT_TRUE(mainShown());
    // A login logs nothing (the users the case made are logged as added).
    EXPECT_EQ(db.count(QStringLiteral("ACTION_UTILISATEUR"), QStringLiteral("ACTION_UTILISATEUR <> 'Ajouter Utilisateur'")), 0);
}

// Runs the event loop until the application is ended, or 5 s; gives exec()'s result (-1 on time-out).
// Its timers end with it: none is left to end a loop of a later test.
int runUntilEnded(std::function<void()> action) {
    QObject scope;
    // The action must run inside exec(): an exit requested before the loop has started has no
    // effect, and the loop would then run on until the time-out.
    QTimer::singleShot(0, &scope, action);
    QTimer::singleShot(5000, &scope, [] { QCoreApplication::exit(-1); });
    return QCoreApplication::exec();
}

TEST_F(LoginWindow, TheThirdFailureEndsTheApplication) {
    window();
    choose(kAdmin);
    typePassword(QStringLiteral("NO"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    QTest::mouseClick(enter(), Qt::LeftButton);
    ASSERT_TRUE(window().isVisible());
    const int result = runUntilEnded([&] { QTest::mouseClick(enter(), Qt::LeftButton); });
    // 0 comes from the application ending itself; -1 would mean that the 5 s ran out.
    EXPECT_EQ(result, 0);
    // The third failure adds no further failure message: the notice about the three attempts takes
    // its place.
    EXPECT_EQ(answers.texts("yesOnly").size(), 2);
    EXPECT_EQ(answers.texts("information"),
              QStringList{QStringLiteral("Vous n'avez le droit qu'au 3 essais...")});
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(mainShown());
}

// Leaving by the button is an ordinary end: the result is 0 and no question is asked.
TEST_F(LoginWindow, QuitterEndsTheApplication) {
    window();
    const int result =
        runUntilEnded([&] { QTest::mouseClick(child<QPushButton>("quitButton"), Qt::LeftButton); });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(answers.shown.empty());
}

// ---- languages ----

QRadioButton* radio(TPassw& w, const char* name) {
    // Takes the window as an argument, so it also serves a second login window that is not the
    // fixture's.
    return w.findChild<QRadioButton*>(QString::fromLatin1(name));
}

TEST_F(LoginWindow, WithNoOptionNothingIsCheckedAndTheWindowIsArabic) {
    window();
    for (const char* name : {"interfaceArabic", "interfaceFrench", "writingArabic", "writingFrench"})
        EXPECT_FALSE(radio(window(), name)->isChecked()) << name;
    // Arabic is what the window falls back to; the unchecked buttons show that this is not a
    // stored choice.
    EXPECT_EQ(window().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(enter()->text(), QStringLiteral("دخول"));
    EXPECT_TRUE(window().translator().untranslated(window().currentLocalizer()).isEmpty())
        << window().translator().untranslated(window().currentLocalizer()).join('|').toStdString();
    // Showing the window must not write the fallback into the options: the table stays empty until
    // a button is clicked.
    EXPECT_EQ(db.count(QStringLiteral("OPTION_KORVAL")), 0);
}

TEST_F(LoginWindow, LanguageButtonsStoreTheOptionsAndSwitchTheWindowAtOnce) {
    window();
    QTest::mouseClick(radio(window(), "interfaceFrench"), Qt::LeftButton);
    EXPECT_EQ(ReadString(db.dm(), QStringLiteral("interface")), QStringLiteral("Francais"));
    EXPECT_EQ(window().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(enter()->text(), QStringLiteral("Entrer"));
    EXPECT_EQ(child<QPushButton>("maintenanceButton")->text(), QStringLiteral("Maintenance\nà distance"));

    QTest::mouseClick(radio(window(), "writingFrench"), Qt::LeftButton);
    EXPECT_EQ(ReadString(db.dm(), QStringLiteral("interface_ecreture")), QStringLiteral("Francais_ecreture"));

    QTest::mouseClick(radio(window(), "interfaceArabic"), Qt::LeftButton);
    EXPECT_EQ(ReadString(db.dm(), QStringLiteral("interface")), QStringLiteral("Arabic"));
    EXPECT_EQ(window().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(enter()->text(), QStringLiteral("دخول"));
    EXPECT_EQ(radio(window(), "interfaceArabic")->text(), QStringLiteral("العربية"));
    // The writing-language buttons keep their captions.
    EXPECT_EQ(radio(window(), "writingArabic")->text(), QStringLiteral("Arabic"));
    EXPECT_EQ(radio(window(), "writingFrench")->text(), QStringLiteral("Francais"));
    // The interface and writing buttons are two separate groups: going back to Arabic for the
    // interface unchecks its French button and leaves the writing choice alone.
    EXPECT_TRUE(radio(window(), "writingFrench")->isChecked());
    EXPECT_FALSE(radio(window(), "interfaceFrench")->isChecked());
    // Three clicks leave two rows, because the second choice of the interface language replaces
    // the stored value instead of adding one.
    EXPECT_EQ(db.count(QStringLiteral("OPTION_KORVAL")), 2);
}

TEST_F(LoginWindow, ChosenLanguagesAreRememberedForTheNextWindow) {
    window();
    QTest::mouseClick(radio(window(), "interfaceFrench"), Qt::LeftButton);
    QTest::mouseClick(radio(window(), "writingArabic"), Qt::LeftButton);
    // The first window is gone before the next is made, so what the next one shows can come only
    // from the stored options.
    login.reset();
    TPassw next(db.dm(), main.get());
    EXPECT_TRUE(radio(next, "interfaceFrench")->isChecked());
    EXPECT_TRUE(radio(next, "writingArabic")->isChecked());
    EXPECT_FALSE(radio(next, "interfaceArabic")->isChecked());
    EXPECT_EQ(next.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(next.findChild<QPushButton*>(QStringLiteral("quitButton"))->text(), QStringLiteral("Quitter"));
}

TEST_F(LoginWindow, AnUnknownStoredValueChecksNothing) {
    writeString(db.dm(), QStringLiteral("interface"), QStringLiteral("English"));
    // "Arabic" is a valid value for the interface option but not for this one, which uses
    // "Arabic_ecreture". A value that matches neither button leaves its group unchecked.
    writeString(db.dm(), QStringLiteral("interface_ecreture"), QStringLiteral("Arabic"));
    window();
    for (const char* name : {"interfaceArabic", "interfaceFrench", "writingArabic", "writingFrench"})
        EXPECT_FALSE(radio(window(), name)->isChecked()) << name;
    EXPECT_EQ(window().layoutDirection(), Qt::RightToLeft);
}

struct HandOverCase {
    const char* interface;
    const char* writing;
    // The two options end in different forms in the main window: the interface as a Language, the
    // writing as the marker text in the next field.
    Language mainLanguage;
    const char* marker;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << c.interface << '/' << c.writing;
}

class LanguageHandOver : public LoginWindow, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(LanguageHandOver, LoginGivesTheCheckedLanguagesToTheMainWindow) {
    const HandOverCase& c = GetParam();
    // Tests the first character: an option with an empty text is not written at all, which differs
    // from storing an empty value.
    if (*c.interface)
        writeString(db.dm(), QStringLiteral("interface"), QString::fromLatin1(c.interface));
    if (*c.writing)
        writeString(db.dm(), QStringLiteral("interface_ecreture"), QString::fromLatin1(c.writing));
    window();
    choose(kAdmin);
    typePassword(test_passwords::kAdmin);
    QTest::mouseClick(enter(), Qt::LeftButton);
    ASSERT_TRUE(mainShown());
    EXPECT_EQ(main->currentLocalizer().language(), c.mainLanguage);
    EXPECT_EQ(main->writingMarker(), QString::fromLatin1(c.marker));
}

// The mixed pairs show that the two languages are handed over independently, neither being derived
// from the other.
INSTANTIATE_TEST_SUITE_P(
    Options, LanguageHandOver,
    ::testing::Values(HandOverCase{"", "", Language::Arabic, "Arabic_ecreture"},
                      HandOverCase{"Francais", "Francais_ecreture", Language::French, "Francais_ecreture"},
                      HandOverCase{"Francais", "Arabic_ecreture", Language::French, "Arabic_ecreture"},
                      HandOverCase{"Arabic", "Francais_ecreture", Language::Arabic, "Francais_ecreture"}));

// ---- failures and the remote-support tool ----

TEST_F(LoginWindow, AnUnreadableUserListShowsTheErrorAndStaysEmpty) {
    // Closed before the windows exist, so the first reading of the user list already fails.
    db.connection().close();
    window();
    EXPECT_EQ(userBox()->count(), 0);
    const QStringList errors = answers.texts(QStringLiteral("error"));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().contains(QStringLiteral("not open"))) << errors.last().toStdString();
    // Drops the reading errors, so that the last check sees the login's own message.
    answers.shown.clear();
    typeName(kAdmin);
    typePassword(test_passwords::kAdmin);
    QTest::mouseClick(enter(), Qt::LeftButton);
    EXPECT_FALSE(mainShown());
    // With no users read there is no row to compare with, so even the right name and password are
    // refused like a wrong password.
    EXPECT_EQ(answers.texts("yesOnly"), QStringList{login::kFailureMessage});
}

TEST_F(LoginWindow, MaintenanceStartsTheRemoteSupportProgram) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("support-tool"));
    const QString ran = dir.filePath(QStringLiteral("ran"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(ran).toUtf8());
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    InstallationSettings settings = db.dm().settings();
    settings.remoteSupportCommand = program;
    db.dm().setSettings(settings);
    window();
    QTest::mouseClick(child<QPushButton>("maintenanceButton"), Qt::LeftButton);
    // The tool runs as a separate process, so its effect, the file "ran", is waited for and not
    // expected at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ran); }, 5000));
    EXPECT_TRUE(answers.shown.empty());
}

TEST_F(LoginWindow, AMissingRemoteSupportProgramDoesNothing) {
    InstallationSettings settings = db.dm().settings();
    settings.remoteSupportCommand = QStringLiteral("no-such-remote-support-tool");
    db.dm().setSettings(settings);
    window();
    QTest::mouseClick(child<QPushButton>("maintenanceButton"), Qt::LeftButton);
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_TRUE(window().isVisible());
}

// ---- the logic alone ----

TEST(LoginCheck, NeedsTheCurrentRowOfTheList) {
    TestDatabase db;
    // Made without a parent, so the unique_ptr below is its sole owner.
    Dataset* users = login::makeUserList(db.dm(), nullptr);
    std::unique_ptr<Dataset> owner(users);
    // Not yet read: no current row, so nobody can log in.
    EXPECT_EQ(login::check(*users, kAdmin, test_passwords::kAdmin), login::Check::Refused);
    users->open();
    EXPECT_EQ(login::check(*users, kAdmin, test_passwords::kAdmin), login::Check::Accepted);
    // ADMIN is the current row here, so these two results come from the empty name or password and
    // not from a missing row. The window ignores such entries silently.
    EXPECT_EQ(login::check(*users, kAdmin, QString()), login::Check::Incomplete);
    EXPECT_EQ(login::check(*users, QString(), test_passwords::kAdmin), login::Check::Incomplete);
}

} // namespace

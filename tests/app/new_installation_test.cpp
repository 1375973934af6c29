// The first start of the installed program in the user's own folder: the window that makes a new
// installation there, in French and in Arabic.
#include "app/new_installation.h"
#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "platform/firebird/fb_connection.h"
#include "tests/support/layout_checks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes an empty file together with its parent folders. A failed ASSERT leaves this function only;
// the calling test goes on.
void touch(const QString& file) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class NewInstallation : public ::testing::Test {
protected:
    // Members are built in this order: the folder path needs the temporary directory, and the
    // window needs the path. The folder "credit-ledger" itself is not made here, so the window
    // starts with a place that does not exist yet.
    QTemporaryDir dir;
    QString folder = withTrailingSeparator(dir.path() + QStringLiteral("/credit-ledger"));
    TNouvelle_installation window{folder};

    void type(const char* box, const QString& text) {
        auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(box));
        // One test fills the same window several times, so the old text is removed first. Typing
        // by keys lets the box apply its own limits and upper-casing as for a user.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void fill(const QString& admin, const QString& adminAgain, const QString& deletion,
              const QString& deletionAgain) {
        type("adminBox", admin);
        type("adminAgainBox", adminAgain);
        type("deletionBox", deletion);
        type("deletionAgainBox", deletionAgain);
    }
    void clickCreate() { window.findChild<QPushButton*>(QStringLiteral("createButton"))->click(); }
    void showArabic() {
        // The button switches between the two languages, so a click when Arabic is already shown
        // would lead back to French.
        if (window.currentLocalizer().language() != Language::Arabic)
            window.findChild<QPushButton*>(QStringLiteral("languageButton"))->click();
    }
};

TEST_F(NewInstallation, MakesTheInstallationWithThePasswordsTyped) {
    // The two entries for ADMIN differ in case only and must count as the same password.
    fill(QStringLiteral("ab12c"), QStringLiteral("AB12C"), QStringLiteral("4321"), QStringLiteral("4321"));
    clickCreate();
    EXPECT_EQ(window.result(), QDialog::Accepted) << window.shownFault().toStdString();
    EXPECT_FALSE(new_installation::isEmptyFolder(folder));

    const InstallationSettings settings = InstallationSettings::load(InstallationSettings::fileFor(folder));
    EXPECT_TRUE(settings.isDeletionPassword(QStringLiteral("4321")));
    // "1234" must fail as well as "4321" succeed, otherwise a check that accepts anything would
    // pass.
    EXPECT_FALSE(settings.isDeletionPassword(QStringLiteral("1234")));
    // The installation includes the report files beside the settings and the database; this one
    // stands for them.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("etat/bon_credit_A5.html")).isFile());

    fb::Connection connection;
    fb::ConnectionSettings database;
    // The path is worked out from the folder by the same function the program's tests use
    // elsewhere, not taken from the window.
    database.database = connectionModeOf(folder).localDatabase;
    connection.open(database);
    const fb::Rows users = connection.query(QStringLiteral("SELECT NOM_USER, MOT_PASS FROM UTILISATEUR"));
    ASSERT_EQ(users.values.size(), 1);
    EXPECT_EQ(users.values[0][0].toString().trimmed(), QStringLiteral("ADMIN"));
    // Typed in lower case, kept as the login window types it: upper case.
    EXPECT_TRUE(password_hash::verify(users.values[0][1].toString(), QStringLiteral("AB12C")));
}

TEST_F(NewInstallation, RefusesWhatCannotMakeAnInstallationInTheWindowsLanguage) {
    struct Case {
        QString admin, adminAgain, deletion, deletionAgain, french, arabic;
    };
    // Each row breaks a single rule, so the message shows which one was found. For "12a4" the
    // outcome does not depend on the box: with the letter dropped, "124" has three digits and gets
    // the same message.
    const Case cases[] = {
        {"", "", "1234", "1234", "Le mot de passe de ADMIN a de 1 à 5 caractères.",
         "كلمة مرور ADMIN من 1 إلى 5 أحرف."},
        {"AB1", "AB2", "1234", "1234", "Les deux mots de passe de ADMIN ne sont pas les mêmes.",
         "كلمتا مرور ADMIN غير متطابقتين."},
        {"AB1", "AB1", "123", "123", "Le mot de passe de suppression a 4 chiffres.",
         "كلمة مرور الحذف من 4 أرقام."},
        {"AB1", "AB1", "12a4", "12a4", "Le mot de passe de suppression a 4 chiffres.",
         "كلمة مرور الحذف من 4 أرقام."},
        {"AB1", "AB1", "1234", "1243", "Les deux mots de passe de suppression ne sont pas les mêmes.",
         "كلمتا مرور الحذف غير متطابقتين."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.french.toStdString());
        // The rule is checked twice, once by calling the function, which answers in French, and
        // once through the window, which shows the fault in its own language.
        EXPECT_EQ(new_installation::refusal(c.admin, c.adminAgain, c.deletion, c.deletionAgain), c.french);
        fill(c.admin, c.adminAgain, c.deletion, c.deletionAgain);
        clickCreate();
        EXPECT_NE(window.result(), QDialog::Accepted);
        // In the first round a fault already on show may have to change language; in later rounds
        // the window is Arabic already, so the new fault must appear in Arabic directly.
        showArabic();
        EXPECT_EQ(window.shownFault(), c.arabic);
        EXPECT_TRUE(new_installation::isEmptyFolder(folder)) << "nothing is made on a refusal";
    }
    // The boxes themselves take no more than the passwords can hold.
    fill(QStringLiteral("ABCDEFG"), QString(), QStringLiteral("12345x"), QString());
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("adminBox"))->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("deletionBox"))->text(), QStringLiteral("1234"));
    // Called directly, the function gets six characters that the box would have cut to five, so it
    // must enforce the limit by itself.
    EXPECT_EQ(new_installation::refusal(QStringLiteral("ABCDEF"), QStringLiteral("ABCDEF"),
                                        QStringLiteral("1234"), QStringLiteral("1234")),
              QStringLiteral("Le mot de passe de ADMIN a de 1 à 5 caractères."));
}

TEST_F(NewInstallation, AFailedCreationIsShownWithTheEnginesText) {
    // The folder's place is taken by a file: nothing can be made there.
    touch(dir.path() + QStringLiteral("/credit-ledger"));
    fill(QStringLiteral("AB1"), QStringLiteral("AB1"), QStringLiteral("1234"), QStringLiteral("1234"));
    clickCreate();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.shownFault().startsWith(QStringLiteral("La création de l'installation a échoué :\n")))
        << window.shownFault().toStdString();
    // The French heading with its line break has 41 characters, so more than 45 means that at
    // least five characters of the cause follow it.
    EXPECT_GT(window.shownFault().size(), 45);
    showArabic();
    EXPECT_TRUE(window.shownFault().startsWith(QStringLiteral("فشل إنشاء التثبيت:\n")));
}

TEST_F(NewInstallation, ShowsEveryTextInBothLanguagesWithinItsSize) {
    // Two clicks on the switching button show both languages, whichever one the window starts in.
    for (int i = 0; i < 2; ++i) {
        window.findChild<QPushButton*>(QStringLiteral("languageButton"))->click();
        const Localizer& shown = window.currentLocalizer();
        SCOPED_TRACE(shown.name().toStdString());
        if (shown.language() == Language::Arabic)
            EXPECT_TRUE(window.translator().untranslated(shown).isEmpty())
                << window.translator().untranslated(shown).join('|').toStdString();
        EXPECT_EQ(window.layoutDirection(), shown.direction());
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("folderLabel"))->text(),
                  QDir::toNativeSeparators(folder));
        // The window is shown before it is measured, because Qt settles the sizes of a layout when
        // its window is shown.
        window.show();
        EXPECT_TRUE(layout_checks::faults(window).isEmpty())
            << layout_checks::faults(window).join('|').toStdString();
        window.hide();
    }
}

// Each of these files alone is enough to rule the folder out, so a new installation cannot be made
// over part of an existing one.
TEST(NewInstallationFolder, IsOfferedOnlyWhereNothingOfALedgerIs) {
    struct Case {
        const char* name;
        const char* file; // nullptr: the folder is empty
        bool empty;
    };
    for (const Case& c : {Case{"empty", nullptr, true}, Case{"database", "data/KORVAL.ORL", false},
                          Case{"settings", "data/settings.ini", false}, Case{"Ch.txt", "Ch.txt", false},
                          Case{"client library", "libfbclient.so", false}}) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so that a file from an earlier one cannot decide the
        // result.
        QTemporaryDir dir;
        const QString folder = withTrailingSeparator(dir.path());
        if (c.file)
            touch(folder + QString::fromLatin1(c.file));
        EXPECT_EQ(new_installation::isEmptyFolder(folder), c.empty);
    }
}


// Driven by keys alone, in both languages: Tab goes from each box to the next in the order they read,
// and Enter in the last one makes the installation.
TEST_F(NewInstallation, TabGoesFromBoxToBoxAndEnterMakesTheInstallation) {
    for (const bool arabic : {false, true}) {
        QTemporaryDir other;
        const QString otherFolder = withTrailingSeparator(other.path() + QStringLiteral("/credit-ledger"));
        // Each language gets its own window and folder, because a successful creation finishes the
        // dialog and leaves the folder no longer empty.
        TNouvelle_installation keyed{otherFolder};
        if (arabic && keyed.currentLocalizer().language() != Language::Arabic)
            keyed.findChild<QPushButton*>(QStringLiteral("languageButton"))->click();
        keyed.show();
        QApplication::setActiveWindow(&keyed);
        // Without an active window the application has no focus widget, and the steps below would
        // have nothing to type into.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&keyed));
        const char* boxes[] = {"adminBox", "adminAgainBox", "deletionBox", "deletionAgainBox"};
        const char* typed[] = {"AB12C", "AB12C", "4321", "4321"};
        keyed.findChild<QLineEdit*>(QString::fromLatin1(boxes[0]))->setFocus();
        for (int i = 0; i < 4; ++i) {
            // Asks where the focus really is instead of looking the box up by name, so a wrong Tab
            // order is noticed.
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            EXPECT_EQ(focused->objectName(), QString::fromLatin1(boxes[i])) << (arabic ? "Arabic" : "French");
            QTest::keyClicks(focused, QString::fromLatin1(typed[i]));
            // No Tab after the fourth box: the focus must stay there for Enter to be pressed in
            // it.
            if (i < 3)
                QTest::keyClick(focused, Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(keyed.result(), QDialog::Accepted) << keyed.shownFault().toStdString();
        EXPECT_FALSE(new_installation::isEmptyFolder(otherFolder));
    }
}

} // namespace

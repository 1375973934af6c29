/*
 * Checks the rules for adding, deleting and re-passwording users through the operations
 * themselves, with no window. A refusal comes back as a value carrying the field at fault and a
 * message, while a write the database rejects throws fb::Error. Changing a password takes two
 * calls: checkPasswordChange validates and returns a change, and writeBack stores it. Most checks
 * read the tables again or try a login, so they test what was stored and not just what was
 * returned.
 */
#include "data/login.h"
#include "data/password_hash.h"
#include "platform/dataset.h"
#include "tests/support/test_database.h"
#include "tests/users/user_test_support.h"
#include "users/user_operations.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>
#include <memory>

namespace {

using user_test::keyOf;
using user_test::logIn;
using user_test::storedHash;

using Field = users::Refusal::Field;

TEST(Users, AUserAddedInLowerCaseIsStoredInUpperCaseAndLogsInTypedEitherWay) {
    TestDatabase db;
    // An empty result means success. The name loses its outer spaces and its case before it is
    // stored, so "  caissier " is found below as "CAISSIER".
    EXPECT_FALSE(users::addUser(db.dm(), "  caissier ", "ab1"));
    const QString hash = storedHash(db, "CAISSIER");
    EXPECT_TRUE(password_hash::isHash(hash)) << hash.toStdString();
    EXPECT_EQ(logIn(db, "CAISSIER", "AB1"), login::Check::Accepted);
    EXPECT_EQ(logIn(db, "CAISSIER", "ab1"), login::Check::Accepted);
    EXPECT_EQ(logIn(db, "CAISSIER", "AB2"), login::Check::Refused);
    // The list the windows read never holds the hash.
    Dataset list(db.connection(), "UTILISATEUR", users::userListSql());
    list.open();
    ASSERT_EQ(list.rowCount(), 2);
    for (int row = 0; row < list.rowCount(); ++row)
        EXPECT_EQ(list.value(row, "MOT_PASS").toString(), users::kPasswordMask);
    // ADMIN is on row 0, so the new user is on row 1 of the list.
    EXPECT_EQ(list.value(1, "NOM_USER").toString(), "CAISSIER");
}

struct AddCase {
    const char* what;
    QString name;
    QString password;
    Field field;
    const char* messagePart;
};

TEST(Users, AddingIsRefusedWithAMessageAndNothingSaved) {
    // The lengths are one past the limits: 21 characters against 20 for a name, 6 against 5 for a
    // password. "admin" becomes ADMIN before it is compared, so it collides with the existing user
    // and the message names it in capitals.
    const AddCase cases[] = {
        {"empty name", "", "AB1", Field::Name, "nom"},
        {"spaces only", "   ", "AB1", Field::Name, "nom"},
        {"empty password", "ALI", "", Field::Password, "mot de passe"},
        {"name of 21 characters", QString(21, 'N'), "AB1", Field::Name, "20"},
        {"password of 6 characters", "ALI", "ABCDEF", Field::Password, "5"},
        {"name that exists, typed in lower case", "admin", "AB1", Field::Name, "ADMIN"},
    };
    for (const AddCase& c : cases) {
        TestDatabase db;
        const std::optional<users::Refusal> refusal = users::addUser(db.dm(), c.name, c.password);
        // The checks below dereference the refusal, so the test has to stop here when there is
        // none.
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->field, c.field) << c.what;
        EXPECT_TRUE(refusal->message.contains(QString::fromUtf8(c.messagePart)))
            << c.what << ": " << refusal->message.toStdString();
        // A new database holds ADMIN alone, so a count of 1 means the refused user left no row.
        EXPECT_EQ(db.count("UTILISATEUR"), 1) << c.what;
    }
}

TEST(Users, AdminAndTheUserLoggedInCannotBeDeletedOthersKeepTheirNameOnWhatTheyDid) {
    TestDatabase db;
    ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
    ASSERT_FALSE(users::addUser(db.dm(), "VENDEUR", "AB2"));
    const int tiers = db.addTiers("ALI");
    db.addEntry(tiers, "CREDIT", 100.0, QDate::currentDate());
    // The entry is put under the cashier's name by hand. There is no WHERE clause because this is
    // the only credit in the database.
    db.connection().execute("UPDATE CREDIT SET NOM_USER = 'CAISSIER'");
    db.dm().callProcedure("ACTION_UTILISATEUR_INS",
                          {QVariant(), QVariant(), "Nouveau Crédit", QDate::currentDate(),
                           QTime::currentTime(), "CAISSIER", "ALI", "CREDIT"});

    const int admin = keyOf(db, "ADMIN");
    // The last argument is the user logged in. CAISSIER is passed here, so the refusal comes from
    // ADMIN being protected and not from ADMIN being the one at work.
    EXPECT_EQ(users::deleteUser(db.dm(), admin, "ADMIN", "CAISSIER"), users::Deletion::Protected);
    EXPECT_EQ(users::deleteUser(db.dm(), keyOf(db, "VENDEUR"), "VENDEUR", "VENDEUR"),
              users::Deletion::LoggedIn);
    EXPECT_EQ(db.count("UTILISATEUR"), 3);

    EXPECT_EQ(users::deleteUser(db.dm(), keyOf(db, "CAISSIER"), "CAISSIER", "ADMIN"),
              users::Deletion::Deleted);
    EXPECT_EQ(db.count("UTILISATEUR", "NOM_USER = 'CAISSIER'"), 0);
    // The credit and the log row hold the user's name as text, so both still show who acted once
    // the user row is gone.
    EXPECT_EQ(db.count("CREDIT", "NOM_USER = 'CAISSIER'"), 1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "NOM_PRENOM_UTILISATEUR = 'CAISSIER'"), 1);

    // The database itself refuses to delete ADMIN, whoever asks.
    EXPECT_THROW(db.dm().callProcedure("UTILISATEUR_DEL", {admin}), fb::Error);
    EXPECT_EQ(db.count("UTILISATEUR", "NOM_USER = 'ADMIN'"), 1);
}

// One attempt to change CAISSIER's password, which is AB1 at the start of each case. The case is
// refused at the given field, or accepted when there is none.
struct ChangeCase {
    const char* what;
    QString current;
    QString newPassword;
    QString confirmation;
    std::optional<Field> refusedAt; // nullopt: accepted
};

TEST(Users, APasswordChangeNeedsTheCurrentPasswordOfTheUserOrOfAdmin) {
    const ChangeCase cases[] = {
        {"the user's own password", "AB1", "XY9", "XY9", std::nullopt},
        {"its own, typed in lower case", "ab1", "xy9", "XY9", std::nullopt},
        {"ADMIN's password", test_passwords::kAdmin, "XY9", "XY9", std::nullopt},
        {"a wrong current password", "AB2", "XY9", "XY9", Field::Password},
        {"an empty current password", "", "XY9", "XY9", Field::Password},
        {"an empty new password", "AB1", "", "", Field::NewPassword},
        {"a new password too long", "AB1", "ABCDEF", "ABCDEF", Field::NewPassword},
        {"a confirmation that differs", "AB1", "XY9", "XY8", Field::Confirmation},
    };
    for (const ChangeCase& c : cases) {
        TestDatabase db;
        ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
        const QString before = storedHash(db, "CAISSIER");
        const int key = keyOf(db, "CAISSIER");
        const users::PasswordChangeCheck check =
            users::checkPasswordChange(db.dm(), key, c.current, c.newPassword, c.confirmation);
        // Checking writes nothing.
        EXPECT_EQ(storedHash(db, "CAISSIER"), before) << c.what;
        // The result holds either a refusal or a change, never both in these cases. A refused case
        // ends here because it has nothing to write.
        if (c.refusedAt) {
            ASSERT_TRUE(check.refusal) << c.what;
            EXPECT_FALSE(check.change) << c.what;
            EXPECT_EQ(check.refusal->field, *c.refusedAt) << c.what;
            EXPECT_FALSE(check.refusal->message.isEmpty()) << c.what;
            continue;
        }
        ASSERT_TRUE(check.change) << c.what;
        EXPECT_EQ(check.change->key, key);
        users::writeBack(db.dm(), check.change);
        // Each accepted case ends with XY9, even the one that typed "xy9" and confirmed "XY9",
        // because case is ignored. The old password must stop working, and ADMIN's must be
        // untouched even when it was the one that authorised the change.
        EXPECT_EQ(logIn(db, "CAISSIER", "XY9"), login::Check::Accepted) << c.what;
        EXPECT_EQ(logIn(db, "CAISSIER", "AB1"), login::Check::Refused) << c.what;
        EXPECT_EQ(logIn(db, "ADMIN", test_passwords::kAdmin), login::Check::Accepted) << c.what;
    }
}

TEST(Users, WritingBackWithoutAChangeKeepsTheStoredHashAsItIs) {
    TestDatabase db;
    ASSERT_FALSE(users::addUser(db.dm(), "CAISSIER", "AB1"));
    const QString before = storedHash(db, "CAISSIER");
    const int key = keyOf(db, "CAISSIER");
    // With no change given, the call must leave the stored password alone. Hashing the stored
    // value again, for example, would lock the user out.
    users::writeBack(db.dm());
    EXPECT_EQ(storedHash(db, "CAISSIER"), before);
    EXPECT_EQ(logIn(db, "CAISSIER", "AB1"), login::Check::Accepted);
    // Anything but a hash is refused, by the program and by the database: no password is ever stored in
    // clear.
    EXPECT_THROW(users::writeBack(db.dm(), users::PasswordChange{key, QStringLiteral("AB1"), before}), fb::Error);
    // Calling the procedure directly goes past the checks in writeBack, so this refusal comes from
    // the database.
    EXPECT_THROW(db.dm().callProcedure("UTILISATEUR_PASSWORD_SET", {key, before, "AB1"}), fb::Error);
    EXPECT_EQ(storedHash(db, "CAISSIER"), before);
    // A current hash that is not the user's nor ADMIN's changes nothing.
    EXPECT_THROW(users::writeBack(db.dm(), users::PasswordChange{key, password_hash::hash("ZZ"), "AB1"}),
                 fb::Error);
    EXPECT_EQ(storedHash(db, "CAISSIER"), before);
    // A key that names no user changes nothing.
    users::writeBack(db.dm(), users::PasswordChange{9999, password_hash::hash("ZZ"), storedHash(db, "ADMIN")});
    EXPECT_EQ(db.count("UTILISATEUR"), 2);
}

} // namespace

/*
 * Gives a ledger user or the installation's deletion password a new value and logs it. A user's
 * password lives in the database as a hash: the folder variant finds the local file and hands over
 * to the variant taking connection settings, which opens the database and updates the row. The
 * deletion password lives in the folder's settings file, while its log row goes to the database,
 * so that reset spans both. Refusals leave as fb::Error carrying the sentence to show.
 */
#include "db/password_reset.h"

#include "data/action_log.h"
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/password_hash.h"
#include "data/working_folder.h"
#include "db/installation_checks.h"
#include "platform/firebird/fb_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace password_reset {

namespace {

// Bridges the checks, which return an optional sentence, to this file's way of refusing, which is
// to throw.
void refuseIf(const std::optional<QString>& problem) {
    if (problem)
        throw fb::Error(*problem);
}

// The engine's refusal of a local database another engine holds, said as a sentence.
template <class F> void onLocalDatabase(const QString& database, F&& work) {
    // The engine's text is the one sign used to recognise a database held elsewhere. Any other
    // error goes on through a bare throw, which keeps its original type and text.
    try {
        work();
    } catch (const fb::Error& e) {
        if (e.text().contains(QLatin1String("Database already opened with engine instance"),
                              Qt::CaseInsensitive))
            throw fb::Error(installation_checks::databaseOpenText(database));
        throw;
    }
}

void resetOnConnection(DataModule1& dm, const QString& user, const QString& newPassword,
                       const QString& doneBy) {
    // The name is trimmed and put in upper case before the lookup, so " admin " finds ADMIN.
    const QString name = user.trimmed().toUpper();
    const fb::Rows found = dm.connection().query(
        QStringLiteral("SELECT CODE_USER_AUTO FROM UTILISATEUR WHERE NOM_USER = ?"), {name});
    // An UPDATE that matches no row is not an error in SQL, so without this test a mistyped name
    // would look like a successful reset.
    if (found.values.empty())
        throw fb::Error(QStringLiteral("The database has no user %1. Nothing was changed.").arg(name));
    // The password is hashed in upper case: "ab12" is stored as the hash of "AB12". Hashing it as
    // typed would store a different password from the one a login in capitals gives.
    const QString hash = password_hash::hash(newPassword.toUpper());
    // The database's administrator writes the hash itself; the database logs the new password.
    changeLogged(dm, doneBy, [&] {
        dm.connection().execute(QStringLiteral("UPDATE UTILISATEUR SET MOT_PASS = ? WHERE NOM_USER = ?"),
                                {hash, name});
    });
}

// Returns the path of the folder's database file, or throws when the folder is a workstation or
// the file is absent. Testing the file before any connection gives a missing database its own
// sentence instead of an engine error.
QString localDatabaseOf(const QString& folder) {
    if (connectionModeOf(folder).clientLibraryMode)
        throw fb::Error(
            QStringLiteral(
                "The folder %1 is a workstation of a server: a user's password is kept in the "
                "server's database. On the server, as its administrator (SYSDBA, its password in "
                "ISC_PASSWORD): ledger_createdb --reset-password USER --database "
                "/var/lib/firebird/data/KORVAL.ORL (or localhost:/var/lib/firebird/data/KORVAL.ORL "
                "while the server runs). Nothing was changed.")
                .arg(QDir::toNativeSeparators(folder)));
    const QString database = connectionModeOf(folder).localDatabase;
    if (!QFileInfo(database).isFile())
        throw fb::Error(QStringLiteral("The folder %1 holds no database (%2). Nothing was changed.")
                            .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(database)));
    return database;
}

// Draws each character independently from the operating system's generator; bounded(n) gives 0 to
// n - 1, so the index stays inside the alphabet, which must not be empty.
QString madeUp(const QString& alphabet, int length) {
    QString out;
    for (int i = 0; i < length; ++i)
        out += alphabet.at(int(QRandomGenerator::system()->bounded(alphabet.size())));
    return out;
}

} // namespace

void resetUserPassword(const QString& workingFolder, const QString& user, const QString& newPassword,
                       const QString& doneBy) {
    const QString folder = withTrailingSeparator(QFileInfo(workingFolder).absoluteFilePath());
    const QString database = localDatabaseOf(folder);
    fb::ConnectionSettings settings;
    settings.database = database;
    // The call inside picks the overload taking connection settings; the wrapper is here because a
    // local file may be held by another engine.
    onLocalDatabase(database, [&] { resetUserPassword(settings, user, newPassword, doneBy); });
}

void resetUserPassword(const fb::ConnectionSettings& database, const QString& user,
                       const QString& newPassword, const QString& doneBy) {
    // Tested before the data module exists, so a refused password never opens the database.
    if (newPassword.isEmpty() || newPassword.size() > 5)
        throw fb::Error(QStringLiteral("A user's password must have 1 to 5 characters"));
    DataModule1 dm;
    dm.openDatabase(database);
    resetOnConnection(dm, user, newPassword, doneBy);
}

void resetDeletionPassword(const QString& workingFolder, const QString& newPassword, const QString& doneBy) {
    refuseIf(installation_checks::deletionPasswordProblem(newPassword));
    const QString folder = withTrailingSeparator(QFileInfo(workingFolder).absoluteFilePath());
    const QString settingsFile = InstallationSettings::fileFor(folder);
    InstallationSettings settings = InstallationSettings::load(settingsFile);
    DataModule1 dm;
    dm.setSettings(settings);
    const ConnectionMode mode = connectionModeOf(folder);
    // Kept as one block because both modes run the same steps; local mode adds the wrapper that
    // translates the engine's refusal.
    const auto work = [&] {
        // Called for its checks alone, the path it returns is dropped: a folder without a database
        // file is refused before the data module is set up on it.
        if (!mode.clientLibraryMode)
            localDatabaseOf(folder);
        dm.DataModuleCreate(folder);
        // The log row is committed once the file is written; a file that cannot be written leaves no row.
        // The row is written by the database's own procedure, so a workstation connected as the ledger's
        // user, whose role writes no log row itself, logs its reset too.
        dm.setLedgerUser(doneBy);
        fb::Transaction transaction(dm.connection());
        dm.callProcedure(QStringLiteral("DELETION_PASSWORD_RESET_LOG"), {});
        settings.deletionPasswordHash = password_hash::hash(newPassword);
        settings.save(settingsFile);
        transaction.commit();
    };
    if (mode.clientLibraryMode)
        work();
    else
        onLocalDatabase(mode.localDatabase, work);
}

// The alphabet leaves out I, O, 0 and 1, which are easily misread, and has 24 letters and 8
// digits, so 32 to the power 5 gives 33,554,432 passwords. It has to stay in upper case, since the
// reset hashes the upper-case form while the caller shows this text.
QString madeUpUserPassword() {
    return madeUp(QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"), 5);
}

// Built as text, so leading zeros stay: "0042" keeps the four digits that deletionPasswordProblem
// asks for.
QString madeUpDeletionPassword() {
    return madeUp(QStringLiteral("0123456789"), 4);
}

} // namespace password_reset

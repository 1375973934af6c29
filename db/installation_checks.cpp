/*
 * Holds the checks and refusal sentences that run before an installation command touches anything.
 * The two password checks return a sentence when the value is refused and an empty optional when
 * it may be used, so callers such as the password reset can turn the result straight into an
 * error. The other functions build a text for a situation the caller has already detected; they
 * look at no file or database themselves.
 */
#include "db/installation_checks.h"

#include "data/working_folder.h"

#include <QDir>
#include <QRegularExpression>

namespace installation_checks {

// The length is counted on the text as given, without trimming: "ABCDE" passes, "ABCDEF" and an
// empty text do not. The password reset tests the same 1 to 5 bounds with a sentence of its own,
// so a change of the limit has to be made in both places.
std::optional<QString> adminPasswordProblem(const QString& password) {
    if (password.isEmpty() || password.size() > 5)
        return QStringLiteral("The ADMIN password must have 1 to 5 characters");
    return std::nullopt;
}

std::optional<QString> deletionPasswordProblem(const QString& password) {
    if (password.isEmpty())
        return QStringLiteral("A deletion password is needed for a new installation "
                              "(LEDGER_DELETION_PASSWORD, 4 digits)");
    // Static, so the pattern is compiled once. [0-9] is used rather than a general digit class,
    // which keeps digits of other scripts out.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(password).hasMatch())
        return QStringLiteral("The deletion password must be 4 digits (0 to 9), as the deletion prompt "
                              "asks for it");
    return std::nullopt;
}

QString workstationFolderText(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    return QStringLiteral(
               "The folder %1 is a workstation of a server: it holds %2, so its database is the one that "
               "Ch.txt names on the server, and nothing is made or changed here.\n"
               "Make the server's database on the server, as its administrator (SYSDBA): "
               "ledger_createdb /var/lib/firebird/data/KORVAL.ORL there, then give the file to the "
               "firebird user (chown firebird:firebird) and name it on the first line of this folder's "
               "Ch.txt (server/3050:/var/lib/firebird/data/KORVAL.ORL). The README says it step by step "
               "(\"Several workstations\").")
        .arg(shown, clientLibraryFileName());
}

// The folder fills each %1, so the commands can be copied as they are shown. Both values go in
// through a single arg call: a folder whose name contains "%2" is not expanded a second time.
QString installedFolderText(const QString& folder, const QString& database) {
    const QString shown = QDir::toNativeSeparators(folder);
    return QStringLiteral(
               "The folder %1 is already installed: it holds the database %2. Nothing was changed.\n"
               "- To work in it, start the ledger there (credit_ledger run in that folder, or "
               "LEDGER_WORKING_FOLDER=%1 scripts/run.sh).\n"
               "- To go back to an archive: ledger_createdb --restore ARCHIVE --working-folder %1\n"
               "- After a lost password: ledger_createdb --reset-password ADMIN --working-folder %1 "
               "(or --reset-deletion-password)")
        .arg(shown, QDir::toNativeSeparators(database));
}

// The sentence promises that nothing was changed, so it fits a refusal met before the first write.
QString databaseOpenText(const QString& database) {
    return QStringLiteral("The database %1 is open in another program (a ledger, isql-fb, gbak or a Firebird "
                          "server): close it, then run this command again. Nothing was changed.")
        .arg(QDir::toNativeSeparators(database));
}

} // namespace installation_checks

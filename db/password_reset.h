#pragma once

#include <QString>

namespace fb {
struct ConnectionSettings;
}

// Getting back in after a lost password: the administrator, on the machine that holds the database,
// gives a user (ADMIN) or the installation's deletion password a new value. Each reset leaves its row
// in the action log, with who ran it and when. Throws fb::Error with the sentence to show; nothing is
// changed then.
namespace password_reset {

// The texts of their log rows.
inline const QString kDeletionPasswordLogText = QStringLiteral("Réinitialiser code suppression");

// The user's password in the local database of a working folder. Refused in a workstation of a server
// (run it against the server's database instead, below) and while a program has the database open.
void resetUserPassword(const QString& workingFolder, const QString& user, const QString& newPassword,
                       const QString& doneBy);
// The same on a database named as the engine takes it (a file, or server/port:path as SYSDBA).
void resetUserPassword(const fb::ConnectionSettings& database, const QString& user,
                       const QString& newPassword, const QString& doneBy);
// The deletion password of a working folder's settings; its log row goes to the folder's database
// (local, or the server's through the workstation's own connection).
void resetDeletionPassword(const QString& workingFolder, const QString& newPassword, const QString& doneBy);

// Passwords made up for whoever gave none: 5 upper-case letters and digits, 4 digits.
QString madeUpUserPassword();
QString madeUpDeletionPassword();

} // namespace password_reset

#pragma once

#include <QString>
#include <optional>

class DataModule1;

// The users who may log in (UTILISATEUR): listing, adding, deleting, changing a password. Passwords
// are kept as salted hashes (data/password_hash) and never leave this file in clear.
namespace users {

// Widest texts the columns and the login window take: NOM_USER holds 20 characters, and the login's
// password box takes 5.
inline constexpr int kNameWidth = 20;
inline constexpr int kPasswordWidth = 5;
// The user that is always there and cannot be deleted.
inline const QString kAdmin = QStringLiteral("ADMIN");
// What the user list shows in place of every password, whatever its length.
inline const QString kPasswordMask = QStringLiteral("*****");

// The user list in key order: CODE_USER_AUTO, NOM_USER and MOT_PASS, the latter read as the mask, so
// that no hash reaches a window.
QString userListSql();

// Why a user or a password is refused; the message names what to correct.
struct Refusal {
    enum class Field { Name, Password, NewPassword, Confirmation };
    Field field;
    QString message;
};

// Adds a user with its name and password in upper case (spaces around the name dropped), the
// password kept as its hash (UTILISATEUR_IU with a null key). Refused, nothing written: an empty name
// or password, a name or password too long, a name that exists.
std::optional<Refusal> addUser(DataModule1& dm, const QString& name, const QString& password);

enum class Deletion { Deleted, Protected, LoggedIn };
inline const QString kProtectedMessage =
    QStringLiteral("L'Utilisateur Selectionné ne peut pas être Supprimé");
inline const QString kLoggedInMessage =
    QStringLiteral("Vous ne pouvez pas supprimer l'utilisateur avec lequel vous êtes connecté.");
QString deletionQuestion(const QString& name);
// What deleting that user would give, without deleting it: Protected for "ADMIN", LoggedIn for the
// current user, Deleted otherwise.
Deletion deletionOutcome(const QString& name, const QString& currentUser);
// Deletes the user of that key (UTILISATEUR_DEL) unless deletionOutcome refuses it. Entries and log
// rows keep the name they hold as text.
Deletion deleteUser(DataModule1& dm, int key, const QString& name, const QString& currentUser);

// A new password checked and hashed, waiting to be written by writeBack, with the stored hash that the
// typed current password matched (the user's own or ADMIN's): the database refuses the change when that
// hash is no longer stored (changed meanwhile on another workstation).
struct PasswordChange {
    int key = 0;
    QString hash;
    QString currentHash;
};
// Checks a password change of the user of that key: `current` must be that user's password or
// ADMIN's (typed in either case), the new one given twice, 1 to 5 characters. Nothing is written.
struct PasswordChangeCheck {
    std::optional<PasswordChange> change;
    std::optional<Refusal> refusal;
};
PasswordChangeCheck checkPasswordChange(DataModule1& dm, int key, const QString& current,
                                        const QString& newPassword, const QString& confirmation);

// "Enregistrer la Modification": writes a checked change of a password (UTILISATEUR_PASSWORD_SET);
// without one the user row stays as it is stored. Throws fb::Error: a new password that is no hash, a
// current hash no longer stored.
void writeBack(DataModule1& dm, const std::optional<PasswordChange>& change = std::nullopt);

} // namespace users

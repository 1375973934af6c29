/*
 * Checks and carries out the changes to the users' table, each writing through a stored procedure.
 * Problems the person can correct come back as values, a refusal with its field and message or a
 * deletion outcome, before anything is written. Changing a password takes two calls:
 * checkPasswordChange verifies and hashes, and writeBack later sends the result. Passwords are put
 * in upper case before they are hashed or verified, so the case typed makes no difference.
 */
#include "users/user_operations.h"

#include "data/data_module.h"
#include "data/password_hash.h"
#include "platform/firebird/fb_error.h"

namespace users {

namespace {
const QString kNameNeeded = QStringLiteral("Saisissez le nom de l'utilisateur.");
const QString kPasswordNeeded = QStringLiteral("Saisissez le mot de passe.");
const QString kNameTooLong = QStringLiteral("Le nom de l'utilisateur ne peut pas dépasser %1 caractères.");
const QString kPasswordTooLong = QStringLiteral("Le mot de passe ne peut pas dépasser %1 caractères.");
const QString kNameExists = QStringLiteral("L'utilisateur %1 existe déjà.");
const QString kUserGone = QStringLiteral("Cet utilisateur n'existe plus.");
const QString kWrongCurrent = QStringLiteral("Le mot de passe actuel est incorrect.");
const QString kNewPasswordNeeded = QStringLiteral("Saisissez le nouveau mot de passe.");
const QString kConfirmationDiffers =
    QStringLiteral("La confirmation ne correspond pas au nouveau mot de passe.");

// A password as the login takes it: in upper case, 1 to 5 characters.
std::optional<QString> passwordProblem(const QString& password, const QString& emptyMessage) {
    // The caller gives the message for an empty password, as adding a user and changing a password
    // word it differently.
    if (password.isEmpty())
        return emptyMessage;
    // Five characters pass, six are refused.
    if (password.size() > kPasswordWidth)
        return kPasswordTooLong.arg(kPasswordWidth);
    return std::nullopt;
}
} // namespace

// The mask is a literal in the statement, so the stored column is not read at all. The cast is as
// wide as the mask's five characters; a longer mask needs a wider cast.
QString userListSql() {
    return QStringLiteral("SELECT CODE_USER_AUTO, NOM_USER, CAST('%1' AS VARCHAR(5)) AS MOT_PASS "
                          "FROM UTILISATEUR ORDER BY CODE_USER_AUTO")
        .arg(kPasswordMask);
}

std::optional<Refusal> addUser(DataModule1& dm, const QString& typedName, const QString& typedPassword) {
    // Trimmed before the checks, so a name of spaces counts as empty and " karim " becomes
    // "KARIM". The password is not trimmed: its spaces count as characters.
    const QString name = typedName.trimmed().toUpper();
    const QString password = typedPassword.toUpper();
    if (name.isEmpty())
        return Refusal{Refusal::Field::Name, kNameNeeded};
    if (name.size() > kNameWidth)
        return Refusal{Refusal::Field::Name, kNameTooLong.arg(kNameWidth)};
    if (auto problem = passwordProblem(password, kPasswordNeeded))
        return Refusal{Refusal::Field::Password, *problem};
    // Asked once the typed texts have passed, so a name refused for its length costs no query.
    const fb::Rows same =
        dm.connection().query(QStringLiteral("SELECT 1 FROM UTILISATEUR WHERE NOM_USER = ?"), {name});
    if (!same.values.empty())
        return Refusal{Refusal::Field::Name, kNameExists.arg(name)};
    dm.callProcedure(QStringLiteral("UTILISATEUR_IU"), {QVariant(), name, password_hash::hash(password)});
    return std::nullopt;
}

QString deletionQuestion(const QString& name) {
    return QStringLiteral("Supprimer l'utilisateur %1 ?").arg(name);
}

// Names are compared exactly, case included, so pass them as stored. ADMIN is tested first: logged
// in as ADMIN, deleting ADMIN gives Protected, not LoggedIn.
Deletion deletionOutcome(const QString& name, const QString& currentUser) {
    if (name == kAdmin)
        return Deletion::Protected;
    if (name == currentUser)
        return Deletion::LoggedIn;
    return Deletion::Deleted;
}

// The refusal is decided by the name but the row is deleted by the key, so both must come from the
// same user.
Deletion deleteUser(DataModule1& dm, int key, const QString& name, const QString& currentUser) {
    const Deletion outcome = deletionOutcome(name, currentUser);
    if (outcome == Deletion::Deleted) {
        // The database refuses the deletion of the session's own user as well.
        dm.setLedgerUser(currentUser);
        dm.callProcedure(QStringLiteral("UTILISATEUR_DEL"), {key});
    }
    return outcome;
}

PasswordChangeCheck checkPasswordChange(DataModule1& dm, int key, const QString& current,
                                        const QString& newPassword, const QString& confirmation) {
    // Gives up to two rows, the user's and ADMIN's, or a single one when the key is ADMIN's own.
    const fb::Rows rows = dm.connection().query(
        QStringLiteral(
            "SELECT CODE_USER_AUTO, MOT_PASS FROM UTILISATEUR WHERE CODE_USER_AUTO = ? OR NOM_USER = ?"),
        {key, kAdmin});
    bool userThere = false;
    std::optional<QString> matched;
    for (const auto& row : rows.values) {
        userThere = userThere || row[0].toInt() == key;
        // Salted hashes can't be compared in the SQL, so each row is verified here. The first hash
        // that matches is kept for writeBack.
        if (!matched && password_hash::verify(row[1].toString(), current.toUpper()))
            matched = row[1].toString();
    }
    const bool currentRight = matched.has_value();
    const auto refuse = [](Refusal::Field field, const QString& message) {
        return PasswordChangeCheck{std::nullopt, Refusal{field, message}};
    };
    // Tested before the password: with the user deleted, ADMIN's row may still come back and
    // match.
    if (!userThere)
        return refuse(Refusal::Field::Password, kUserGone);
    if (!currentRight)
        return refuse(Refusal::Field::Password, kWrongCurrent);
    const QString password = newPassword.toUpper();
    if (auto problem = passwordProblem(password, kNewPasswordNeeded))
        return refuse(Refusal::Field::NewPassword, *problem);
    // Compared in upper case, so "abc12" confirmed as "ABC12" is accepted.
    if (confirmation.toUpper() != password)
        return refuse(Refusal::Field::Confirmation, kConfirmationDiffers);
    return PasswordChangeCheck{PasswordChange{key, password_hash::hash(password), *matched}, std::nullopt};
}

void writeBack(DataModule1& dm, const std::optional<PasswordChange>& change) {
    if (!change)
        return;
    // Stops a clear password put in the hash field from reaching the table.
    if (!password_hash::isHash(change->hash))
        throw fb::Error(QStringLiteral("A password is stored only as its hash"));
    // The parameters go by position: the key, the hash that was matched, then the new one.
    dm.callProcedure(QStringLiteral("UTILISATEUR_PASSWORD_SET"), {change->key, change->currentHash, change->hash});
}

} // namespace users

#include "db/upgrade_steps.h"

#include "data/password_hash.h"
#include "platform/firebird/fb_connection.h"

void addProgramStep(SchemaUpgrade& upgrade) {
    if (upgrade.number == 1) {
        // Databases made before this version kept the users' passwords in clear.
        upgrade.programStep = [](fb::Connection& c) {
            hashClearPasswords(c);
            markFreedSpaceToClear(c);
        };
    }
}

int hashClearPasswords(fb::Connection& c) {
    const fb::Rows users = c.query(QStringLiteral(
        "SELECT CODE_USER_AUTO, MOT_PASS FROM UTILISATEUR WHERE MOT_PASS NOT STARTING WITH '$argon2'"));
    // Compared as stored at login: a password kept with lower-case letters stays one nobody can type.
    for (const auto& row : users.values)
        c.execute(QStringLiteral("UPDATE UTILISATEUR SET MOT_PASS = ? WHERE CODE_USER_AUTO = ?"),
                  {password_hash::hash(row[1].toString()), row[0]});
    return int(users.values.size());
}

namespace {
// An option row, so that a file that could not be made anew yet is made anew at a later start. It holds
// the file's creation time: a file made anew since (by this program, or by the administrator's own
// backup and restore) no longer holds what the upgrade replaced. "1": marked before the time was kept.
const QString kFreedSpaceToClear = QStringLiteral("ledger_freed_space_to_clear");
const QString kCreationTime =
    QStringLiteral("(SELECT CAST(MON$CREATION_DATE AS VARCHAR(30)) FROM MON$DATABASE)");
} // namespace

void markFreedSpaceToClear(fb::Connection& c) {
    c.execute(
        QStringLiteral("UPDATE OR INSERT INTO OPTION_KORVAL (OPTI, PARAM) VALUES (?, %1) MATCHING (OPTI)")
            .arg(kCreationTime),
        {kFreedSpaceToClear});
}

bool freedSpaceToClear(fb::Connection& c) {
    return !c.query(
                 QStringLiteral("SELECT 1 FROM OPTION_KORVAL WHERE OPTI = ? AND (PARAM = '1' OR PARAM = %1)")
                     .arg(kCreationTime),
                 {kFreedSpaceToClear})
                .values.empty();
}

void forgetFreedSpaceToClear(fb::Connection& c) {
    c.execute(QStringLiteral("DELETE FROM OPTION_KORVAL WHERE OPTI = ?"), {kFreedSpaceToClear});
}

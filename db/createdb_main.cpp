// Creates a ledger database, or a whole working folder, from the schema; restores an archive; gives a
// lost password a new value.
//   ledger_createdb FILE                 a database file (ADMIN password from LEDGER_ADMIN_PASSWORD)
//   ledger_createdb --working-folder DIR data/KORVAL.ORL, data/settings.ini and etat/ under a new DIR
//                                        (LEDGER_ADMIN_PASSWORD, LEDGER_DELETION_PASSWORD: 4 digits)
//   ledger_createdb --restore ARCHIVE --working-folder DIR
//                                        data/KORVAL.ORL under DIR from an archive; a database there is
//                                        kept aside (LEDGER_DELETION_PASSWORD when DIR has no settings)
//   ledger_createdb --reset-password USER --working-folder DIR | --database DB
//   ledger_createdb --reset-deletion-password --working-folder DIR
//                                        a new password (LEDGER_NEW_PASSWORD, else asked on the terminal,
//                                        else made up and printed once), logged in the action log
//   ledger_createdb --templates DIR      the report templates into DIR/etat (a template the shop
//                                        changed is kept)
#include "data/report_templates.h"
#include "db/database_creator.h"
#include "db/password_reset.h"
#include "platform/firebird/fb_connection.h"
#include "platform/firebird/fb_error.h"
#include "platform/terminal_input.h"

#include <QCoreApplication>
#include <QTextStream>
#include <functional>
#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

constexpr int kRefused = 1;
constexpr int kUsage = 2;

int usage() {
    QTextStream(stderr)
        << "usage: LEDGER_ADMIN_PASSWORD=... LEDGER_DELETION_PASSWORD=NNNN ledger_createdb --working-folder "
           "DIR\n"
           "       LEDGER_ADMIN_PASSWORD=... ledger_createdb FILE\n"
           "       ledger_createdb --restore ARCHIVE --working-folder DIR\n"
           "       ledger_createdb --reset-password USER --working-folder DIR | --database DB\n"
           "       ledger_createdb --reset-deletion-password --working-folder DIR\n"
           "       ledger_createdb --templates DIR\n";
    return kUsage;
}

// Who ran a reset, as its log row names it.
QString doneBy() {
#ifdef Q_OS_WIN
    const QString name = qEnvironmentVariable("USERNAME");
#else
    const passwd* account = ::getpwuid(::geteuid());
    const QString name = account ? QString::fromLocal8Bit(account->pw_name) : QString::number(::geteuid());
#endif
    return QStringLiteral("ledger_createdb (%1)").arg(name);
}

struct NewPassword {
    QString value;
    bool madeUp = false;
};

// From the environment, else typed twice on the terminal, else made up (and shown by the caller).
std::optional<NewPassword> newPassword(const QString& what, const std::function<QString()>& makeUp) {
    const QString given = qEnvironmentVariable("LEDGER_NEW_PASSWORD");
    if (!given.isEmpty())
        return NewPassword{given};
    const std::optional<QString> typed = askOnTerminalHidden(QStringLiteral("New %1: ").arg(what));
    if (!typed)
        return NewPassword{makeUp(), true};
    if (askOnTerminalHidden(QStringLiteral("The same again: ")).value_or(QString()) != *typed) {
        QTextStream(stderr) << "The two passwords differ. Nothing was changed.\n";
        return std::nullopt;
    }
    return NewPassword{*typed};
}

void tellMadeUp(const QString& what, const NewPassword& password) {
    if (password.madeUp)
        QTextStream(stdout) << "New " << what << " (shown only now): " << password.value << '\n';
}

int run(const QStringList& args) {
    const auto is = [&](int i, const char* option) {
        return args.size() > i && args.at(i) == QLatin1String(option);
    };
    if (args.size() == 2 && is(0, "--templates")) {
        for (const QString& name : report_templates::install(args.at(1)))
            QTextStream(stdout) << "etat/" << name << '\n';
        return 0;
    }
    if (args.size() == 4 && is(0, "--restore") && is(2, "--working-folder")) {
        const QString kept =
            restoreWorkingFolder(args.at(1), args.at(3), qEnvironmentVariable("LEDGER_DELETION_PASSWORD"));
        if (!kept.isEmpty())
            QTextStream(stdout) << "The database that was there is kept as " << kept << '\n';
        return 0;
    }
    if (args.size() == 4 && is(0, "--reset-password") && (is(2, "--working-folder") || is(2, "--database"))) {
        const QString user = args.at(1).trimmed().toUpper();
        const QString what = QStringLiteral("password of %1").arg(user);
        const auto password = newPassword(what, password_reset::madeUpUserPassword);
        if (!password)
            return kRefused;
        if (is(2, "--working-folder")) {
            password_reset::resetUserPassword(args.at(3), user, password->value, doneBy());
        } else {
            fb::ConnectionSettings database;
            database.database = args.at(3);
            if (qEnvironmentVariableIsSet("ISC_USER"))
                database.user = qEnvironmentVariable("ISC_USER");
            database.password = qEnvironmentVariable("ISC_PASSWORD");
            password_reset::resetUserPassword(database, user, password->value, doneBy());
        }
        tellMadeUp(what, *password);
        QTextStream(stdout) << "The password of " << user << " is changed.\n";
        return 0;
    }
    if (args.size() == 3 && is(0, "--reset-deletion-password") && is(1, "--working-folder")) {
        const QString what = QStringLiteral("deletion password (4 digits)");
        const auto password = newPassword(what, password_reset::madeUpDeletionPassword);
        if (!password)
            return kRefused;
        password_reset::resetDeletionPassword(args.at(2), password->value, doneBy());
        tellMadeUp(QStringLiteral("deletion password"), *password);
        QTextStream(stdout) << "The deletion password is changed.\n";
        return 0;
    }
    const QString admin = qEnvironmentVariable("LEDGER_ADMIN_PASSWORD");
    if (args.size() == 2 && is(0, "--working-folder")) {
        createWorkingFolder(args.at(1), admin, qEnvironmentVariable("LEDGER_DELETION_PASSWORD"));
        return 0;
    }
    if (args.size() == 1 && !args.first().startsWith(QLatin1String("--"))) {
        createLedgerDatabase(args.first(), admin);
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const fb::Error& e) {
        QTextStream(stderr) << e.text() << '\n';
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << '\n';
    }
    return kRefused;
}

/*
 * Turns the reasons a working folder's database will not open into a Diagnosis, a Problem with its
 * arguments, and that into the text to show. beforeConnecting looks at files and settings and
 * reports the first obstacle it meets; afterFailure searches the engine's text for known phrases
 * once a connection has failed. Both ask connectionModeOf again, so nothing is kept between the
 * two calls. The arguments stand in the order of the %1 and %2 of frenchText, and message
 * translates that French template before it fills the places, because the unfilled template is
 * what the localizer is given to look up.
 */
#include "app/opening_failure.h"

#include "app/database_opening.h"
#include "data/working_folder.h"
#include "platform/localizer.h"
#include "platform/text_isolation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace opening_failure {

namespace {

// For display only: on Windows "C:/shop/data" becomes "C:\shop\data", elsewhere the path stays as
// it is. File access in this code uses the unconverted path.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Nothing is put between the two parts, so the folder must end with its separator: "/srv/shop/"
// gives "/srv/shop/Ch.txt".
QString chTxtOf(const QString& folder) {
    return folder + QStringLiteral("Ch.txt");
}

// The first line of Ch.txt, null when the file cannot be read.
QString firstLineOf(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&in);
    const QString line = stream.readLine();
    // readLine gives a null string at the end of the stream, so a file of zero bytes would look
    // like one that could not be opened. Turning it into an empty, non-null string keeps null for
    // the failed open alone.
    return line.isNull() ? QStringLiteral("") : line;
}

// Whether a database name reaches a server: "host:path", "host/port:path" or a protocol's prefix. A
// bare path, or a Windows drive ("C:\..."), names a file of this computer.
bool namesAServer(const QString& database) {
    static const QRegularExpression server(
        QStringLiteral("^(inet[46]?://[^/]+/.+|[^:\\\\/\\s]{2,}(/[^:/]+)?:.+)$"));
    return server.match(database.trimmed()).hasMatch();
}

// Looks for the words anywhere in the text and in either case, since the engine surrounds them
// with file names and other lines. The words are read as Latin-1, so keep them to plain ASCII.
bool says(const QString& engineText, const char* words) {
    return engineText.contains(QLatin1String(words), Qt::CaseInsensitive);
}

} // namespace

std::optional<Diagnosis> beforeConnecting(const QString& folder, const InstallationSettings& settings) {
    const ConnectionMode mode = connectionModeOf(folder);
    if (!mode.clientLibraryMode) {
        const QFileInfo database(mode.localDatabase);
        // Must come before the exists() test: a folder standing at the database's path exists too,
        // and would pass as a database file.
        if (database.isDir())
            return Diagnosis{Problem::FolderInPlace, {shown(mode.localDatabase), shown(folder)}};
        if (!database.exists())
            return Diagnosis{Problem::NoDatabase, {shown(folder), shown(mode.localDatabase)}};
        // The file is there, but its content has not been looked at. An empty or damaged one is
        // told apart later, by afterFailure, from what the engine says of it.
        return std::nullopt;
    }
    const QString chTxt = chTxtOf(folder);
    if (!QFileInfo::exists(chTxt))
        return Diagnosis{Problem::NoChTxt, {clientLibraryFileName(), shown(chTxt)}};
    const QString name = firstLineOf(chTxt);
    if (name.trimmed().isEmpty())
        return Diagnosis{Problem::EmptyChTxt, {shown(chTxt)}};
    if (!namesAServer(name))
        return Diagnosis{Problem::NoServerInChTxt, {shown(chTxt), name.trimmed()}};
    if (settings.databasePassword.isEmpty())
        return Diagnosis{Problem::NoDatabasePassword, {shown(InstallationSettings::fileFor(folder))}};
    return std::nullopt;
}

Diagnosis settingsUnreadable(const QString& folder) {
    return Diagnosis{Problem::SettingsUnreadable, {shown(InstallationSettings::fileFor(folder))}};
}

// The order of the tests decides when a text holds several of the phrases: the first match wins.
// An already opened database is tested before the mode, as it reads the same in both. After that
// the two modes part, because the same words call for different advice: "not a valid database"
// leads to the path in Ch.txt on a server, and to restoring an archive for a local file.
Diagnosis afterFailure(const QString& folder, const QString& engineText) {
    const ConnectionMode mode = connectionModeOf(folder);
    if (engineText == database_opening::alreadyOpenText() ||
        says(engineText, "Database already opened with engine instance"))
        return Diagnosis{Problem::AlreadyOpen, {}};
    if (mode.clientLibraryMode) {
        // Ch.txt is read again here, so that the message names the database as the file gives it
        // now.
        const QString database = firstLineOf(chTxtOf(folder)).trimmed();
        if (says(engineText, "Firebird client library"))
            return Diagnosis{Problem::ClientLibrary, {shown(mode.clientLibrary)}};
        // The settings are loaded again only to name the user that was refused; the password
        // itself does not go into the message.
        if (says(engineText, "user name and password are not defined") || says(engineText, "password"))
            return Diagnosis{Problem::LoginRefused,
                             {InstallationSettings::load(InstallationSettings::fileFor(folder)).databaseUser,
                              shown(InstallationSettings::fileFor(folder))}};
        // Tested before "I/O error" below, so a text holding both is put down to the network
        // rather than to a wrong path on the server.
        if (says(engineText, "network request") || says(engineText, "establish a connection") ||
            says(engineText, "connection refused") || says(engineText, "unavailable database"))
            return Diagnosis{Problem::ServerUnreachable, {database}};
        if (says(engineText, "I/O error") || says(engineText, "not a valid database"))
            return Diagnosis{Problem::ServerDatabaseMissing, {database, shown(chTxtOf(folder))}};
        return Diagnosis{Problem::Other, {database}};
    }
    const QString database = shown(mode.localDatabase);
    // From here on the database is a local file. "I/O error" is not among the words tested in this
    // part, so a text with nothing more precise ends as Other.
    if (says(engineText, "no permission for read-write access") || says(engineText, "read-only"))
        return Diagnosis{Problem::ReadOnly, {database}};
    if (says(engineText, "Permission denied"))
        return Diagnosis{Problem::Unreadable, {database}};
    if (says(engineText, "not a valid database") || says(engineText, "File size is less than expected") ||
        says(engineText, "unsupported on-disk structure"))
        return Diagnosis{Problem::NotADatabase, {database, shown(folder)}};
    if (says(engineText, "corrupt") || says(engineText, "wrong page type") || says(engineText, "checksum"))
        return Diagnosis{Problem::Damaged, {database, shown(folder)}};
    return Diagnosis{Problem::Other, {database}};
}

// These texts double as lookup keys for the localizer, so changing a word here calls for the same
// change in the catalogue under kContext. The switch has no default label, which lets a compiler
// warn when a new Problem has no case. A new text must number its places in the order in which the
// Diagnosis lists its arguments.
QString frenchText(Problem problem) {
    switch (problem) {
    case Problem::SettingsUnreadable:
        return QStringLiteral("Le fichier des réglages %1 ne peut pas être lu.\n"
                              "Il doit être un fichier lisible par le compte qui lance le registre : "
                              "corrigez ses droits ou remettez-le, puis relancez le registre.");
    case Problem::NoDatabase:
        // %1 stands three times in this text; one call of arg() fills all three places with the
        // folder.
        return QStringLiteral(
            "Le dossier %1 n'a pas de base de données : %2 n'existe pas.\n"
            "Pour une nouvelle installation, créez-la avec « ledger_createdb --working-folder "
            "%1 » ; pour revenir à une archive : « ledger_createdb --restore ARCHIVE "
            "--working-folder %1 ».");
    case Problem::FolderInPlace:
        return QStringLiteral("%1 est un dossier, pas une base de données.\n"
                              "Déplacez ce dossier, puis remettez la dernière archive en place : "
                              "« ledger_createdb --restore ARCHIVE --working-folder %2 ».");
    case Problem::NotADatabase:
        return QStringLiteral("Le fichier %1 n'est pas une base de données du registre (vide, tronqué ou "
                              "d'un autre type).\n"
                              "Remettez la dernière archive en place : « ledger_createdb --restore ARCHIVE "
                              "--working-folder %2 » (ce fichier est gardé à côté).");
    case Problem::Damaged:
        return QStringLiteral("La base de données %1 est endommagée.\n"
                              "Remettez la dernière archive en place : « ledger_createdb --restore ARCHIVE "
                              "--working-folder %2 » (ce fichier est gardé à côté).");
    case Problem::ReadOnly:
        return QStringLiteral("La base de données %1 est en lecture seule : le registre ne peut pas y "
                              "écrire.\n"
                              "Donnez au compte qui lance le registre le droit d'écrire sur ce fichier et "
                              "sur son dossier, puis relancez le registre.");
    case Problem::Unreadable:
        return QStringLiteral("La base de données %1 ne peut pas être ouverte : le compte qui lance le "
                              "registre n'y a pas droit.\n"
                              "Donnez-lui le droit de lire et d'écrire ce fichier et son dossier, puis "
                              "relancez le registre.");
    case Problem::NoChTxt:
        return QStringLiteral("Ce poste travaille avec un serveur (son dossier contient %1), mais le "
                              "fichier %2 manque.\n"
                              "Créez-le : sa première ligne nomme la base du serveur, par exemple "
                              "192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.");
    case Problem::EmptyChTxt:
        return QStringLiteral("Le fichier %1 ne nomme pas la base du serveur : sa première ligne est vide.\n"
                              "Écrivez-y la base du serveur, par exemple "
                              "192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.");
    case Problem::NoServerInChTxt:
        return QStringLiteral("Le fichier %1 nomme « %2 », qui n'est pas une base sur un serveur.\n"
                              "Écrivez sur sa première ligne le serveur, puis « : » et le chemin de la "
                              "base sur le serveur, par exemple "
                              "192.168.1.10/3050:/var/lib/firebird/data/KORVAL.ORL.");
    case Problem::ClientLibrary:
#ifdef Q_OS_WIN
        // The two platforms have different texts, hence two separate keys: a change to this advice
        // has to be made in both branches and for both in the catalogue.
        return QStringLiteral("La bibliothèque cliente %1 ne peut pas être chargée.\n"
                              "Remplacez-la par celle de Firebird 3 (fbclient.dll de Firebird 3.0 pour "
                              "Windows 64 bits), ou retirez-la pour travailler sur la base locale "
                              "data\\KORVAL.ORL.");
#else
        return QStringLiteral("La bibliothèque cliente %1 ne peut pas être chargée.\n"
                              "Remplacez-la par celle de Firebird 3 (libfbclient.so.2 du paquet "
                              "libfbclient2), ou retirez-la pour travailler sur la base locale "
                              "data/KORVAL.ORL.");
#endif
    case Problem::NoDatabasePassword:
        return QStringLiteral("Ce poste travaille avec un serveur, mais le fichier des réglages %1 ne "
                              "donne pas le mot de passe de la base.\n"
                              "Écrivez-y l'utilisateur du registre sur le serveur et son mot de passe, "
                              "sur deux lignes :\ndatabase_user=LEDGER\ndatabase_password=...");
    case Problem::ServerUnreachable:
        return QStringLiteral("Le serveur de la base %1 ne répond pas.\n"
                              "Vérifiez que le serveur est allumé, que Firebird y tourne et que le réseau "
                              "passe, puis relancez le registre.");
    case Problem::LoginRefused:
        return QStringLiteral("Le serveur refuse l'utilisateur %1 ou son mot de passe.\n"
                              "Vérifiez database_user et database_password dans %2 : l'utilisateur du "
                              "registre sur le serveur, avec le rôle LEDGER_WORKSTATION.");
    case Problem::ServerDatabaseMissing:
        return QStringLiteral("Le serveur n'a pas de base de données du registre à l'endroit %1.\n"
                              "Corrigez le chemin écrit dans %2, ou créez la base sur le serveur.");
    case Problem::AlreadyOpen:
        return database_opening::alreadyOpenText();
    case Problem::Other:
        break;
    }
    return QStringLiteral("La base de données %1 ne peut pas être ouverte.\n"
                          "Le détail est écrit dans la sortie du programme : montrez-le à la personne qui "
                          "a installé le registre.");
}

QString message(const Diagnosis& diagnosis, const Localizer& localizer) {
    // AlreadyOpen takes its text as database_opening gives it, without a lookup under kContext.
    // Its argument list is empty, so the loop below does not touch it.
    QString text = diagnosis.problem == Problem::AlreadyOpen
                       ? database_opening::alreadyOpenText()
                       : localizer.text(kContext, frenchText(diagnosis.problem));
    // Paths and names read left to right inside an Arabic line.
    const bool rightToLeft = localizer.language() == Language::Arabic;
    // Each arg() fills the lowest numbered place still left, which is why the order of the
    // arguments matters. For NoDatabase the first pass puts the folder at every %1, and the second
    // finds %2 as the lowest and puts the database path there.
    for (const QString& argument : diagnosis.arguments)
        text = text.arg(rightToLeft ? text_isolation::leftToRight(argument) : argument);
    return text;
}

const Localizer& startupLocalizer() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // good for callers that hold on to it.
    static const LocalizerPair localizers;
    return localizers.of(QLocale().language() == QLocale::Arabic ? Language::Arabic : Language::French);
}

} // namespace opening_failure

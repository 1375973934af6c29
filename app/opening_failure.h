#pragma once

#include "data/installation_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

class Localizer;

// Why the database of a working folder cannot be opened, said as one message that names the problem
// and the next step, in the interface language. Start-up says it and ends: nothing works without the
// database. The engine's own text goes to the program's output for whoever looks into it.
namespace opening_failure {

enum class Problem {
    SettingsUnreadable,
    NoDatabase,
    FolderInPlace,
    NotADatabase,
    Damaged,
    ReadOnly,
    Unreadable,
    NoChTxt,
    EmptyChTxt,
    NoServerInChTxt,
    ClientLibrary,
    NoDatabasePassword,
    ServerUnreachable,
    LoginRefused,
    ServerDatabaseMissing,
    AlreadyOpen,
    Other,
};

struct Diagnosis {
    Problem problem = Problem::Other;
    QStringList arguments; // %1, %2... of the problem's text
};

// What can be told from the working folder before connecting (the settings read): the mode's files
// and settings that cannot work. None when the connection is worth trying.
std::optional<Diagnosis> beforeConnecting(const QString& workingFolder, const InstallationSettings& settings);
// The settings file of the folder could not be read.
Diagnosis settingsUnreadable(const QString& workingFolder);
// Why the connection failed, from the folder's files and the engine's text.
Diagnosis afterFailure(const QString& workingFolder, const QString& engineText);

// The French text of a problem, with its "%n" places; the catalogue's context is kContext.
inline constexpr const char* kContext = "TOuverture_base";
QString frenchText(Problem problem);
// The message in the localizer's language, its places filled.
QString message(const Diagnosis& diagnosis, const Localizer& localizer);

// The language of start-up messages: the interface's language is kept in the database, which cannot
// be read then, so the system's language chooses (Arabic on an Arabic system, French otherwise).
const Localizer& startupLocalizer();

} // namespace opening_failure

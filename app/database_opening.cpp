/*
 * Takes start-up from a working folder to a database the windows can use, and words the failures
 * for the person at the screen. connect() comes first, since upgrade() reads the interface
 * language through the connection it opened. upgrade() then runs bringDatabaseUpToDate(), which
 * reports progress through a callback, and turns the database errors it throws into one fb::Error
 * holding the whole text to show. The French texts handed to the localizer serve as its keys in
 * the context kContext, so a changed wording needs the same change in the catalogue.
 */
#include "app/database_opening.h"

#include "data/data_module.h"
#include "data/options.h"
#include "db/database_upgrade.h"
#include "platform/dialogs.h"
#include "platform/firebird/fb_backup.h"
#include "platform/language.h"
#include "platform/localizer.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <optional>

namespace database_opening {

namespace {

constexpr const char* kContext = "TUpgrade";

// The engine's words when the embedded database file is held by another process.
bool heldByAnotherProcess(const QString& engineText) {
    // The match is on the engine's message text, so a message worded otherwise is not recognised
    // and connect() passes it on as it came.
    return engineText.contains(QLatin1String("Database already opened with engine instance"),
                               Qt::CaseInsensitive);
}

const Localizer& interfaceLocalizer(DataModule1& dm) {
    // Static, so the returned reference stays good after the call: upgrade() and its ProgressLine
    // both hold on to it.
    static const LocalizerPair localizers;
    QString option;
    try {
        // A failed read does not stop the upgrade: the language is still settled by the comparison
        // below, where whatever is not kFrench gives Arabic.
        option = ReadString(dm, language_option::kInterfaceKey);
    } catch (const fb::Error&) {
    }
    return localizers.of(option == language_option::kFrench ? Language::French : Language::Arabic);
}

// One line in the middle of the screen while the database is upgraded; painted at once, since
// everything else waits meanwhile.
class ProgressLine {
public:
    explicit ProgressLine(const Localizer& localizer) : localizer_(localizer) {
        line_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        line_.setObjectName(QStringLiteral("upgradeProgress"));
        line_.setMargin(18);
        line_.setStyleSheet(QStringLiteral("QLabel { background: #f4f6f9; border: 1px solid #3b5170; "
                                           "font-size: 14px; }"));
        localizer.apply(&line_);
    }
    void show(int done, int total) {
        // done counts from zero: with done 0 and total 3 the line reads "1 sur 3". A translation
        // has to keep both %1 and %2.
        line_.setText(localizer_.text(kContext, progressText()).arg(done + 1).arg(total));
        line_.adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            line_.move(screen->availableGeometry().center() - line_.rect().center());
        line_.show();
        // repaint() draws at once instead of waiting for the event loop. The pending events
        // handled next leave out user input, so that a click or a key cannot act in the middle of
        // the upgrade.
        line_.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    const Localizer& localizer_;
    QLabel line_;
};

} // namespace

QString alreadyOpenText() {
    return QStringLiteral("Le registre est déjà ouvert sur cet ordinateur.\n"
                          "الدفتر مفتوح بالفعل على هذا الحاسوب.");
}

QString progressText() {
    return QStringLiteral("Mise à jour de la base de données (%1 sur %2)...");
}

QString tooNewText() {
    return QStringLiteral(
        "Cette base de données a été mise à jour par une version plus récente du programme. "
        "Installez cette version pour l'ouvrir.");
}

QString failedText() {
    return QStringLiteral("La mise à jour de la base de données a échoué :");
}

QString freedSpaceLeftText() {
    return QStringLiteral(
        "Les anciens mots de passe en clair restent lisibles dans l'espace libéré du fichier de la base "
        "de données du serveur : d'autres postes y étaient connectés. Relancez le programme en SYSDBA "
        "quand aucun poste n'est connecté, ou exécutez sur le serveur, aucun poste connecté :");
}

QString serverRestoreFailedText() {
    return QStringLiteral(
        "La base de données du serveur n'a pas pu être refaite. Sa sauvegarde, faite juste avant, est "
        "gardée sur ce poste : %1\nRestaurez-la depuis ce poste, aucun poste connecté :");
}

QStringList freedSpaceCommands(const QString& database, const QString& backupFile) {
    const QString admin = QStringLiteral("-user SYSDBA -password SYSDBA-PASSWORD");
    // The values go in through one arg() call, so a % sign followed by a digit in a path is not
    // taken for a place marker. For database A and backup B: back A up to B, restore B over A,
    // remove B.
    return {QStringLiteral("gbak -b %1 %2 %3").arg(admin, database, backupFile),
            QStringLiteral("gbak -rep %1 %2 %3").arg(admin, backupFile, database),
            QStringLiteral("rm %1").arg(backupFile)};
}

QString restoreCommand(const QString& database, const QString& keptBackup) {
    return QStringLiteral("gbak -rep -user SYSDBA -password SYSDBA-PASSWORD %1 %2").arg(keptBackup, database);
}

void connect(DataModule1& dm, const QString& workingFolder) {
    try {
        dm.DataModuleCreate(workingFolder);
    } catch (const fb::Error& e) {
        // One error gets other words here; the rest go on to the caller unchanged.
        if (heldByAnotherProcess(e.text()))
            throw fb::Error(alreadyOpenText());
        throw;
    }
}

void upgrade(DataModule1& dm) {
    const Localizer& localizer = interfaceLocalizer(dm);
    std::optional<ProgressLine> line;
    DatabaseUpgradeResult result;
    try {
        result = bringDatabaseUpToDate(dm, [&](int done, int total) {
            // Made at the first progress report, so no window appears when there is none.
            if (!line)
                line.emplace(localizer);
            line->show(done, total);
        });
    } catch (const ServerRestoreFailed& e) {
        // Handlers are tried from the top, so the two particular failures stand before the general
        // fb::Error. This one gives the place of the kept backup, then the command that restores
        // it, then the error's own text.
        throw fb::Error(localizer.text(kContext, serverRestoreFailedText()).arg(e.keptBackup()) + '\n' +
                        restoreCommand(e.database(), e.keptBackup()) + '\n' + e.text());
    } catch (const DatabaseTooNew&) {
        throw fb::Error(localizer.text(kContext, tooNewText()));
    } catch (const fb::Error& e) {
        throw fb::Error(localizer.text(kContext, failedText()) + '\n' + e.text());
    }
    // The line stays on top of other windows, so it goes before the warning, which it could
    // otherwise cover. The warning is not a failure: upgrade() returns normally after it.
    line.reset();
    if (result.freedSpaceLeft)
        Dialogs::current().warning(nullptr, localizer.text(kContext, freedSpaceLeftText()) + '\n' +
                                                freedSpaceCommands(result.freedSpaceLeft->database,
                                                                   result.freedSpaceLeft->backupFile)
                                                    .join('\n'));
}

} // namespace database_opening

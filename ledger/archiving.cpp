/*
 * Gathers a request on a click, hands it to job_ and turns the outcome that comes back into one
 * message box. The request is filled anew each time from the connection's settings, the working
 * folder, the day and the schema script. From then on job_'s signals carry the control: progressed
 * moves the bar, finished leads to onFinished, which words the outcome through messageOf and emits
 * ended last.
 */
#include "ledger/archiving.h"

#include "data/data_module.h"
#include "db/database_creator.h"
#include "platform/dialogs.h"
#include "platform/firebird/fb_error.h"

#include <QDir>
#include <QProgressBar>
#include <QWidget>

namespace {

// The French text is what gets translated, and %1 is filled in afterwards, so a translation has to
// keep its %1 or the path or detail is lost.
const QString kAlreadyThere =
    QStringLiteral("L'archive du jour existe déjà ; elle est gardée telle quelle :\n%1");
const QString kNoSpace = QStringLiteral("Archivage impossible : le disque est plein.\n%1");
const QString kNotWritable =
    QStringLiteral("Archivage impossible : le dossier des archives ne peut pas être écrit.\n%1");
const QString kDatabaseGone =
    QStringLiteral("Archivage impossible : la base de données est introuvable.\n%1");
const QString kEngine = QStringLiteral("Archivage impossible : erreur de la base de données.\n%1");
const QString kNoEmbeddedEngine = QStringLiteral(
    "Archivage impossible sur ce poste : le moteur Firebird embarqué n'y est pas installé (%1).\n"
    "L'archive peut être faite sur un autre poste où il est installé (paquet firebird3.0-server-core), "
    "ou sur le serveur par son administrateur, avec gbak.");
const QString kCheckFailed =
    QStringLiteral("Archivage impossible : l'archive faite ne se vérifie pas ; elle n'est pas gardée.\n%1");

} // namespace

Archiving::Archiving(QWidget* window, DataModule1& dm, QProgressBar* bar,
                     std::function<QString()> workingFolder, std::function<QString(const QString&)> text)
    : QObject(window), window_(window), dm_(dm), bar_(bar), workingFolder_(std::move(workingFolder)),
      text_(std::move(text)) {
    bar_->setRange(0, 100);
    bar_->hide();
    connect(&job_, &ArchiveJob::progressed, bar_, &QProgressBar::setValue);
    connect(&job_, &ArchiveJob::finished, this, &Archiving::onFinished);
}

// A text added above and used in messageOf belongs in this list too; kDone and kDoneTitle are
// absent because they are shown untranslated.
QStringList Archiving::frenchTexts() {
    return {kAlreadyThere, kNoSpace, kNotWritable, kDatabaseGone, kEngine, kCheckFailed, kNoEmbeddedEngine};
}

void Archiving::cxButton8Click() {
    if (job_.isRunning())
        return;
    archive::Request request;
    request.database = dm_.connection().settings();
    request.workingFolder = workingFolder_();
    request.day = today_();
    request.embeddedEngine = embeddedEngine_;
    // A database error here leaves the schema unset and the job still starts, so the user gets one
    // closing message by the usual path.
    try {
        request.schema = ledgerSchemaScript();
    } catch (const fb::Error&) {
        // said by the archive itself, with the window's message for the database's errors
    }
    // The bar still holds the value of the previous run, so it is reset before it is shown.
    bar_->setValue(0);
    bar_->show();
    job_.start(request);
}

// A result takes precedence: failure and detail are read only when there is none.
QString Archiving::messageOf(const ArchiveJob::Outcome& outcome,
                             const std::function<QString(const QString&)>& text) {
    if (outcome.result)
        return outcome.result->alreadyThere
                   ? text(kAlreadyThere).arg(QDir::toNativeSeparators(outcome.result->file))
                   : kDone;
    // There is no default, so a compiler can warn when a new Failure has no case; Engine leaves
    // the switch for the general text below.
    switch (outcome.failure) {
    case archive::Failure::NoSpace:
        return text(kNoSpace).arg(outcome.detail);
    case archive::Failure::NotWritable:
        return text(kNotWritable).arg(outcome.detail);
    case archive::Failure::DatabaseGone:
        return text(kDatabaseGone).arg(outcome.detail);
    case archive::Failure::CheckFailed:
        return text(kCheckFailed).arg(outcome.detail);
    case archive::Failure::NoEmbeddedEngine:
        return text(kNoEmbeddedEngine).arg(outcome.detail);
    case archive::Failure::Engine:
        break;
    }
    return text(kEngine).arg(outcome.detail);
}

void Archiving::onFinished(const ArchiveJob::Outcome& outcome) {
    bar_->hide();
    const QString message = messageOf(outcome, text_);
    if (!outcome.result)
        Dialogs::current().warning(window_, message);
    else if (outcome.result->alreadyThere)
        Dialogs::current().information(window_, message);
    else
        Dialogs::current().informationOnTop(window_, kDoneTitle, message);
    emit ended();
}

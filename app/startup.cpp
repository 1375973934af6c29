#include "app/startup.h"

#include "app/database_opening.h"
#include "app/login_window.h"
#include "app/opening_failure.h"
#include "app/splash_window.h"
#include "data/data_module.h"
#include "data/working_folder.h"
#include "ledger/TMenu_principale.h"
#include "platform/dialogs.h"
#include "platform/localizer.h"
#include "platform/termination_signals.h"

#include <QTextStream>
#include <QWidget>

RunningApplication::RunningApplication() = default;
RunningApplication::~RunningApplication() {
    // The windows hold the data module by reference: they go first.
    loginWindow.reset();
    mainWindow.reset();
    dataModule.reset();
}
RunningApplication::RunningApplication(RunningApplication&&) noexcept = default;

namespace {

// Says why the database did not open and marks the start-up failed: the engine's words for the
// program's output, one sentence of the problem and its next step for the user.
void refuse(RunningApplication& run, const opening_failure::Diagnosis& diagnosis, const QString& engineText) {
    if (!engineText.isEmpty())
        QTextStream(stderr) << engineText << '\n';
    TerminationSignals::reclaim();
    const Localizer& localizer = opening_failure::startupLocalizer();
    {
        // The box takes the application's direction and title in that language.
        QWidget languageHolder;
        localizer.apply(&languageHolder);
    }
    Dialogs::current().error(nullptr, opening_failure::message(diagnosis, localizer));
    run.failed = true;
}

} // namespace

RunningApplication startApplication(const StartupOptions& options) {
    RunningApplication run;
    if (options.showSplash)
        TSplash::showFor(options.splashMilliseconds);

    run.workingFolder = currentWorkingFolder();
    run.dataModule = std::make_unique<DataModule1>();
    DataModule1& dm = *run.dataModule;
    try {
        dm.setSettings(InstallationSettings::load(InstallationSettings::fileFor(run.workingFolder)));
    } catch (const fb::Error& e) {
        refuse(run, opening_failure::settingsUnreadable(run.workingFolder), e.text());
        return run;
    }
    if (const auto problem = opening_failure::beforeConnecting(run.workingFolder, dm.settings())) {
        refuse(run, *problem, {});
        return run;
    }
    try {
        database_opening::connect(dm, run.workingFolder);
    } catch (const fb::Error& e) {
        dm.closeDatabase(); // an attachment whose first reads failed is of no use
        refuse(run, opening_failure::afterFailure(run.workingFolder, e.text()), e.text());
        return run;
    }
    TerminationSignals::reclaim();
    // Nothing works on a database whose schema this program does not have: its message (in the
    // database's interface language) is the last.
    if (!guarded(nullptr, [&] { database_opening::upgrade(dm); })) {
        dm.OPTION_KORVAL().close();
        dm.closeDatabase();
        run.failed = true;
        return run;
    }

    // The main window follows the shared datasets from its creation on, so it is created once the
    // connection is settled: opening the connection resets those datasets.
    guarded(nullptr, [&] {
        run.mainWindow = std::make_unique<TMenu_principale>(dm);
        run.mainWindow->setWorkingFolder(run.workingFolder);
    });

    guarded(nullptr, [&] {
        run.loginWindow = std::make_unique<TPassw>(dm, run.mainWindow.get());
        run.loginWindow->show();
    });
    return run;
}

#include "app/startup.h"

#include "app/database_opening.h"
#include "app/login_window.h"
#include "app/splash_window.h"
#include "data/data_module.h"
#include "data/working_folder.h"
#include "ledger/TMenu_principale.h"
#include "platform/dialogs.h"
#include "platform/termination_signals.h"

RunningApplication::RunningApplication() = default;
RunningApplication::~RunningApplication() {
    // The windows hold the data module by reference: they go first.
    loginWindow.reset();
    mainWindow.reset();
    dataModule.reset();
}
RunningApplication::RunningApplication(RunningApplication&&) noexcept = default;

RunningApplication startApplication(const StartupOptions& options) {
    RunningApplication run;
    if (options.showSplash)
        TSplash::showFor(options.splashMilliseconds);

    run.workingFolder = currentWorkingFolder();
    run.dataModule = std::make_unique<DataModule1>();
    DataModule1& dm = *run.dataModule;
    guarded(nullptr, [&] {
        dm.setSettings(InstallationSettings::load(InstallationSettings::fileFor(run.workingFolder)));
    });
    const bool connected = guarded(nullptr, [&] { database_opening::connect(dm, run.workingFolder); });
    TerminationSignals::reclaim();
    // Nothing works on a database whose schema this program does not have.
    if (connected && !guarded(nullptr, [&] { database_opening::upgrade(dm); })) {
        dm.OPTION_KORVAL().close();
        dm.connection().close();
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

#include "app/startup.h"

#include "app/data_module.h"
#include "app/login_window.h"
#include "app/splash_window.h"
#include "app/working_folder.h"
#include "ledger/TMenu_principale.h"
#include "platform/dialogs.h"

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
    // The data module object exists from the start so the windows can hold it; its connection
    // opens below.
    run.dataModule = std::make_unique<DataModule1>();
    DataModule1& dm = *run.dataModule;

    guarded(nullptr, [&] { run.mainWindow = std::make_unique<TMenu_principale>(dm); });
    if (options.showSplash)
        TSplash::showFor(options.splashMilliseconds);

    run.workingFolder = currentWorkingFolder();
    if (run.mainWindow)
        run.mainWindow->setWorkingFolder(run.workingFolder);

    guarded(nullptr, [&] {
        dm.setSettings(InstallationSettings::load(InstallationSettings::fileFor(run.workingFolder)));
    });
    const bool connected = guarded(nullptr, [&] { dm.DataModuleCreate(run.workingFolder); });
    if (connected)
        guarded(nullptr, [&] { dm.upgradeClearPasswords(); });

    guarded(nullptr, [&] {
        run.loginWindow = std::make_unique<TPassw>(dm, run.mainWindow.get());
        run.loginWindow->show();
    });
    return run;
}

#pragma once

#include "data/installation_settings.h"

#include <QString>
#include <memory>

class DataModule1;
class TMenu_principale;
class TPassw;

struct StartupOptions {
    // The real application always shows the splash; tests and benchmarks go without.
    bool showSplash = true;
    int splashMilliseconds = 2000;
};

// Everything start-up made, destroyed in the right order (windows before the data module).
struct RunningApplication {
    QString workingFolder;
    std::unique_ptr<DataModule1> dataModule;
    std::unique_ptr<TMenu_principale> mainWindow; // hidden until a login succeeds
    std::unique_ptr<TPassw> loginWindow;          // shown; none when the database did not open
    // The database could not be opened (its message was shown): the program ends with this status.
    bool failed = false;

    RunningApplication();
    ~RunningApplication();
    RunningApplication(RunningApplication&&) noexcept;
};

// Start-up in the process's current folder: the splash, the working folder, the installation's
// settings, the data module and its connection, the upgrade of an older database, the main
// window (hidden), then the login window shown. When the database cannot be opened (or upgraded), one
// message in the interface language says why and what to do, the engine's text goes to the program's
// output, and start-up stops there: `failed`, and no window.
RunningApplication startApplication(const StartupOptions& options = {});

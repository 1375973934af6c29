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
    std::unique_ptr<TPassw> loginWindow;          // shown

    RunningApplication();
    ~RunningApplication();
    RunningApplication(RunningApplication&&) noexcept;
};

// Start-up in the process's current folder: the splash, the working folder, the installation's
// settings, the data module and its connection, the upgrade of an older database, the main
// window (hidden), then the login window shown. Each failure shows in the standard error box with its own
// text and the rest goes on, so the login window always comes up.
RunningApplication startApplication(const StartupOptions& options = {});

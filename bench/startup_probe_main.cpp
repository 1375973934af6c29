// ledger_startup_probe: the application's start-up without its splash, in the current folder, as a
// process of its own. Prints "shown" once the login window is shown and painted with its users, then
// leaves at once; start-up's error boxes would wait for a click, so the benchmark names a folder that
// starts cleanly. Run by the StartupProcess case of ledger_bench, which times it from outside.
#include "app/login_window.h"
#include "app/startup.h"
#include "platform/dataset.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    const RunningApplication run = startApplication({.showSplash = false});
    // The show posted the login window's layout and paint: delivered, it is on screen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    const bool shown =
        run.loginWindow && run.loginWindow->isVisible() && !run.loginWindow->userList().isEmpty();
    std::puts(shown ? "shown" : "not shown");
    std::fflush(stdout);
    std::_Exit(shown ? 0 : 1);
}

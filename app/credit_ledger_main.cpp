#include "app/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    const RunningApplication run = startApplication();
    return QApplication::exec();
}

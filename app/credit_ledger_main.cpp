#include "app/startup.h"
#include "platform/ledger_style.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    useLedgerStyle();
    QApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    const RunningApplication run = startApplication();
    return QApplication::exec();
}

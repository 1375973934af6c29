#include "platform/remote_support.h"

#include <QProcess>

void startRemoteSupport(const QString& program) {
    if (program.trimmed().isEmpty())
        return;
    QProcess::startDetached(program, {});
}

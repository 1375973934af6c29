/*
 * Starts the ledger program or its database command as a separate process and reports how it went.
 * RunningLedger has no signal from the program that it is ready, so it polls the process's open
 * files in /proc until the database appears there. runCreatedb instead waits for the command to
 * end and collects its output.
 */
#include "tests/support/running_ledger.h"

#include "data/working_folder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>

bool processHoldsOpen(qint64 pid, const QString& file) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // The links in /proc name resolved paths, so the file is resolved too; a path through a
    // symbolic link would never match otherwise.
    const QString target = QFileInfo(file).canonicalFilePath();
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            return true;
    return false;
}

RunningLedger::RunningLedger(const QString& workingFolder, const QProcessEnvironment& environment) {
    QProcessEnvironment env = environment;
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(workingFolder);
    process_.start(QStringLiteral(LEDGER_PROGRAM), {});
    if (!process_.waitForStarted(5000))
        return;
    const QString file = connectionModeOf(withTrailingSeparator(workingFolder)).localDatabase;
    QDeadlineTimer attached(20000);
    // Waiting ends when the file is open, after twenty seconds, or as soon as the program exits.
    // The check after the loop tells success from the other two.
    while (!holdsOpen(file) && !attached.hasExpired() && process_.state() == QProcess::Running)
        QThread::msleep(50);
    started_ = holdsOpen(file);
}

RunningLedger::~RunningLedger() {
    // SIGKILL gives the program no chance to close down in order. The wait lets the process end
    // before its QProcess is destroyed.
    if (process_.state() != QProcess::NotRunning) {
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(5000);
    }
}

bool RunningLedger::holdsOpen(const QString& file) const {
    return process_.state() == QProcess::Running && processHoldsOpen(process_.processId(), file);
}

CommandResult runCreatedb(const QStringList& arguments, const QStringList& environment) {
    QProcess command;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Passwords set in the surrounding environment must not reach the command unless the test
    // passes them itself.
    for (const char* name : {"LEDGER_ADMIN_PASSWORD", "LEDGER_DELETION_PASSWORD", "LEDGER_NEW_PASSWORD"})
        env.remove(QString::fromLatin1(name));
    // Only the first equals sign separates: "A=b=c" sets A to "b=c".
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    command.setProcessEnvironment(env);
    command.setStandardInputFile(QProcess::nullDevice()); // no terminal: nothing is asked
    command.start(QStringLiteral(LEDGER_CREATEDB), arguments);
    CommandResult result;
    if (!command.waitForFinished(60000))
        return result;
    // A crash reads as -1, the same as a command that did not start or ran past a minute.
    result.exitCode = command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1;
    result.out = QString::fromUtf8(command.readAllStandardOutput());
    result.err = QString::fromUtf8(command.readAllStandardError());
    return result;
}

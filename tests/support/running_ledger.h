#pragma once

#include <QProcess>
#include <QString>

// The program itself, started in a working folder (QT_QPA_PLATFORM=offscreen unless the environment
// given says otherwise), up to the moment it holds its database open.
class RunningLedger {
public:
    explicit RunningLedger(const QString& workingFolder,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~RunningLedger(); // killed if still running

    // Whether the program holds the file open (has attached its database).
    bool holdsOpen(const QString& file) const;
    bool started() const { return started_; }
    QProcess& process() { return process_; }

private:
    QProcess process_;
    bool started_ = false;
};

// Whether the process holds the file open.
bool processHoldsOpen(qint64 pid, const QString& file);

// One of the installer's commands (ledger_createdb), run to its end.
struct CommandResult {
    int exitCode = -1;
    QString out;
    QString err;
};
CommandResult runCreatedb(const QStringList& arguments, const QStringList& environment = {});

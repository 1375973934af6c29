#pragma once

#include <QString>

namespace Firebird {
class IMaster;
}

namespace fb {

// The Firebird client library, loaded at run time so that an installation can name the file to use.
// Libraries stay loaded until the process ends: the engine keeps threads of its own.
class Library {
public:
    // Loads the file (a path or a name searched by the system loader); empty means the system default.
    // Throws fb::Error with the loader's text when it cannot be loaded.
    static Library& load(const QString& file = {});

    Firebird::IMaster* master() const { return master_; }
    const QString& file() const { return file_; }

private:
    Library(QString file, Firebird::IMaster* master) : file_(std::move(file)), master_(master) {}
    QString file_;
    Firebird::IMaster* master_;
};

// Ends every connection and the engine of every loaded client library, as the library itself does
// on a signal: their transactions are rolled back. Connections closed afterwards close at once.
void shutdownConnections(unsigned timeoutMilliseconds);
// The same when the process ends by exit() (Qt's own when its display goes away, or the end of main),
// before the client libraries loaded so far tear themselves down: their engine is then ended within the
// time given, with no connection left open under it. Call once the first connection has been tried.
void shutdownConnectionsAtExit(unsigned timeoutMilliseconds);

// The file of the embedded engine that this workstation's default client library would load to open
// a database file itself (plugins/libEngine12.so, Engine12.dll on Windows); it may not exist: a
// workstation with the client library alone reaches databases through a server only.
QString embeddedEngineFile();

// Points FIREBIRD_LOCK at a folder of the user's own when the default lock folder cannot be written,
// so that a normal user can open an embedded database. Call before the first attachment.
void ensureWritableLockFolder();

} // namespace fb

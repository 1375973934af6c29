#pragma once

#include <QString>

// The folder the application works in, as a text ending with the platform's separator.
QString currentWorkingFolder();
QString withTrailingSeparator(const QString& folder);

// The client library whose presence in the working folder selects client-library mode.
QString clientLibraryFileName();

struct ConnectionMode {
    bool clientLibraryMode = false;
    QString clientLibrary; // client-library mode: the file of the working folder
    QString localDatabase; // local-file mode: data/KORVAL.ORL under the working folder
};
ConnectionMode connectionModeOf(const QString& workingFolder);

// Client-library mode: the first line of "Ch.txt". Throws fb::Error when the file is missing,
// unreadable or empty.
QString readDatabaseName(const QString& workingFolder);

/*
 * Decides from a working folder how the database is reached, and reads the database name that
 * client-library mode needs. File names are appended straight to the folder, so it must already
 * end with a separator, as withTrailingSeparator() leaves it.
 */
#include "data/working_folder.h"

#include "platform/firebird/fb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString withTrailingSeparator(const QString& folder) {
    QString native = QDir::toNativeSeparators(folder);
    if (!native.endsWith(QDir::separator()))
        native += QDir::separator();
    return native;
}

QString currentWorkingFolder() {
    return withTrailingSeparator(QDir::currentPath());
}

QString clientLibraryFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("Fbclient.dll");
#else
    return QStringLiteral("libfbclient.so");
#endif
}

ConnectionMode connectionModeOf(const QString& workingFolder) {
    ConnectionMode mode;
    const QString library = workingFolder + clientLibraryFileName();
    // The library's presence alone decides, and only one of the two paths is filled; whether
    // KORVAL.ORL exists is not looked at here.
    if (QFileInfo::exists(library)) {
        mode.clientLibraryMode = true;
        mode.clientLibrary = library;
    } else {
        mode.localDatabase =
            workingFolder + QStringLiteral("data") + QDir::separator() + QStringLiteral("KORVAL.ORL");
    }
    return mode;
}

QString readDatabaseName(const QString& workingFolder) {
    const QString path = workingFolder + QStringLiteral("Ch.txt");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw fb::Error(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    QTextStream in(&file);
    const QString first = in.readLine();
    // A null string means nothing could be read; a blank first line is empty but not null, so it
    // is returned as the name.
    if (first.isNull())
        throw fb::Error(QStringLiteral("The file \"%1\" is empty: it holds no database name")
                            .arg(QDir::toNativeSeparators(path)));
    return first;
}

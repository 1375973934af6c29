/*
 * Checks that the Firebird client library is found in a working folder and loaded from there, and
 * that a file which is no library is refused. Both tests put a file named by
 * clientLibraryFileName() in a temporary folder with an Arabic name; the first goes through
 * connectionModeOf() to fb::Library::load(), the second calls load() directly.
 */
#include "data/working_folder.h"
#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <firebird/Interface.h>
#include <gtest/gtest.h>

namespace {

// The client library this machine has: Debian's on Linux; on Windows the one named by
// LEDGER_TEST_CLIENT_LIBRARY (scripts/windows/try.sh passes the cross-built fbclient.dll).
QString installedClientLibrary() {
    // The variable wins on either platform. Without it Windows gives an empty name and Linux a
    // fixed path that may not exist, so the caller tests for both.
    const QString named = qEnvironmentVariable("LEDGER_TEST_CLIENT_LIBRARY");
    if (!named.isEmpty())
        return named;
#ifdef Q_OS_WIN
    return {};
#else
    return QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2");
#endif
}

// A workstation in client-library mode has the library in its working folder, whose name may be Arabic.
TEST(ClientLibrary, IsLoadedByItsNameFromAWorkingFolderWithAnArabicName) {
    const QString installed = installedClientLibrary();
    if (installed.isEmpty() || !QFile::exists(installed))
        GTEST_SKIP() << "no client library on this machine";
    QTemporaryDir root;
    const QString folder = withTrailingSeparator(root.filePath(QStringLiteral("مكتب المحل")));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(installed, folder + clientLibraryFileName()));

    // The folder holds nothing but the library, and that must be enough to choose client-library
    // mode.
    const ConnectionMode mode = connectionModeOf(folder);
    ASSERT_TRUE(mode.clientLibraryMode);
    fb::Library& library = fb::Library::load(mode.clientLibrary);
    ASSERT_NE(library.master(), nullptr);
    // The version is major * 256 + minor: 3.0 gives 768 and passes, 2.5 gives 517 and fails.
    EXPECT_GE(library.master()->getUtilInterface()->getClientVersion(), 3 * 256) << "Firebird 3 or later";
    EXPECT_EQ(&fb::Library::load(mode.clientLibrary), &library) << "loaded once";
}

TEST(ClientLibrary, AFileThatIsNotALibraryIsRefusedWithItsName) {
    QTemporaryDir root;
    const QString folder = withTrailingSeparator(root.filePath(QStringLiteral("مكتب")));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile bad(folder + clientLibraryFileName());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library");
    // Closing writes the buffered text out and releases the file before it is loaded.
    bad.close();
    try {
        fb::Library::load(bad.fileName());
        // Without this line a load that succeeded would let the test pass unnoticed.
        ADD_FAILURE() << "loaded a file that is no library";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains(bad.fileName())) << e.text().toStdString();
    }
}

} // namespace

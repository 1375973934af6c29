#include "platform/firebird/fb_library.h"

#include "platform/firebird/fb_error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <cstdlib>
#include <firebird/Interface.h>
#include <ibase.h>
#include <map>
#include <memory>
#include <mutex>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace fb {

namespace {
#ifdef Q_OS_WIN
// Firebird's installer puts it beside its programs and, when asked, in the system folder.
constexpr const char* kDefaultLibrary = "fbclient.dll";
#else
constexpr const char* kDefaultLibrary = "libfbclient.so.2";
#endif

using GetMaster = Firebird::IMaster* (*)();

#ifdef Q_OS_WIN
QString lastSystemError() {
    wchar_t* text = nullptr;
    const DWORD code = GetLastError();
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return message;
}

// Wide-character paths: a working folder with an Arabic name is outside the ANSI code page.
GetMaster openLibrary(const QString& name, const QString& path) {
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    // The library's own folder first for what it loads in turn (its ICU, its plugins' folder).
    const DWORD flags = path != name ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
    HMODULE handle = LoadLibraryExW(file.c_str(), nullptr, flags);
    if (!handle)
        throw Error(
            QStringLiteral("Cannot load the Firebird client library %1: %2").arg(name, lastSystemError()));
    return reinterpret_cast<GetMaster>(
        reinterpret_cast<void*>(GetProcAddress(handle, "fb_get_master_interface")));
}
#else
GetMaster openLibrary(const QString& name, const QString& path) {
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Error(QStringLiteral("Cannot load the Firebird client library %1: %2")
                        .arg(name, QString::fromLocal8Bit(dlerror())));
    return reinterpret_cast<GetMaster>(dlsym(handle, "fb_get_master_interface"));
}
#endif

std::mutex& loadedMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<QString, std::unique_ptr<Library>>& loadedLibraries() {
    static std::map<QString, std::unique_ptr<Library>> loaded;
    return loaded;
}
} // namespace

void shutdownConnections(unsigned timeoutMilliseconds) {
    std::lock_guard lock(loadedMutex());
    for (auto& [name, library] : loadedLibraries()) {
        Firebird::IMaster* master = library->master();
        Firebird::CheckStatusWrapper status(master->getStatus());
        Firebird::IProvider* provider = master->getDispatcher();
        provider->shutdown(&status, timeoutMilliseconds, fb_shutrsn_signal);
        provider->release();
        status.dispose();
    }
}

namespace {
std::atomic<unsigned> atExitTimeout{0};
extern "C" void shutdownAtExit() {
    shutdownConnections(atExitTimeout);
}
} // namespace

void shutdownConnectionsAtExit(unsigned timeoutMilliseconds) {
    // Handlers run in the reverse order of their registration: this one, registered after the
    // libraries were loaded, runs before their own teardown.
    if (atExitTimeout.exchange(timeoutMilliseconds) == 0)
        std::atexit(shutdownAtExit);
}

Library& Library::load(const QString& file) {
    std::lock_guard lock(loadedMutex());
    auto& loaded = loadedLibraries();
    const QString name = file.isEmpty() ? QString::fromLatin1(kDefaultLibrary) : file;
    if (auto it = loaded.find(name); it != loaded.end())
        return *it->second;
    // A name without a folder is looked up by the loader; a relative path is taken from the current folder.
    QString path = name;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        path = QFileInfo(name).absoluteFilePath();
    GetMaster getMaster = openLibrary(name, path);
    if (!getMaster)
        throw Error(QStringLiteral("%1 is not a Firebird client library").arg(name));
    auto library = std::unique_ptr<Library>(new Library(name, getMaster()));
    return *loaded.emplace(name, std::move(library)).first->second;
}

QString embeddedEngineFile() {
#ifdef Q_OS_WIN
    const QString engine = QStringLiteral("Engine12.dll");
#else
    const QString engine = QStringLiteral("libEngine12.so");
#endif
    Firebird::IConfigManager* config = Library::load().master()->getConfigManager();
    const char* plugins = config->getDirectory(Firebird::IConfigManager::DIR_PLUGINS);
    return QDir(QString::fromLocal8Bit(plugins ? plugins : "")).filePath(engine);
}

void ensureWritableLockFolder() {
#ifdef Q_OS_WIN
    // The engine keeps its lock files in the user's or the system's own folders there.
    return;
#else
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QByteArray defaultFolder = "/tmp/firebird";
    if (access(defaultFolder.constData(), W_OK | X_OK) == 0)
        return;
    if (!QFileInfo::exists(QString::fromLatin1(defaultFolder)) && access("/tmp", W_OK | X_OK) == 0 &&
        QDir().mkpath(QString::fromLatin1(defaultFolder)) &&
        access(defaultFolder.constData(), W_OK | X_OK) == 0)
        return;
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = base + QStringLiteral("/credit-ledger-firebird-lock");
    QDir().mkpath(folder);
    qputenv("FIREBIRD_LOCK", folder.toLocal8Bit());
#endif
}

} // namespace fb

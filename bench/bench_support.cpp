#include "bench/bench_support.h"

#include "data/data_module.h"
#include "db/database_upgrade.h"
#include "db/schema_upgrade.h"
#include "ledger/TMenu_principale.h"
#include "platform/firebird/fb_connection.h"
#include "platform/firebird/fb_error.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {
QString& original() {
    static QString file;
    return file;
}

// "host:path" or "host/port:path"; a file path here starts with "/" or has no colon (a drive letter
// "C:" is one character).
bool namesServerDatabase(const QString& name) {
    return !name.startsWith(QLatin1Char('/')) && name.indexOf(QLatin1Char(':')) > 1;
}
} // namespace

void configure(int& argc, char** argv) {
    original() = qEnvironmentVariable("LEDGER_BENCH_DB");
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--db=", 5) == 0)
            original() = QString::fromLocal8Bit(argv[i] + 5);
        else
            argv[out++] = argv[i];
    }
    argc = out;
    if (original().isEmpty() || (!throughServer() && !QFileInfo::exists(original()))) {
        std::fprintf(stderr, "Name a database made by ledger_generate: LEDGER_BENCH_DB=FILE or --db=FILE, "
                             "or a server's copy of one: LEDGER_BENCH_DB=host/port:path with "
                             "LEDGER_BENCH_PASSWORD\n");
        std::exit(2);
    }
}

bool throughServer() {
    return namesServerDatabase(original());
}

const char* modeName() {
    return throughServer() ? "server" : "embedded";
}

fb::ConnectionSettings connectionSettings() {
    fb::ConnectionSettings settings;
    settings.database = databaseCopy();
    if (throughServer())
        settings.password = qEnvironmentVariable("LEDGER_BENCH_PASSWORD");
    // To tell the engine's page cache from the application's own memory in local-file mode; unset,
    // the data module gives the engine the cache the application gives it.
    settings.pageBuffers = qEnvironmentVariableIntValue("LEDGER_BENCH_PAGE_BUFFERS");
    // Books made by an older generator get the upgrades a login would give them, once, before any case:
    // no case times an upgrade, and none meets a table its books do not have yet.
    static const bool upToDate = [&settings] {
        QElapsedTimer clock;
        clock.start();
        DataModule1 dm;
        dm.openDatabase(settings);
        bringDatabaseUpToDate(dm);
        std::fprintf(stderr, "books brought up to date in %lld ms\n",
                     static_cast<long long>(clock.elapsed()));
        return true;
    }();
    (void)upToDate;
    return settings;
}

namespace {
QTemporaryDir& copyFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ledger-bench-XXXXXX"));
    return folder;
}
} // namespace

std::vector<std::unique_ptr<QTemporaryDir>>& temporaryFolders() {
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    return folders;
}

QString temporaryFolder(const QString& prefix) {
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + prefix +
                                                  QStringLiteral("-XXXXXX"));
    const QString path = folder->path();
    temporaryFolders().push_back(std::move(folder));
    return path;
}

void finish(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    copyFolder().remove();
    // The process leaves without running destructors: each folder is removed here.
    for (auto& folder : temporaryFolders())
        folder->remove();
    std::_Exit(code);
}

const QString& databaseCopy() {
    if (throughServer())
        return original();
    QTemporaryDir& folder = copyFolder();
    static const QString copy = [&folder] {
        const QString file = folder.path() + QStringLiteral("/bench.fdb");
        std::fprintf(stderr, "copying %s to %s\n", qPrintable(original()), qPrintable(file));
        if (!QFile::copy(original(), file)) {
            std::fprintf(stderr, "cannot copy the database\n");
            std::exit(1);
        }
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Data generated before databases recorded their schema version has this schema all the same:
        // the copy records it, so that no case times the upgrade of an older database.
        fb::Connection c;
        fb::ConnectionSettings settings;
        settings.database = file;
        c.open(settings);
        if (recordedSchemaVersion(c) == 0)
            recordSchemaVersion(c, programSchemaVersion());
        return file;
    }();
    return copy;
}

DataModule1& dataModule() {
    static std::unique_ptr<DataModule1> dm = [] {
        auto module = std::make_unique<DataModule1>();
        module->openDatabase(connectionSettings());
        const fb::Rows cache = module->connection().query(
            QStringLiteral("SELECT MON$PAGE_BUFFERS, MON$PAGE_SIZE FROM MON$DATABASE"));
        std::fprintf(stderr, "engine cache: %d pages of %d bytes\n", cache.values.at(0)[0].toInt(),
                     cache.values.at(0)[1].toInt());
        return module;
    }();
    return *dm;
}

LoginReady loginReady() {
    LoginReady ready;
    ready.dm = std::make_unique<DataModule1>();
    ready.dm->openDatabase(connectionSettings());
    ready.main = std::make_unique<TMenu_principale>(*ready.dm);
    ready.main->resize(1003, 722);
    ready.login = std::make_unique<TPassw>(*ready.dm, ready.main.get());
    ready.login->show();
    paintPending();
    auto* users = ready.login->findChild<QComboBox*>(QStringLiteral("userBox"));
    users->setCurrentIndex(users->findText(QStringLiteral("ADMIN")));
    const QString given = qEnvironmentVariable("LEDGER_ADMIN_PASSWORD");
    ready.login->findChild<QLineEdit*>(QStringLiteral("passwordBox"))
        ->setText(given.isEmpty() ? QStringLiteral("BENCH") : given);
    return ready;
}

TMenu_principale& mainWindow() {
    static std::unique_ptr<TMenu_principale> window = [] {
        auto w = std::make_unique<TMenu_principale>(dataModule());
        w->setCurrentUser(QStringLiteral("ADMIN"));
        // Shown as after a login (the first show opens its datasets), at its designed size, painted.
        w->resize(1003, 722);
        w->show();
        paintPending();
        waitUntilListsRead(*w);
        paintPending();
        // The sweep start-up asks for runs in the background; data with many deleted kept-sums rows
        // (made by an older generator) takes seconds there, and the cases start after it.
        QElapsedTimer sweep;
        sweep.start();
        if (KeptSumsHousekeeper* housekeeper = dataModule().keptSumsHousekeeper())
            housekeeper->waitUntilIdle();
        std::fprintf(stderr, "kept sums swept in the background: %lld ms after the window showed\n",
                     qint64(sweep.elapsed()));
        return w;
    }();
    return *window;
}

void waitUntilListsRead(TMenu_principale& window) {
    while (window.creditList().isLoading() || window.paymentList().isLoading() ||
           window.dataModule().TIERS_SEL().isLoading())
        QCoreApplication::processEvents();
}

namespace {
// Counts the paint events the application delivers.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

PaintCounter& paintCounter() {
    static PaintCounter* counter = [] {
        auto* c = new PaintCounter;
        c->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(c);
        return c;
    }();
    return *counter;
}
} // namespace

int paintPending() {
    PaintCounter& counter = paintCounter();
    const int before = counter.paints;
    // Layout requests may post the repaint they cause: twice covers both.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    return counter.paints - before;
}

int paintWithSelectedLists(TMenu_principale& window) {
    int painted = paintPending();
    while (window.awaitsSelectedLists()) {
        // The reader's thread is given the processor (two cores are all a shop's PC may have).
        QThread::usleep(50);
        painted += paintPending();
    }
    return painted;
}

void runEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

const Facts& facts() {
    static const Facts f = [] {
        Facts x;
        fb::Connection& c = dataModule().connection();
        // One pass over the ledger: the tiers with a thousand entries or more, busiest first.
        fb::Rows top =
            c.query(QStringLiteral("SELECT C.NUM_CLIENT_AUTO, COUNT(*) FROM CREDIT C "
                                   "GROUP BY C.NUM_CLIENT_AUTO HAVING COUNT(*) >= 1000 ORDER BY 2 DESC"));
        if (top.values.empty())
            top = c.query(QStringLiteral("SELECT FIRST 1 C.NUM_CLIENT_AUTO, COUNT(*) FROM CREDIT C "
                                         "GROUP BY C.NUM_CLIENT_AUTO ORDER BY 2 DESC"));
        x.busiestTiers = top.values.front()[0].toInt();
        x.busiestEntries = top.values.front()[1].toInt();
        x.thousandTiers = top.values.back()[0].toInt();
        x.thousandEntries = top.values.back()[1].toInt();
        const fb::Rows t =
            c.query(QStringLiteral("SELECT NOM_PRENOM, TYPE_TIERS FROM TIERS WHERE NUM_CLIENT_AUTO = ?"),
                    {x.busiestTiers});
        x.busiestName = t.values.at(0)[0].toString();
        x.busiestType = t.values.at(0)[1].toString();
        x.tiers = c.query(QStringLiteral("SELECT COUNT(*) FROM TIERS")).values.at(0)[0].toInt();
        x.entries = c.query(QStringLiteral("SELECT COUNT(*) FROM CREDIT")).values.at(0)[0].toInt();
        return x;
    }();
    return f;
}

std::map<QString, QString>& goalTable() {
    static std::map<QString, QString> table;
    return table;
}

void setGoal(const QString& benchmarkCase, const QString& goal) {
    goalTable()[benchmarkCase] = goal;
}
const std::map<QString, QString>& goals() {
    return goalTable();
}

} // namespace bench

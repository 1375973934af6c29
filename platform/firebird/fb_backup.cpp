#include "platform/firebird/fb_backup.h"

#include "platform/firebird/fb_error.h"
#include "platform/firebird/fb_library.h"
#include "platform/firebird/fb_status.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <vector>

namespace fb {

using namespace Firebird;

BackupLock::BackupLock(Connection& connection) : connection_(connection) {
    connection_.execute(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    held_ = true;
}

BackupLock::~BackupLock() {
    try {
        end();
    } catch (const Error&) {
        // The engine ends the lock itself at the next attachment when it cannot be ended here.
    }
}

void BackupLock::end() {
    if (!held_)
        return;
    held_ = false;
    connection_.execute(QStringLiteral("ALTER DATABASE END BACKUP"));
}

void clearBackupMark(const QString& copiedFile) {
    // The header page starts with the page header (16 bytes), then page size, version, four page and
    // transaction numbers and the sequence: the flags word lies at byte 42. Its two backup bits say
    // "normal" (0), "stalled" (writes go to the delta) or "merge".
    constexpr qint64 kFlagsOffset = 42;
    constexpr quint16 kBackupMask = 0x0C00;
    constexpr quint16 kStalled = 0x0400;
    QFile file(copiedFile);
    if (!file.open(QIODevice::ReadWrite))
        throw Error(QStringLiteral("%1: %2").arg(copiedFile, file.errorString()));
    quint16 flags = 0;
    if (!file.seek(kFlagsOffset) || file.read(reinterpret_cast<char*>(&flags), sizeof flags) != sizeof flags)
        throw Error(QStringLiteral("%1 is not a database file").arg(copiedFile));
    if ((flags & kBackupMask) != kStalled)
        throw Error(QStringLiteral("%1 was not copied under the backup lock").arg(copiedFile));
    flags &= quint16(~kBackupMask);
    if (!file.seek(kFlagsOffset) ||
        file.write(reinterpret_cast<const char*>(&flags), sizeof flags) != sizeof flags || !file.flush())
        throw Error(QStringLiteral("%1: %2").arg(copiedFile, file.errorString()));
}

QString DatabaseName::serviceManager() const {
    return host.isEmpty() ? QStringLiteral("service_mgr") : host + QStringLiteral(":service_mgr");
}

DatabaseName splitDatabaseName(const QString& database) {
    const int colon = database.indexOf(':');
    // "C:\..." is a local Windows path, not a host named "C".
    if (colon <= 1)
        return {QString(), database};
    return {database.left(colon), database.mid(colon + 1)};
}

namespace {

// One attachment to a services manager, detached when it goes.
class ServiceSession {
public:
    ServiceSession(const QString& clientLibrary, const QString& serviceManager, const QString& user,
                   const QString& password)
        : master_(Library::load(clientLibrary).master()), util_(master_->getUtilInterface()) {
        call([&](ThrowStatusWrapper& st) {
            IXpbBuilder* spb = util_->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            spb->insertString(&st, isc_spb_user_name, user.toUtf8().constData());
            if (!password.isEmpty())
                spb->insertString(&st, isc_spb_password, password.toUtf8().constData());
            IProvider* provider = master_->getDispatcher();
            const QByteArray name = serviceManager.toUtf8();
            try {
                service_ = provider->attachServiceManager(&st, name.constData(), spb->getBufferLength(&st),
                                                          spb->getBuffer(&st));
            } catch (...) {
                provider->release();
                spb->dispose();
                throw;
            }
            provider->release();
            spb->dispose();
        });
    }
    ~ServiceSession() {
        if (!service_)
            return;
        IStatus* raw = master_->getStatus();
        CheckStatusWrapper status(raw);
        service_->detach(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            service_->release();
        raw->dispose();
    }
    ServiceSession(const ServiceSession&) = delete;
    ServiceSession& operator=(const ServiceSession&) = delete;

    // Starts an action; `fill` adds its parameters to the builder.
    void start(const std::function<void(ThrowStatusWrapper&, IXpbBuilder*)>& fill) {
        call([&](ThrowStatusWrapper& st) {
            IXpbBuilder* spb = util_->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
            try {
                fill(st, spb);
                service_->start(&st, spb->getBufferLength(&st), spb->getBuffer(&st));
            } catch (...) {
                spb->dispose();
                throw;
            }
            spb->dispose();
        });
    }

    // Asks for one item of the running action's output; the answer is left in `buffer`.
    void query(unsigned char item, std::vector<unsigned char>& buffer) { exchange({}, {item}, buffer); }

    // Gives the running action the items of `send` (its input) and asks for `items`.
    void exchange(const std::vector<unsigned char>& send, const std::vector<unsigned char>& items,
                  std::vector<unsigned char>& buffer) {
        call([&](ThrowStatusWrapper& st) {
            service_->query(&st, unsigned(send.size()), send.empty() ? nullptr : send.data(),
                            unsigned(items.size()), items.data(), unsigned(buffer.size()), buffer.data());
        });
    }

private:
    template <class F> void call(F&& f) {
        IStatus* raw = master_->getStatus();
        ThrowStatusWrapper status(raw);
        try {
            f(status);
            status.dispose();
        } catch (const FbException& e) {
            const QString text = statusText(util_, e.getStatus());
            status.dispose();
            throw Error(text);
        }
    }

    IMaster* master_;
    IUtil* util_;
    IService* service_ = nullptr;
};

unsigned length16(const unsigned char* p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

// Walks one answer of the services manager: calls `data` with each block of the item asked for and
// tells whether the action has more to give. A line item ends with an empty line; the rest of the
// output (isc_info_svc_to_eof) ends with an answer that was not cut (no isc_info_truncated): asking
// again after that would wait for ever.
bool readAnswer(const std::vector<unsigned char>& buffer, unsigned char item,
                const std::function<void(const unsigned char*, unsigned)>& data) {
    bool more = false;
    const unsigned char* p = buffer.data();
    const unsigned char* end = p + buffer.size();
    while (p < end && *p != isc_info_end) {
        const unsigned char tag = *p++;
        if (tag == item) {
            const unsigned n = length16(p);
            p += 2;
            data(p, n);
            if (item == isc_info_svc_line && n > 0)
                more = true;
            p += n;
        } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready ||
                   tag == isc_info_svc_timeout) {
            more = true;
        } else {
            break;
        }
    }
    return more;
}

} // namespace

void backupToStream(const ConnectionSettings& settings,
                    const std::function<void(const char* data, qint64 size)>& write) {
    const DatabaseName name = splitDatabaseName(settings.database);
    ServiceSession session(settings.clientLibrary, name.serviceManager(), settings.user, settings.password);
    session.start([&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_backup);
        spb->insertString(&st, isc_spb_dbname, name.path.toUtf8().constData());
        spb->insertString(&st, isc_spb_bkp_file, "stdout");
        // Old versions are left to the database's own sweeping: the backup only reads.
        spb->insertInt(&st, isc_spb_options, isc_spb_bkp_no_garbage_collect);
    });
    // The wire protocol gives an answer at most 65,535 bytes.
    std::vector<unsigned char> buffer(60 * 1024);
    for (bool more = true; more;) {
        session.query(isc_info_svc_to_eof, buffer);
        more = readAnswer(buffer, isc_info_svc_to_eof, [&](const unsigned char* p, unsigned n) {
            if (n > 0)
                write(reinterpret_cast<const char*>(p), n);
        });
    }
}

void restoreStreamOverDatabase(const ConnectionSettings& settings,
                               const std::function<qint64(char* data, qint64 size)>& read) {
    const DatabaseName name = splitDatabaseName(settings.database);
    ServiceSession session(settings.clientLibrary, name.serviceManager(), settings.user, settings.password);
    session.start([&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_restore);
        spb->insertString(&st, isc_spb_bkp_file, "stdin");
        spb->insertString(&st, isc_spb_dbname, name.path.toUtf8().constData());
        spb->insertInt(&st, isc_spb_options, isc_spb_res_replace);
    });
    // The server asks for the backup's bytes (isc_info_svc_stdin: how many it takes now) and says what
    // it does; it has finished once an answer asks for nothing, says nothing and is not a wait.
    const std::vector<unsigned char> items{isc_info_svc_stdin, isc_info_svc_line};
    std::vector<unsigned char> buffer(16 * 1024);
    std::vector<unsigned char> send;
    std::vector<char> chunk;
    for (;;) {
        session.exchange(send, items, buffer);
        send.clear();
        unsigned wanted = 0;
        bool more = false;
        const unsigned char* p = buffer.data();
        const unsigned char* end = p + buffer.size();
        while (p < end && *p != isc_info_end) {
            const unsigned char tag = *p++;
            if (tag == isc_info_svc_stdin) {
                wanted =
                    unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
                p += 4;
            } else if (tag == isc_info_svc_line) {
                const unsigned n = length16(p);
                p += 2 + n;
                if (n > 0)
                    more = true;
            } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready ||
                       tag == isc_info_svc_timeout) {
                more = true;
            } else {
                break;
            }
        }
        if (wanted > 0) {
            // One item of the wire protocol holds at most 65,535 bytes.
            chunk.resize(std::min(wanted, 32u * 1024u));
            const qint64 n = read(chunk.data(), qint64(chunk.size()));
            if (n < 0)
                throw Error(QStringLiteral("The backup given to the restore cannot be read"));
            send.reserve(std::size_t(n) + 4);
            send.push_back(isc_info_svc_line);
            send.push_back(static_cast<unsigned char>(n & 0xFF));
            send.push_back(static_cast<unsigned char>((n >> 8) & 0xFF));
            send.insert(send.end(), chunk.data(), chunk.data() + n);
            send.push_back(isc_info_end);
            continue;
        }
        if (!more)
            break;
    }
}

void restoreBackupFile(const QString& backupFile, const QString& databaseFile,
                       const std::function<void()>& waiting) {
    ensureWritableLockFolder();
    ServiceSession session(QString(), QStringLiteral("service_mgr"), QStringLiteral("SYSDBA"), QString());
    session.start([&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_restore);
        spb->insertString(&st, isc_spb_bkp_file, backupFile.toUtf8().constData());
        spb->insertString(&st, isc_spb_dbname, databaseFile.toUtf8().constData());
        spb->insertInt(&st, isc_spb_options, isc_spb_res_create);
        // The engine says what it restores line by line, so that this program can show it goes on.
        spb->insertTag(&st, isc_spb_verbose);
    });
    std::vector<unsigned char> buffer(16 * 1024);
    for (;;) {
        session.query(isc_info_svc_line, buffer);
        if (!readAnswer(buffer, isc_info_svc_line, [](const unsigned char*, unsigned) {}))
            break;
        waiting();
    }
}

QStringList validateDatabaseFile(const QString& databaseFile) {
    ensureWritableLockFolder();
    ServiceSession session(QString(), QStringLiteral("service_mgr"), QStringLiteral("SYSDBA"), QString());
    session.start([&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_validate);
        spb->insertString(&st, isc_spb_dbname, databaseFile.toUtf8().constData());
    });
    QStringList report;
    std::vector<unsigned char> buffer(16 * 1024);
    for (bool more = true; more;) {
        session.query(isc_info_svc_line, buffer);
        more = readAnswer(buffer, isc_info_svc_line, [&](const unsigned char* p, unsigned n) {
            report << QString::fromUtf8(reinterpret_cast<const char*>(p), int(n));
        });
    }
    return report;
}

} // namespace fb

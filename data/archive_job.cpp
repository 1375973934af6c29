/*
 * Runs archive::make on a worker thread and queues its progress and its outcome as calls on the
 * object's own thread, where the running flag is set and cleared.
 */
#include "data/archive_job.h"

#include <QMetaObject>

ArchiveJob::ArchiveJob(QObject* parent) : QObject(parent) {}

ArchiveJob::~ArchiveJob() {
    join();
}

void ArchiveJob::join() {
    if (thread_.joinable())
        thread_.join();
}

bool ArchiveJob::start(const archive::Request& request) {
    if (running_)
        return false;
    // Assigning over a std::thread that is still joinable would terminate the program.
    join();
    running_ = true;
    thread_ = std::thread([this, request] {
        auto post = [this](auto f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); };
        Outcome outcome;
        try {
            outcome.result = archive::make(
                request, [&](int percent) { post([this, percent] { emit progressed(percent); }); });
        } catch (const archive::Error& e) {
            outcome.failure = e.failure();
            outcome.detail = e.detail();
        } catch (const std::exception& e) {
            outcome.detail = QString::fromUtf8(e.what());
        } catch (...) {
            outcome.detail = QStringLiteral("Unexpected error");
        }
        // The flag is cleared and the thread joined before the signal, so a directly connected
        // slot can start the next archive.
        post([this, outcome] {
            running_ = false;
            join();
            emit finished(outcome);
        });
    });
    return true;
}

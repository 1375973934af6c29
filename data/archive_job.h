#pragma once

#include "data/archive.h"

#include <QObject>
#include <optional>
#include <thread>

// Runs one archive at a time on a thread of its own, with its own attachments (the application's
// connection stays with the window's thread), and reports to the object's thread through queued
// signals.
class ArchiveJob : public QObject {
    Q_OBJECT
public:
    explicit ArchiveJob(QObject* parent = nullptr);
    // Waits for a running archive to end: the backup lock is never left held.
    ~ArchiveJob() override;

    // False, and nothing started, while an archive runs.
    bool start(const archive::Request& request);
    bool isRunning() const { return running_; }

    // How an archive ended: the result, or the failure and its detail.
    struct Outcome {
        std::optional<archive::Result> result;
        archive::Failure failure = archive::Failure::Engine;
        QString detail;
    };

signals:
    void progressed(int percent);
    void finished(const ArchiveJob::Outcome& outcome);

private:
    void join();

    std::thread thread_;
    bool running_ = false; // read and written on the object's thread only
};

#pragma once

#include <QString>

// An exclusive lock on a file, held for the object's lifetime. The Firebird engine locks the database
// file it opens (exclusively for an embedded engine and a Super server, shared for a Classic one), so
// a lock that cannot be had means that a program has the database open, in this process or another.
// While the lock is held no engine can open the file.
class ExclusiveFileLock {
public:
    explicit ExclusiveFileLock(const QString& file);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // Whether the lock is held; when not, why (the system's text).
    bool held() const { return held_; }
    const QString& failure() const { return failure_; }
    // Whether the file is locked by someone else (rather than missing or unreadable).
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    qintptr descriptor_ = -1; // a descriptor, or a Windows handle
    bool held_ = false;
    bool heldElsewhere_ = false;
    QString failure_;
};

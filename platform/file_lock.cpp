#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ExclusiveFileLock::ExclusiveFileLock(const QString& file) {
    // Opened for reading only: the lock needs no more, and a read-only database is locked too.
    descriptor_ = ::open(file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) {
        failure_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
    }
    heldElsewhere_ = errno == EWOULDBLOCK;
    failure_ = QString::fromLocal8Bit(std::strerror(errno));
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_); // releases the lock
}

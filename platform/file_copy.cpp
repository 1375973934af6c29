#include "platform/file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// The system calls of a copy, on descriptors. Windows' C library has the same calls under other
// names; there a file is opened in binary mode (in text mode a database's bytes 0x0A would be
// widened and 0x1A would end it) and by its wide-character name (the ANSI code page of
// QFile::encodeName has no Arabic letters).
namespace sys {
#ifdef Q_OS_WIN
using Size = int;
int open(const QString& path, int flags, int mode = 0) {
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    return ::_wopen(name.c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
}
int unlink(const QString& path) {
    return ::_wunlink(QDir::toNativeSeparators(path).toStdWString().c_str());
}
qint64 size(int fd) {
    return ::_filelengthi64(fd);
}
Size read(int fd, char* data, size_t size) {
    return ::_read(fd, data, unsigned(size));
}
Size write(int fd, const char* data, size_t size) {
    return ::_write(fd, data, unsigned(size));
}
int close(int fd) {
    return ::_close(fd);
}
int sync(int fd) {
    return ::_commit(fd); // FlushFileBuffers
}
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;
#else
using Size = ssize_t;
int open(const QString& path, int flags, int mode = 0) {
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
}
int unlink(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData());
}
qint64 size(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}
Size read(int fd, char* data, size_t size) {
    return ::read(fd, data, size);
}
Size write(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}
int close(int fd) {
    return ::close(fd);
}
int sync(int fd) {
    return ::fsync(fd);
}
constexpr int kNewFileMode = 0600;
#endif
} // namespace sys

FileError systemError(int errorNumber, const QString& path) {
    return FileError(errorNumber, path,
                     QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errorNumber))));
}

// Closes a descriptor when leaving scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            sys::close(fd);
    }
};

} // namespace

void copyFile(const QString& from, const QString& to,
              const std::function<void(qint64 copied, qint64 total)>& copied) {
    Descriptor in{sys::open(from, O_RDONLY)};
    if (in.fd < 0)
        throw systemError(errno, from);
    const qint64 total = sys::size(in.fd);
    if (total < 0)
        throw systemError(errno, from);
    Descriptor out{sys::open(to, O_WRONLY | O_CREAT | O_EXCL, sys::kNewFileMode)};
    if (out.fd < 0)
        throw systemError(errno, to);
    auto fail = [&](int errorNumber, const QString& path) {
        sys::close(out.fd);
        out.fd = -1;
        sys::unlink(to);
        return systemError(errorNumber, path);
    };
    // Steps of 64 MB: a few per second, enough for a progress bar, few enough to cost nothing.
    constexpr qint64 kStep = 64 * 1024 * 1024;
    qint64 done = 0;
#ifdef Q_OS_WIN
    bool kernel = false;
#else
    bool kernel = true; // the kernel copies without passing the bytes through this program
#endif
    std::vector<char> buffer;
    while (done < total) {
        const size_t step = size_t(std::min(kStep, total - done));
        sys::Size n = 0;
#ifndef Q_OS_WIN
        if (kernel) {
            n = ::copy_file_range(in.fd, nullptr, out.fd, nullptr, step, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && done == 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernel = false;
                continue;
            }
            if (n < 0)
                throw fail(errno, errno == EIO ? from : to);
        }
#endif
        if (!kernel) {
            buffer.resize(8 * 1024 * 1024);
            n = sys::read(in.fd, buffer.data(), std::min(buffer.size(), step));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw fail(errno, from);
            for (sys::Size written = 0; written < n;) {
                const sys::Size w = sys::write(out.fd, buffer.data() + written, size_t(n - written));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w < 0)
                    throw fail(errno, to);
                written += w;
            }
        }
        if (n == 0)
            break;
        done += n;
        copied(done, total);
    }
    if (done != total)
        throw fail(EIO, from);
    if (sys::close(out.fd) != 0) {
        out.fd = -1;
        const int e = errno;
        sys::unlink(to);
        throw systemError(e, to);
    }
    out.fd = -1;
}

NewFile::NewFile(const QString& path) : path_(path) {
    fd_ = sys::open(path, O_WRONLY | O_CREAT | O_EXCL, sys::kNewFileMode);
    if (fd_ < 0)
        throw systemError(errno, path);
}

NewFile::~NewFile() {
    if (fd_ < 0)
        return;
    sys::close(fd_);
    sys::unlink(path_);
}

void NewFile::write(const char* data, qint64 size) {
    for (qint64 written = 0; written < size;) {
        const sys::Size w = sys::write(fd_, data + written, size_t(size - written));
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            throw systemError(errno, path_);
        written += w;
    }
    size_ += size;
}

void NewFile::finish() {
    const int fd = fd_;
    fd_ = -1;
    int e = sys::sync(fd) == 0 ? 0 : errno;
    if (sys::close(fd) != 0 && e == 0)
        e = errno;
    if (e != 0) {
        sys::unlink(path_);
        throw systemError(e, path_);
    }
}

void syncFile(const QString& file) {
#ifdef Q_OS_WIN
    // A folder cannot be opened as a file there, and its entries are kept by the file system's journal.
    if (QFileInfo(file).isDir())
        return;
#endif
#ifdef Q_OS_WIN
    // FlushFileBuffers writes through a handle that may write only.
    Descriptor fd{sys::open(file, O_RDWR)};
#else
    Descriptor fd{sys::open(file, O_RDONLY)};
#endif
    if (fd.fd < 0)
        throw systemError(errno, file);
    if (sys::sync(fd.fd) != 0)
        throw systemError(errno, file);
}

#include "platform/file_copy.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

FileError systemError(int errorNumber, const QString& path) {
    return FileError(errorNumber, path,
                     QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errorNumber))));
}

// Closes a descriptor when leaving scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void copyFile(const QString& from, const QString& to,
              const std::function<void(qint64 copied, qint64 total)>& copied) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    Descriptor in{::open(source.constData(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        throw systemError(errno, from);
    struct stat st {};
    if (::fstat(in.fd, &st) != 0)
        throw systemError(errno, from);
    const qint64 total = st.st_size;
    Descriptor out{::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
    if (out.fd < 0)
        throw systemError(errno, to);
    auto fail = [&](int errorNumber, const QString& path) {
        ::close(out.fd);
        out.fd = -1;
        ::unlink(target.constData());
        return systemError(errorNumber, path);
    };
    // Steps of 64 MB: a few per second, enough for a progress bar, few enough to cost nothing.
    constexpr qint64 kStep = 64 * 1024 * 1024;
    qint64 done = 0;
    bool kernel = true; // the kernel copies without passing the bytes through this program
    std::vector<char> buffer;
    while (done < total) {
        const size_t step = size_t(std::min(kStep, total - done));
        ssize_t n = 0;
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
        } else {
            buffer.resize(8 * 1024 * 1024);
            n = ::read(in.fd, buffer.data(), std::min(buffer.size(), step));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw fail(errno, from);
            for (ssize_t written = 0; written < n;) {
                const ssize_t w = ::write(out.fd, buffer.data() + written, size_t(n - written));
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
    if (::close(out.fd) != 0) {
        out.fd = -1;
        const int e = errno;
        ::unlink(target.constData());
        throw systemError(e, to);
    }
    out.fd = -1;
}

NewFile::NewFile(const QString& path) : path_(path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw systemError(errno, path);
}

NewFile::~NewFile() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(QFile::encodeName(path_).constData());
}

void NewFile::write(const char* data, qint64 size) {
    for (qint64 written = 0; written < size;) {
        const ssize_t w = ::write(fd_, data + written, size_t(size - written));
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
    int e = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && e == 0)
        e = errno;
    if (e != 0) {
        ::unlink(QFile::encodeName(path_).constData());
        throw systemError(e, path_);
    }
}

void syncFile(const QString& file) {
    Descriptor fd{::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC)};
    if (fd.fd < 0)
        throw systemError(errno, file);
    if (::fsync(fd.fd) != 0)
        throw systemError(errno, file);
}

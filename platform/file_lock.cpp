#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <QDir>
#include <windows.h>

namespace {
QString systemText(DWORD code) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString message = text ? QString::fromWCharArray(text).trimmed() : QString::number(code);
    LocalFree(text);
    return message;
}
} // namespace

ExclusiveFileLock::ExclusiveFileLock(const QString& file) {
    // Opened without sharing: an engine that has the file open makes this fail, and while it is held
    // no engine can open the file.
    const std::wstring name = QDir::toNativeSeparators(file).toStdWString();
    HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        descriptor_ = reinterpret_cast<qintptr>(handle);
        held_ = true;
        return;
    }
    const DWORD code = GetLastError();
    heldElsewhere_ = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
    failure_ = systemText(code);
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (descriptor_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(descriptor_)); // releases the lock
}

#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
ExclusiveFileLock::ExclusiveFileLock(const QString& file) {
    // Opened for reading only: the lock needs no more, and a read-only database is locked too.
    const int fd = ::open(file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    descriptor_ = fd;
    if (descriptor_ < 0) {
        failure_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
    }
    heldElsewhere_ = errno == EWOULDBLOCK;
    failure_ = QString::fromLocal8Bit(std::strerror(errno));
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (descriptor_ >= 0)
        ::close(int(descriptor_)); // releases the lock
}
#endif

#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

// A failure of the file system, with the system's error number (ENOSPC, EACCES, ...) and text.
class FileError : public std::runtime_error {
public:
    FileError(int errorNumber, const QString& path, const QString& text)
        : std::runtime_error(text.toStdString()), errorNumber_(errorNumber), path_(path), text_(text) {}
    int errorNumber() const { return errorNumber_; }
    const QString& path() const { return path_; }
    const QString& text() const { return text_; }

private:
    int errorNumber_;
    QString path_;
    QString text_;
};

// Copies a file to a new file (which must not exist), in large steps, calling `copied` after each with
// the bytes copied so far and the whole size. The kernel copies without passing the bytes through
// this program where it can. The copy is in the system's cache: syncFile() writes it to the disk.
// Throws FileError; a partial copy is removed.
void copyFile(const QString& from, const QString& to,
              const std::function<void(qint64 copied, qint64 total)>& copied);

// A new file (which must not exist) written in steps, then through to the disk by finish(); removed
// when destroyed unfinished. Throws FileError.
class NewFile {
public:
    explicit NewFile(const QString& path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    void write(const char* data, qint64 size);
    void finish();
    qint64 size() const { return size_; }

private:
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
};

// Writes a file (or a folder's entries) through to the disk (fsync), or throws FileError.
void syncFile(const QString& file);

#include "platform/file_copy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every byte value, the line ends and Ctrl+Z among them, over more than one buffer of the copy: what a
// copy in text mode would change (a database holds all of them).
QByteArray everyByte(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) % 256);
    return bytes;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The archives are made in a working folder that may have an Arabic name ("دفاتر").
TEST(FileCopy, CopiesEveryByteIntoAFolderWithAnArabicName) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("دفاتر المحل"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString from = QDir(folder).filePath(QStringLiteral("KORVAL.ORL"));
    const QByteArray bytes = everyByte(9 * 1024 * 1024 + 13);
    {
        QFile file(from);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const QString to = QDir(folder).filePath(QStringLiteral("نسخة.ORL"));
    QList<qint64> steps;
    copyFile(from, to, [&](qint64 copied, qint64 total) {
        EXPECT_EQ(total, bytes.size());
        steps << copied;
    });
    syncFile(to);
    syncFile(folder);
    EXPECT_TRUE(contents(to) == bytes) << "the copy is the same, byte for byte";
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.back(), bytes.size());

    // A copy over a file that exists is refused and leaves it as it was.
    try {
        copyFile(from, to, [](qint64, qint64) {});
        ADD_FAILURE() << "copied over an existing file";
    } catch (const FileError& e) {
        EXPECT_EQ(e.errorNumber(), EEXIST);
        EXPECT_TRUE(e.text().contains(QStringLiteral("نسخة.ORL"))) << e.text().toStdString();
    }
    EXPECT_TRUE(contents(to) == bytes);
}

TEST(FileCopy, ANewFileIsRemovedUnlessFinished) {
    QTemporaryDir root;
    const QString kept = root.filePath(QStringLiteral("أرشيف.fbk"));
    const QString dropped = root.filePath(QStringLiteral("ناقص.fbk"));
    const QByteArray bytes = everyByte(70000);
    {
        NewFile file(kept);
        file.write(bytes.constData(), bytes.size());
        file.finish();
        EXPECT_EQ(file.size(), bytes.size());
    }
    {
        NewFile file(dropped);
        file.write(bytes.constData(), 100);
    }
    EXPECT_TRUE(contents(kept) == bytes);
    EXPECT_FALSE(QFile::exists(dropped));
    EXPECT_THROW(copyFile(root.filePath(QStringLiteral("absent")), dropped, [](qint64, qint64) {}),
                 FileError);
    EXPECT_FALSE(QFile::exists(dropped)) << "no partial copy left";
}

} // namespace

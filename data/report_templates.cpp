/*
 * Copies the templates built into the program to the working folder's "etat" and decides, file by
 * file, whether the copy there may be replaced. Each decision compares three SHA-256 fingerprints:
 * the one recorded when the file was last written, the one of the copy present, and the one of the
 * version shipped now. install acts on the result, and olderCopyNotice repeats the same test
 * without writing anything.
 */
#include "data/report_templates.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <stdexcept>

namespace report_templates {

namespace {

const QString kShipped = QStringLiteral(":/etat");

// A file that is missing or cannot be opened reads as empty, so callers cannot tell it from an
// empty one.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fingerprint(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

void writeFile(const QString& target, const QByteArray& bytes) {
    // QSaveFile replaces the target only at commit, so a failed write leaves the previous template
    // whole.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Le modèle %1 ne peut être écrit.").arg(target).toStdString());
}

// The shop changed its copy and the application ships another version than the one it was made from.
bool shopCopyIsOlder(const QString& folder, const QString& name, const QSettings& shipped,
                     const QByteArray& shippedBytes) {
    const QString target = QDir(folder).filePath(name);
    if (!QFile::exists(target))
        return false;
    const QString recorded = shipped.value(name).toString();
    const QString present = fingerprint(read(target));
    const QString now = fingerprint(shippedBytes);
    // With A recorded, B present and C shipped, the copy is older. With A recorded, B present and
    // A shipped, the shop changed it but nothing newer exists. A file without a record counts as
    // changed, since its recorded text is empty.
    return present != recorded && present != now && recorded != now;
}

} // namespace

QStringList shippedNames() {
    return QDir(kShipped).entryList(QDir::Files, QDir::Name);
}

QStringList install(const QString& workingFolder) {
    const QString folder = QDir(workingFolder).filePath(QStringLiteral("etat"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QStringLiteral("Le dossier %1 ne peut être créé.").arg(folder).toStdString());
    QSettings shipped(QDir(folder).filePath(QStringLiteral(".shipped")), QSettings::IniFormat);
    QStringList written;
    for (const QString& name : shippedNames()) {
        const QByteArray bytes = read(kShipped + u'/' + name);
        const QString target = QDir(folder).filePath(name);
        if (QFile::exists(target)) {
            const QString present = fingerprint(read(target));
            if (shopCopyIsOlder(folder, name, shipped, bytes)) {
                // The shop's copy stays; the version shipped now goes beside it, to compare or take.
                const QString beside = QDir(folder).filePath(besideName(name));
                // A missing file beside reads as empty and so differs from the shipped bytes. Once
                // written it matches, and later runs neither rewrite nor report it.
                if (fingerprint(read(beside)) != fingerprint(bytes)) {
                    writeFile(beside, bytes);
                    written << besideName(name);
                }
                // The record keeps the old fingerprint on purpose: storing the new one would make
                // recorded equal now, and olderCopyNotice would fall silent.
                continue;
            }
            // Only a copy still equal to its record and different from the shipped version goes on
            // to be replaced.
            if (present != shipped.value(name).toString() || present == fingerprint(bytes))
                continue;
        }
        writeFile(target, bytes);
        // Recorded after the write: if writeFile throws, the old copy still matches its old record
        // and can be replaced at the next run.
        shipped.setValue(name, fingerprint(bytes));
        written << name;
    }
    shipped.sync();
    return written;
}

QString besideName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name + QStringLiteral(".livre")
                   : name.left(dot) + QStringLiteral(".livre") + name.mid(dot);
}

QString olderCopyNotice(const QString& workingFolder, const QString& name) {
    const QString folder = QDir(workingFolder).filePath(QStringLiteral("etat"));
    const QSettings shipped(QDir(folder).filePath(QStringLiteral(".shipped")), QSettings::IniFormat);
    const QByteArray bytes = read(kShipped + u'/' + name);
    // A name that is not shipped reads as empty; without this test a template of the shop's own
    // would be called older.
    if (bytes.isEmpty() || !shopCopyIsOlder(folder, name, shipped, bytes))
        return {};
    return QStringLiteral(
               "Le modèle %1 a été modifié par la boutique et il est plus ancien que celui livré avec "
               "le programme : le modèle livré est à côté, %2.")
        .arg(name, besideName(name));
}

} // namespace report_templates

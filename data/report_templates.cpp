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

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fingerprint(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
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
            const bool unchangedByShop = present == shipped.value(name).toString();
            if (!unchangedByShop || present == fingerprint(bytes))
                continue;
        }
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error(
                QStringLiteral("Le modèle %1 ne peut être écrit.").arg(target).toStdString());
        shipped.setValue(name, fingerprint(bytes));
        written << name;
    }
    shipped.sync();
    return written;
}

} // namespace report_templates

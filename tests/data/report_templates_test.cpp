/*
 * Installs the shipped report templates into the etat folder of a working folder and checks what a
 * later install does with them. The file etat/.shipped keeps, for a template, the SHA-256 of the
 * version last shipped, and install compares it with the file on disk and with the version shipped
 * now. The tests play an older installation by writing both the template and its record, then look
 * at the names that install returns and at the bytes on disk.
 */
#include "data/report_templates.h"
#include "tests/support/test_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Also reads the templates built into the program, whose paths begin with ":/".
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
// Replaces the whole content. The file is closed on return, so install finds it complete.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// The templates of the installation in a shop's working folder, as a new version finds them.
TEST(ReportTemplates, AnUpdateReplacesOnlyTheTemplatesTheShopLeftAsShipped) {
    TestDatabase db; // its working folder
    const QString etat = QDir(db.workingFolder()).filePath("etat");
    // The result lists the names written by this call, which for a new folder is every shipped
    // template.
    const QStringList first = report_templates::install(db.workingFolder());
    EXPECT_EQ(first, report_templates::shippedNames());
    for (const char* print : {"bon_credit_6cm.html", "bon_credit_8cm.html", "bon_credit.html",
                              "bon_credit_A5.html", "bon_versement_6cm.html", "bon_versement_8cm.html",
                              "bon_versement.html", "bon_versement_A5.html", "un_client.html"})
        EXPECT_TRUE(first.contains(print)) << print;
    EXPECT_TRUE(report_templates::install(db.workingFolder()).isEmpty()) << "nothing to do the second time";

    // bon_credit.html as an older version shipped it, untouched by the shop; bon_credit_A5.html
    // changed by the shop; bon_versement.html removed.
    const QByteArray older = "<html><body>ancienne version</body></html>";
    write(etat + "/bon_credit.html", older);
    // Recording the hash of the older text makes bon_credit.html look untouched: file and record
    // agree, but the version shipped now differs, so it may be replaced.
    QSettings shipped(etat + "/.shipped", QSettings::IniFormat);
    shipped.setValue(
        "bon_credit.html",
        QString::fromLatin1(QCryptographicHash::hash(older, QCryptographicHash::Sha256).toHex()));
    // Writes the record to disk now. The object lives on to the end of the test, and install would
    // otherwise read the file without the change.
    shipped.sync();
    const QByteArray shops = "<html><body>le modèle du magasin</body></html>";
    // The record of this template is left alone, so the file no longer matches it and counts as
    // changed by the shop. The recorded version is still the one shipped now, which is why no copy
    // is put beside it.
    write(etat + "/bon_credit_A5.html", shops);
    QFile::remove(etat + "/bon_versement.html");

    const QStringList written = report_templates::install(db.workingFolder());
    EXPECT_EQ(written, (QStringList{"bon_credit.html", "bon_versement.html"}));
    EXPECT_EQ(bytesOf(etat + "/bon_credit.html"), bytesOf(":/etat/bon_credit.html"));
    EXPECT_EQ(bytesOf(etat + "/bon_credit_A5.html"), shops) << "the shop's change is kept";
    EXPECT_EQ(bytesOf(etat + "/bon_versement.html"), bytesOf(":/etat/bon_versement.html"));
}

// A shop that changed a template made from an older shipped version: its copy stays, the version
// shipped now goes beside it, and the preview's sentence says so.
TEST(ReportTemplates, ANewerShippedVersionOfATemplateTheShopChangedGoesBesideIt) {
    TestDatabase db;
    const QString etat = QDir(db.workingFolder()).filePath("etat");
    report_templates::install(db.workingFolder());
    EXPECT_TRUE(report_templates::olderCopyNotice(db.workingFolder(), "bon_credit_A5.html").isEmpty());
    const QByteArray shops = "<html><body>le modèle du magasin</body></html>";
    write(etat + "/bon_credit_A5.html", shops);
    EXPECT_TRUE(report_templates::olderCopyNotice(db.workingFolder(), "bon_credit_A5.html").isEmpty())
        << "changed from the version shipped now: not older";
    {
        // Only the record is changed, to the hash of some other text. Now the shop's file differs
        // from its record, and the record differs from the version shipped now. The block ends the
        // object's life, which writes the record out before install runs.
        QSettings shipped(etat + "/.shipped", QSettings::IniFormat);
        shipped.setValue(
            "bon_credit_A5.html",
            QString::fromLatin1(
                QCryptographicHash::hash("an older version", QCryptographicHash::Sha256).toHex()));
    }
    // The returned name is that of the copy beside, with ".livre" put before the extension, and
    // not that of the shop's file.
    EXPECT_EQ(report_templates::install(db.workingFolder()), QStringList{"bon_credit_A5.livre.html"});
    EXPECT_EQ(bytesOf(etat + "/bon_credit_A5.html"), shops) << "the shop's copy is never replaced";
    EXPECT_EQ(bytesOf(etat + "/bon_credit_A5.livre.html"), bytesOf(":/etat/bon_credit_A5.html"));
    const QString notice = report_templates::olderCopyNotice(db.workingFolder(), "bon_credit_A5.html");
    EXPECT_TRUE(notice.contains("bon_credit_A5.html") && notice.contains("bon_credit_A5.livre.html"))
        << notice.toStdString();
    // The shop's file is still different, yet the copy beside is already up to date, so another
    // start writes nothing.
    EXPECT_TRUE(report_templates::install(db.workingFolder()).isEmpty()) << "written once";
    EXPECT_TRUE(QFile::exists(etat + "/bon_credit_A5_fr.html")) << "the French template installs beside";
}

} // namespace

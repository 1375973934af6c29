/*
 * Restores archives into working folders and checks both outcomes. In the first test a filled
 * database is archived and restored over a broken one, then opened through DataModule1; the same
 * queries, run before and after, must give the same rows. In the second, a file that is no
 * database, a missing file and an empty deletion password must each throw and create no folder.
 */
#include "data/archive.h"
#include "data/installation_settings.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "platform/firebird/fb_error.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList rowsOf(fb::Connection& c, const QString& sql) {
    QStringList out;
    for (const auto& row : c.query(sql).values) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        out << cells.join('|');
    }
    return out;
}

// Each query sorts by its first column, because without ORDER BY the same rows could come back in
// another order and fail the comparison.
const QStringList kTables = {
    "SELECT NUM_CLIENT_AUTO, NOM_PRENOM, TYPE_TIERS FROM TIERS ORDER BY 1",
    "SELECT NUM_CREDIT_AUTO, NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT FROM CREDIT ORDER BY "
    "1",
    "SELECT CODE_ACTION_AUTO, ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR FROM ACTION_UTILISATEUR ORDER BY 1",
    "SELECT NOM_USER FROM UTILISATEUR ORDER BY 1",
};

// The ASSERT needs a void function and leaves only this helper, not the test that called it. The
// bytes are on disk on return, as f closes when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The shop archives, its working database breaks, and the archive makes a working folder again.
TEST(Restore, ArchiveBecomesAWorkingFolderWithTheSameTiersEntriesAndLog) {
    TestDatabase db;
    // An Arabic name, to show that text outside Latin letters survives the archive and the
    // restore.
    const int ali = db.addTiers("علي بن محمد");
    const int omar = db.addTiers("OMAR", "FOURNISSEUR");
    db.addEntry(ali, "CREDIT", 1250.5, QDate(2024, 12, 30));
    db.addEntry(omar, "VERSEMENT", 300, QDate(2024, 12, 31), "FOURNISSEUR");
    db.connection().execute("INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR) "
                            "VALUES ('Nouveau Crédit', 'ADMIN')");
    const archive::Result made =
        archive::make({db.connection().settings(), db.workingFolder(), QDate(2024, 12, 31)}, [](int) {});
    QStringList before;
    for (const QString& sql : kTables)
        before << rowsOf(db.connection(), sql);

    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    QDir().mkpath(folder + "data");
    writeFile(folder + "data/KORVAL.ORL", QByteArray(8192, '\0')); // the broken database
    const QString kept = restoreWorkingFolder(made.file, folder, test_passwords::kDeletion);
    EXPECT_TRUE(kept.startsWith(folder + "data/KORVAL.ORL.")) << kept.toStdString();
    // The size identifies the broken file: it was set aside under a new name, not deleted.
    EXPECT_EQ(QFile(kept).size(), 8192);

    DataModule1 dm;
    // The settings come from the restored folder and are set before DataModuleCreate opens the
    // database.
    dm.setSettings(InstallationSettings::load(InstallationSettings::fileFor(folder)));
    dm.DataModuleCreate(folder);
    QStringList after;
    for (const QString& sql : kTables)
        after << rowsOf(dm.connection(), sql);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(dm.settings().isDeletionPassword(test_passwords::kDeletion));
    EXPECT_TRUE(QFileInfo::exists(folder + "etat/bon_credit_A5.html")); // the folder prints at once
    // The archive itself is left as it was: the restored database is a copy.
    EXPECT_NE(made.file, dm.connection().settings().database);
}

TEST(Restore, AFileThatIsNoArchiveLeavesTheFolderAsItWas) {
    QTemporaryDir dir;
    const QString folder = withTrailingSeparator(dir.path());
    writeFile(folder + "KORVAL2024.12.31", QByteArray(65536, 'x'));
    EXPECT_THROW(restoreWorkingFolder(folder + "KORVAL2024.12.31", folder + "shop", "1234"), fb::Error);
    EXPECT_THROW(restoreWorkingFolder(folder + "missing", folder + "shop", "1234"), fb::Error);
    // A new folder needs the deletion password of its settings before anything is copied.
    TestDatabase db;
    // The file is a real database this time, so the empty password is the only reason to refuse.
    EXPECT_THROW(restoreWorkingFolder(db.databaseFile(), folder + "shop", ""), fb::Error);
    EXPECT_FALSE(QFileInfo::exists(folder + "shop"));
}

} // namespace

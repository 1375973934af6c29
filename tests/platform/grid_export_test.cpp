/*
 * Exports a small grid of entries from a real database and checks both the table built from it and
 * the bytes of the CSV file. Each test builds its own fixture, in which a dataset feeds a model
 * and the model feeds the grid, then changes the grid's order, columns, filter or loading state
 * before exporting. File dialogs and error boxes are answered by a DialogAnswerer, so a file name
 * must be queued before the export that asks for it.
 */
#include "platform/csv_file.h"
#include "platform/data_grid.h"
#include "platform/dataset_model.h"
#include "platform/grid_export.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Stands outside the unnamed namespace because GoogleTest finds PrintTo through the argument's
// type, and QStringList is a global type.
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << texts.join(" | ").toStdString();
}

namespace {

// A file that cannot be opened records a failure and gives empty bytes; the caller's check of the
// first three bytes then stops the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A list of entries with their tiers's name, shown as the shop sees it (amounts and dates formatted
// for the screen), over a real database.
struct ExportFixture {
    // The order of the members matters: the list is built on this database's connection and the
    // model on the list, and destruction runs the other way round.
    TestDatabase db;
    Dataset list{db.connection(), "EXPORT_TEST",
                 "SELECT C.NUM_CREDIT_AUTO, T.NOM_PRENOM, C.SOMME_CREDIT, C.DATE_CREDIT, C.TIME_CREDIT "
                 "FROM CREDIT C JOIN TIERS T ON T.NUM_CLIENT_AUTO = C.NUM_CLIENT_AUTO ORDER BY 1"};
    // The amount and date formats differ on purpose from the file's: the screen shows <1250.5>
    // where the file must hold 1250,50, so exporting the screen text would fail the tests.
    DatasetModel model{
        list,
        {{"NUM_CREDIT_AUTO", "N°", {}},
         {"NOM_PRENOM", "Nom et Prénom",
          // as a right-to-left list shows a text: isolated, marks not written
          [](const QVariant& v) { return QChar(0x2068) + v.toString() + QChar(0x2069); }},
         {"SOMME_CREDIT", "Montant", [](const QVariant& v) { return "<" + v.toString() + ">"; }},
         {"DATE_CREDIT", "Date", [](const QVariant& v) { return v.toDate().toString("d MMM"); }},
         {"TIME_CREDIT", "Heure", {}}}};
    DataGrid grid;
    QTemporaryDir dir;

    ExportFixture() {
        const int quoted = db.addTiers("DUPONT; \"LE GRAND\"");
        const int arabic = db.addTiers("محمد بن علي");
        const int formula = db.addTiers("=HYPERLINK(\"x\")");
        db.addEntry(quoted, "CREDIT", 1250.5, QDate(2026, 3, 5));
        db.addEntry(arabic, "CREDIT", -300.0, QDate(2026, 12, 31));
        // In binary floating point this sum is a tiny non-zero value, about 5.6e-17, which the
        // file must still write as 0,00.
        db.addEntry(formula, "CREDIT", 0.1 + 0.2 - 0.3, QDate(2026, 1, 9));
        db.connection().execute("UPDATE CREDIT SET TIME_CREDIT = '08:05:09'");
        list.open();
        grid.setModel(&model);
        grid.setFilterRowVisible(true);
    }

    QString exportNow() {
        DialogAnswerer answers;
        const QString path = dir.filePath("liste.csv");
        answers.fileNames.push_back(path);
        EXPECT_TRUE(grid_export::exportToFile(grid, &grid, "Exporter…", "liste"));
        EXPECT_TRUE(answers.texts("error").isEmpty()) << answers.texts("error").join("; ").toStdString();
        return path;
    }
};

TEST(GridExport, FileReadsBackWithBomSemicolonsDecimalCommaDatesAndQuoting) {
    ExportFixture f;
    const QByteArray bytes = readAll(f.exportNow());
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the mark. The last line ends with a line break too, hence the empty
    // string closing the expected list.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    EXPECT_EQ(lines, (QStringList{"N°;Nom et Prénom;Montant;Date;Heure",
                                  "1;\"DUPONT; \"\"LE GRAND\"\"\";1250,50;05/03/2026;08:05:09",
                                  "2;محمد بن علي;-300,00;31/12/2026;08:05:09",
                                  "3;\"'=HYPERLINK(\"\"x\"\")\";0,00;09/01/2026;08:05:09", ""}));
}

TEST(GridExport, WritesWhatTheGridShowsFilteredInItsOrderWithItsShownColumns) {
    ExportFixture f;
    // Column 2 is the amount: 1250.5, about 0, then -300 puts the entries in the order 1, 3, 2.
    f.grid.sortBy({{2, Qt::DescendingOrder}});
    f.grid.view()->setColumnHidden(4, true);
    f.grid.view()->horizontalHeader()->moveSection(3, 0); // the date first on screen
    csv::Table table = grid_export::shownTable(f.grid);
    EXPECT_EQ(table.header, (QStringList{"Date", "N°", "Nom et Prénom", "Montant"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0][1], "1");
    EXPECT_EQ(table.rows[2][1], "2");
    // Box 1 still belongs to the name column, although moving the date has put the number at
    // position 1 on screen.
    f.grid.filterBox(1)->setText("محمد");
    table = grid_export::shownTable(f.grid);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0], (QStringList{"31/12/2026", "2", "محمد بن علي", "-300,00"}));
}

TEST(GridExport, ListStillBeingReadIsExportedWhole) {
    ExportFixture f;
    f.list.refreshInSteps(1, "NUM_CREDIT_AUTO");
    // Makes sure the read is unfinished; on a list already complete, the count below would prove
    // nothing.
    ASSERT_TRUE(f.list.isLoading());
    EXPECT_EQ(grid_export::shownTable(f.grid).rows.size(), 3u);
}

TEST(GridExport, CancelledChoiceWritesNothingAndAFailureIsShown) {
    ExportFixture f;
    DialogAnswerer answers;
    // No file name is queued, which stands for a cancelled dialog. The single error counted at the
    // end therefore comes from the second export, into a folder that does not exist.
    EXPECT_FALSE(grid_export::exportToFile(f.grid, &f.grid, "Exporter…", "liste"));
    EXPECT_EQ(answers.texts("saveFileName"), QStringList{"Exporter…"});
    answers.fileNames.push_back(f.dir.filePath("no/such/folder/liste.csv"));
    EXPECT_FALSE(grid_export::exportToFile(f.grid, &f.grid, "Exporter…", "liste"));
    EXPECT_EQ(answers.texts("error").size(), 1);
}

TEST(GridExport, RightButtonMenuOffersTheOwnersItemsThenExport) {
    ExportFixture f;
    QMenu owner;
    owner.addAction("Supprimer un Crédit");
    f.grid.setContextMenu(&owner);
    f.grid.resize(400, 300);
    f.grid.show();
    // Emitted directly in place of a right click. The menu must open without blocking, since the
    // search below looks for it while it is still visible.
    emit f.grid.view()->customContextMenuRequested(QPoint(10, 10));
    QMenu* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu != &owner && menu->isVisible())
            shown = menu;
    ASSERT_NE(shown, nullptr);
    QStringList texts;
    for (QAction* a : shown->actions())
        texts << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texts, (QStringList{"Supprimer un Crédit", "-", "Exporter…"}));
    EXPECT_EQ(owner.actions().size(), 1); // the owner's menu keeps its own items only
    shown->close();
}

} // namespace

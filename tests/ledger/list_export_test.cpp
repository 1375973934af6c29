/*
 * Checks the export action of the lists: its place in the right-click menus, its Arabic text and
 * the CSV it writes. Entries go into the database before openWindow, so the lists read at opening
 * hold them. The file's name is queued in the dialog answerer before the action is triggered,
 * because the export asks for it on the way.
 */
#include "ledger_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using ListExport = LedgerFixture;

// The menu a right click on a grid pops up, as the user sees it.
QStringList rightClickMenu(DataGrid* grid) {
    // Emitted by hand in place of a mouse event. The handler has to return with the menu still
    // open, or the search below finds nothing.
    emit grid->view()->customContextMenuRequested(QPoint(5, 5));
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible() && menu->parent() == grid) {
            for (QAction* a : menu->actions())
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // Closed so that a later call does not find this menu still visible.
            menu->close();
        }
    return texts;
}

TEST_F(ListExport, TheMainWindowsListsOfferExportAfterTheirOwnItems) {
    const int ali = db.addTiers("ALI");
    db.addEntry(ali, "CREDIT", 1250.5, day(3));
    db.addEntry(ali, "CREDIT", 99, day(5));
    openWindow();
    EXPECT_EQ(rightClickMenu(grid("creditGrid")), (QStringList{"Supprimer un Crédit", "-", "Exporter…"}));
    EXPECT_EQ(rightClickMenu(grid("tiersGrid")), (QStringList{"Nouveau Client", "-", "Modifer un Client", "-",
                                                              "Supprimer Un Client", "-", "Exporter…"}));

    // The credit list as shown: newest first, its hidden detail columns left out.
    QTemporaryDir dir;
    dialogs.fileNames.push_back(dir.filePath("credits.csv"));
    grid("creditGrid")->exportAction()->trigger();
    QFile file(dir.filePath("credits.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first three bytes, the length of a UTF-8 byte order mark, are skipped. The empty last
    // piece means that the last row ends with a line break too.
    EXPECT_EQ(QString::fromUtf8(file.readAll().mid(3)).split("\r\n"),
              (QStringList{"N°;Date;Montant;Remarque", "2;05/03/2024;99,00;", "1;03/03/2024;1250,50;", ""}));
}

TEST_F(ListExport, ExportIsOfferedInArabic) {
    openWindow(Language::Arabic);
    EXPECT_EQ(grid("paymentGrid")->exportAction()->text(), "تصدير…");
}

} // namespace

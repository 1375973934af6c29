/*
 * Checks the import of tiers from a CSV file, from the choice of the file to the rows written.
 * Opening a file starts a reading that ends later, the preview and its counts then show what would
 * be made, and only the import writes to the database. Both stages run while events are handled,
 * so a test calls settle() before it looks at a finished result, or acts before that to catch the
 * window at work. The cases cover good and bad rows, unreadable files, cancelling at each stage,
 * both languages and the keyboard.
 */
#include "ledger/opening_balance.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/layout_checks.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tiers/TFimport_tiers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A text as read, without the marks that keep numbers left to right in an Arabic window.
QString plain(QString text) {
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Neither is visible, but either
    // would make a comparison with plain text fail.
    text.remove(QChar(0x2066));
    text.remove(QChar(0x2069));
    return text;
}

// The hub and the dialog answerer are declared before the window, so they exist before it is built
// and are destroyed after it.
struct ImportWindow {
    explicit ImportWindow(TestDatabase& db, Language language = Language::French)
        : hub(db.dm(), language), w(hub, openingBalanceEntry) {
        w.show();
    }
    // Events handled until the window is idle again (the file read off the interface thread).
    void settle() {
        // The loop body runs at least once, so that work only queued so far can start. The 30
        // seconds keep a stuck window from hanging the run, and the checks that follow then fail
        // instead. The last pass delivers events posted as the work ended.
        QElapsedTimer clock;
        clock.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while (w.busy() && clock.elapsed() < 30000);
        QCoreApplication::processEvents();
    }
    // Writes the bytes to a new file at each call, tiers1.csv then tiers2.csv, and returns its
    // path. The QFile closes on return, so the content is complete on disk before the window reads
    // it, and the folder goes away with the fixture.
    QString written(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("tiers%1.csv").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    TestHub hub;
    DialogAnswerer dialogs;
    TFimport_tiers w;
    QTemporaryDir dir;
    int files = 0;
};

// Starts with the UTF-8 byte order mark and mixes the cases: two rows good anywhere, "Ali", which
// is refused only where ALI already exists, and a last row with no name and an unknown type.
const QByteArray kFile("\xEF\xBB\xBFNom Client;Téléphone;Type;Sode Actuel\r\n"
                       "Omar;0550;C;1500,50\r\n"
                       "Sonelgaz;;F;-200,00\r\n"
                       "Ali;;C;10\r\n"
                       ";;X;\r\n");

TEST(TFimport_tiers, PreviewsTheFileThenWritesItsGoodRows) {
    TestDatabase db;
    db.addTiers("ALI");
    ImportWindow t(db);
    // Queued before the click, since the file dialog takes its answer from this list.
    t.dialogs.fileNames.push_back(t.written(kFile));
    t.w.chooseFileClick();
    t.settle();

    // Nothing written yet: the rows as they will be made, those in error with their reason.
    EXPECT_EQ(db.count("TIERS"), 1);
    QAbstractItemModel* shown = t.w.previewView()->model();
    ASSERT_EQ(shown->rowCount(), 4);
    EXPECT_EQ(shown->index(0, 1).data().toString(), "OMAR");
    EXPECT_EQ(plain(shown->index(0, 4).data().toString()), "1500,50");
    EXPECT_EQ(shown->index(1, 2).data().toString(), "Fournisseur");
    // "Ali" in the file clashes with the stored ALI, as names are compared in capitals.
    EXPECT_EQ(shown->index(2, 6).data().toString(), "nom déjà existant (Nom)");
    EXPECT_EQ(shown->index(3, 6).data().toString(), "type inconnu (Type), nom manquant (Nom)");
    // Only the good rows are added up: 1500,50 - 200,00 = 1300,50. The 10 of the refused Ali is
    // left out.
    EXPECT_EQ(plain(t.w.countsText()),
              "2 tiers à créer, 2 lignes en erreur, total des soldes initiaux : 1300,50");
    EXPECT_EQ(t.w.columnsTable()->rowCount(), 4);
    EXPECT_TRUE(t.w.importButton()->isEnabled());

    // Mapped otherwise, the preview follows: the type column ignored, every row is a client.
    auto* typeBox = qobject_cast<QComboBox*>(t.w.columnsTable()->cellWidget(2, 1));
    ASSERT_NE(typeBox, nullptr);
    EXPECT_EQ(typeBox->currentText(), "Type");
    typeBox->setCurrentIndex(0);
    t.settle();
    EXPECT_EQ(shown->index(1, 2).data().toString(), "Client");
    EXPECT_EQ(shown->index(3, 6).data().toString(), "nom manquant (Nom)");
    // Gives the column its type meaning again; otherwise Sonelgaz would be imported as a client.
    typeBox->setCurrentIndex(3);
    t.settle();

    t.w.importClick();
    t.settle();
    // ALI, already there, plus the two good rows. The rows in error are skipped and do not block
    // the others.
    EXPECT_EQ(db.count("TIERS"), 3);
    EXPECT_EQ(db.count("TIERS", "NOM_PRENOM = 'SONELGAZ' AND TYPE_TIERS = 'FOURNISSEUR'"), 1);
    // Both balances make a CREDIT row, the negative one included.
    EXPECT_EQ(db.count("CREDIT", "OBSERVATION_CREDIT = 'Solde initial'"), 2);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Importer des tiers'"), 1);
    ASSERT_EQ(t.dialogs.texts("information").size(), 1);
    EXPECT_EQ(plain(t.dialogs.texts("information")[0]),
              "2 tiers importés, total des soldes initiaux : 1300,50");
    EXPECT_GE(t.hub.tiersChanges, 1);
    EXPECT_EQ(db.dm().TIERS_SEL().rowCount(), 3);
}

TEST(TFimport_tiers, ABadFileIsToldAndNothingIsWritten) {
    TestDatabase db;
    ImportWindow t(db);
    // An empty file, a PNG signature and text in another encoding. The length 10 is given because
    // the bytes end with two zeros, which a plain C string would lose. In the last one, E3
    // announces a UTF-8 sequence that CD cannot continue.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {{}, "Le fichier est vide."},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), "Ce fichier n'est pas un fichier texte CSV."},
        {QByteArray("Nom;Solde\r\n\xE3\xCD\xE3\xCF;10\r\n"),
         "Ce fichier n'est pas en UTF-8 (Windows-1256 ou Latin-1 ?) : enregistrez-le en CSV UTF-8 et "
         "recommencez."},
    };
    for (const auto& [bytes, said] : cases) {
        SCOPED_TRACE(said.toStdString());
        // The same window serves all the cases, so earlier messages are dropped for the comparison
        // to see only this one's.
        t.dialogs.shown.clear();
        t.w.openFile(t.written(bytes));
        t.settle();
        EXPECT_EQ(t.dialogs.texts("warning"), QStringList{said});
        EXPECT_EQ(t.w.previewView()->model()->rowCount(), 0);
        EXPECT_FALSE(t.w.importButton()->isEnabled());
    }
    EXPECT_EQ(db.count("TIERS"), 0);
}

// A long file is read off the interface thread: the window answers, shows its progress, and
// "Annuler" stops the reading with nothing shown.
TEST(TFimport_tiers, ALongFileCanBeCancelledWhileRead) {
    TestDatabase db;
    ImportWindow t(db);
    QByteArray big("Nom;Solde\r\n");
    // Large enough for the reading to be still going on when the checks and the cancel come right
    // after openFile, before any event is handled.
    for (int i = 0; i < 200000; ++i)
        big += "CLIENT " + QByteArray::number(i) + ";" + QByteArray::number(i % 1000) + ",50\r\n";
    t.w.openFile(t.written(big));
    EXPECT_TRUE(t.w.busy());
    EXPECT_TRUE(t.w.cancelButton()->isEnabled());
    EXPECT_FALSE(t.w.importButton()->isEnabled());
    t.w.cancelClick();
    t.settle();
    EXPECT_FALSE(t.w.busy());
    EXPECT_EQ(t.w.previewView()->model()->rowCount(), 0);
    EXPECT_EQ(db.count("TIERS"), 0);
}

// Rows are written a step at a time, the progress moving between steps; "Annuler" in the middle
// takes back every row written so far, and the window can import the file afterwards.
TEST(TFimport_tiers, AnImportCancelledWhileWrittenLeavesNothing) {
    TestDatabase db;
    const int logBefore = db.count("ACTION_UTILISATEUR");
    ImportWindow t(db);
    QByteArray file("Nom;Solde\r\n");
    for (int i = 1; i <= 2000; ++i)
        file += "CLIENT " + QByteArray::number(i) + ";" + QByteArray::number(i % 3 ? 0 : i) + "\r\n";
    t.w.openFile(t.written(file));
    t.settle();
    ASSERT_EQ(t.w.preview().goodRows, 2000);

    t.w.importClick();
    EXPECT_TRUE(t.w.busy());
    QElapsedTimer clock;
    clock.start();
    // Stops at the first progress shown, so that the cancel falls between two steps with some rows
    // already written. The bounds below confirm it: more than 0 and fewer than 2000.
    while (t.w.progressBar()->value() == 0 && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const int shownDone = t.w.progressBar()->value();
    EXPECT_GT(shownDone, 0);
    EXPECT_LT(shownDone, 2000);
    EXPECT_EQ(t.w.progressBar()->maximum(), 2000);
    EXPECT_TRUE(t.w.cancelButton()->isEnabled());
    t.w.cancelClick();
    t.settle();
    EXPECT_FALSE(t.w.busy());
    EXPECT_EQ(t.w.progressBar()->value(), 0);
    EXPECT_EQ(db.count("TIERS"), 0);
    EXPECT_EQ(db.count("CREDIT"), 0);
    // The log is taken back with the rows: a cancelled import leaves no trace of itself there.
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), logBefore);
    EXPECT_TRUE(t.dialogs.texts("information").isEmpty());

    EXPECT_TRUE(t.w.importButton()->isEnabled());
    t.w.importClick();
    t.settle();
    EXPECT_EQ(db.count("TIERS"), 2000);
    EXPECT_EQ(db.count("CREDIT"), 666);
}

TEST(TFimport_tiers, LaidOutAndTranslatedInBothLanguages) {
    for (Language language : {Language::French, Language::Arabic}) {
        TestDatabase db;
        ImportWindow t(db, language);
        t.w.openFile(t.written(kFile));
        t.settle();
        const QStringList faults = layout_checks::faults(t.w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        if (language == Language::Arabic) {
            EXPECT_EQ(t.w.layoutDirection(), Qt::RightToLeft);
            EXPECT_EQ(t.w.windowTitle(), QString::fromUtf8("استيراد المتعاملين"));
            EXPECT_TRUE(t.w.translator().untranslated(t.hub.localizers.AR).isEmpty())
                << t.w.translator().untranslated(t.hub.localizers.AR).join(" | ").toStdString();
            // The last row is wrong in any database, so its reasons are there to be read in
            // Arabic, with the column names inside them translated too.
            EXPECT_EQ(t.w.previewView()->model()->index(3, 6).data().toString(),
                      QString::fromUtf8("نوع غير معروف (النوع), الاسم ناقص (الاسم)"));
        }
    }
}

// Driven by the keyboard, in both languages: Tab goes from the column map to the buttons, Enter in a
// column's box writes nothing, Enter on "Importer" imports.
TEST(TFimport_tiers, TabAndEnterThroughTheWindow) {
    for (Language language : {Language::French, Language::Arabic}) {
        SCOPED_TRACE(language == Language::French ? "fr" : "ar");
        TestDatabase db;
        ImportWindow t(db, language);
        // Keyboard focus goes to the active window, so the checks on focusWidget() depend on this.
        t.w.activateWindow();
        t.w.openFile(t.written(kFile));
        t.settle();
        auto* firstBox = qobject_cast<QComboBox*>(t.w.columnsTable()->cellWidget(0, 1));
        ASSERT_NE(firstBox, nullptr);
        const QString counts = plain(t.w.countsText());
        firstBox->setFocus();
        QTest::keyClick(firstBox, Qt::Key_Return);
        t.settle();
        EXPECT_EQ(db.count("TIERS"), 0);
        EXPECT_EQ(plain(t.w.countsText()), counts);

        QStringList reached;
        // Twelve is only a limit, so that a broken tab order ends the loop. The names passed on
        // the way are kept for the failure message.
        for (int i = 0; i < 12 && QApplication::focusWidget() != t.w.importButton(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none");
        }
        ASSERT_EQ(QApplication::focusWidget(), t.w.importButton()) << reached.join(", ").toStdString();
        QTest::keyClick(t.w.importButton(), Qt::Key_Return);
        t.settle();
        // Three rows here and not two, because this database has no ALI beforehand and only the
        // nameless row is refused.
        EXPECT_EQ(db.count("TIERS"), 3);
    }
}

} // namespace

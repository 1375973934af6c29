/*
 * Drives the company header window through its buttons and boxes and checks both what it shows and
 * what reaches ENTETE_ENTREPRISE. The fixture supplies a database, a recorder for the dialogs and,
 * once open() has run, a main window with the header window over it. Tests type into the boxes A1
 * to A15, press a button and read the row back with SQL, so that a box and its stored column are
 * checked apart. Rows meant to be in the window from the start are added before open(), which
 * opens the datasets.
 */
#include "data/data_module.h"
#include "data/report_templates.h"
#include "ledger/TMenu_principale.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/report/report.h"
#include "reports/TFentete.h"
#include "reports/printing.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kAskName = QStringLiteral("Veuillez saisir la raison sociale de l'entreprise.");

// The header window over the main window of a fresh database, in French.
class CompanyHeader : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the header window goes before the main window it was
    // built on, and both go before the database.
    TestDatabase db;
    DialogAnswerer dialogs;
    std::unique_ptr<TMenu_principale> main;
    std::unique_ptr<TFentete> window;

    void open() {
        main = std::make_unique<TMenu_principale>(db.dm());
        main->setInterfaceLanguage(Language::French);
        main->openDatasets();
        window = std::make_unique<TFentete>(*main);
        window->show();
        // The focus checks need an active window, since QApplication::focusWidget() reports the
        // focus of the active one.
        QApplication::setActiveWindow(window.get());
    }
    // Inserts a row with a null key and returns the key it was given, read back as the highest in
    // the table. This holds as long as new keys are higher than those already there.
    int addHeader(const QString& name) {
        db.dm().callProcedure(QStringLiteral("ENTETE_ENTREPRISE_INS"),
                              {QVariant(), name, "", "", "", "", "", "", "", "", "", "", "", "", ""});
        return db.connection()
            .query(QStringLiteral("SELECT MAX(CLE_ENTREPRISE) FROM ENTETE_ENTREPRISE"))
            .values.at(0)[0]
            .toInt();
    }
    QLineEdit* box(int n) const { return window->findChild<QLineEdit*>(QStringLiteral("A%1").arg(n)); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    Dataset& headers() { return db.dm().ENTETE_ENTREPRISE_SEL(); }
    // The column name is written into the statement, because SQL parameters can stand only for
    // values; the key is bound as a parameter. The row must exist, as its first value is taken
    // without a check.
    QVariant stored(int key, const char* column) {
        return db.connection()
            .query(QStringLiteral("SELECT %1 FROM ENTETE_ENTREPRISE WHERE CLE_ENTREPRISE = ?").arg(column),
                   {key})
            .values.at(0)[0];
    }
    // One enabled box is enough for true. A false result therefore proves that all fifteen are
    // disabled, while a true one says nothing about the other boxes.
    bool boxesEnabled() const {
        for (int n = 1; n <= 15; ++n)
            if (box(n)->isEnabled())
                return true;
        return false;
    }
};

TEST_F(CompanyHeader, ANewHeaderWithOnlyItsNameStoresEmptyTextsAndTheNextPrintCarriesIt) {
    addHeader(QStringLiteral("Ancienne"));
    open();
    EXPECT_FALSE(boxesEnabled()) << "browse state";
    EXPECT_FALSE(button("Valider")->isVisible());
    button("Nouveau")->click();
    EXPECT_TRUE(box(2)->isEnabled());
    EXPECT_FALSE(window->findChild<DataGrid*>("cxGrid1")->isEnabled())
        << "no other row while a new one is typed";
    // The existing row "Ancienne" was there to be shown, so empty boxes mean that its texts were
    // cleared for the new entry.
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(box(n)->text().isEmpty()) << n;
    box(2)->setText(QStringLiteral("Superette Ennour"));
    button("Valider")->click();
    ASSERT_EQ(db.count("ENTETE_ENTREPRISE"), 2);
    // The new key is taken from the last row of the dataset, which also shows that the list was
    // read again after the save.
    const int key = headers().value(headers().rowCount() - 1, QStringLiteral("CLE_ENTREPRISE")).toInt();
    EXPECT_EQ(stored(key, "LIBELLE_ENTREPRISE").toString(), "Superette Ennour");
    for (const char* column : {"LIBSELLE2_ENTREPRISE", "ADRESSE_ENTREPRISE", "TEL_ENTREPRISE",
                               "RC_ENTREPRISE", "SIGNATURE_ENTREPRISE", "OBSERVATION_ENTREPRISE"}) {
        // Null and empty text both turn into "" through toString(), so null has to be tested
        // separately.
        const QVariant value = stored(key, column);
        EXPECT_FALSE(value.isNull()) << column << " stored empty, not null";
        EXPECT_EQ(value.toString(), "") << column;
    }
    EXPECT_EQ(headers().currentRow(), headers().rowCount() - 1) << "the list on its last row";
    EXPECT_FALSE(boxesEnabled());
    EXPECT_TRUE(button("Nouveau")->isVisible());
    EXPECT_TRUE(window->isVisible()) << "the window stays open";

    // The reports print the row the window left current.
    report_templates::install(db.workingFolder());
    // The report is made for a client with one credit, and the company name in its text can come
    // only from the header row saved above.
    const int tiers = db.addTiers(QStringLiteral("Client"));
    db.addEntry(tiers, "CREDIT", 10, QDate(2026, 1, 1));
    main->rereadTiers(tiers);
    EXPECT_TRUE(printing::makeReport(*main, db.workingFolder(), printing::kCreditA5)
                    ->plainText()
                    .contains("Superette Ennour"));
}

TEST_F(CompanyHeader, WithoutANameNothingIsSavedAndTheEntryGoesOn) {
    open();
    button("Nouveau")->click();
    box(3)->setText(QStringLiteral("Libellé"));
    button("Valider")->click();
    // Comparing the whole list also fails if the question was asked twice.
    EXPECT_EQ(dialogs.texts("information"), QStringList{kAskName});
    EXPECT_EQ(db.count("ENTETE_ENTREPRISE"), 0);
    EXPECT_TRUE(box(2)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box(2));
    EXPECT_EQ(box(3)->text(), "Libellé") << "the boxes as typed";
}

TEST_F(CompanyHeader, CancelEmptiesOnlyTheKeyAndTheName) {
    addHeader(QStringLiteral("Boutique"));
    open();
    // Confirms that the boxes were filled from the row, so that the empty name after the cancel
    // means something.
    ASSERT_EQ(box(2)->text(), "Boutique");
    button("Modifier")->click();
    box(4)->setText(QStringLiteral("Rue 1"));
    button("Annuler")->click();
    EXPECT_TRUE(box(1)->text().isEmpty());
    EXPECT_TRUE(box(2)->text().isEmpty());
    // After a cancel the address box still shows what was typed, although the row was not changed;
    // the boxes then no longer mirror the current row.
    EXPECT_EQ(box(4)->text(), "Rue 1");
    EXPECT_FALSE(boxesEnabled());
    EXPECT_EQ(db.count("ENTETE_ENTREPRISE", "ADRESSE_ENTREPRISE = 'Rue 1'"), 0);
}

TEST_F(CompanyHeader, ModifyingChangesTheRowWhoseKeyIsInTheNumberBox) {
    const int first = addHeader(QStringLiteral("Premier"));
    const int second = addHeader(QStringLiteral("Second"));
    open();
    // The list stands on the first row while the number box is given the key of the second. The
    // two disagree on purpose: the save has to follow the box and leave the current row alone.
    headers().locate(QStringLiteral("CLE_ENTREPRISE"), first);
    button("Modifier")->click();
    EXPECT_TRUE(window->findChild<DataGrid*>("cxGrid1")->isEnabled()) << "the list stays usable";
    EXPECT_EQ(QApplication::focusWidget(), box(2));
    box(1)->setText(QString::number(second));
    box(2)->setText(QStringLiteral("Second corrigé"));
    box(5)->setText(QStringLiteral("021 00 00 00"));
    button("Valider")->click();
    EXPECT_EQ(stored(second, "LIBELLE_ENTREPRISE").toString(), "Second corrigé");
    EXPECT_EQ(stored(second, "TEL_ENTREPRISE").toString(), "021 00 00 00");
    EXPECT_EQ(stored(first, "LIBELLE_ENTREPRISE").toString(), "Premier");
    EXPECT_EQ(db.count("ENTETE_ENTREPRISE"), 2);

    // A number that is no whole number is refused before anything is written.
    headers().locate(QStringLiteral("CLE_ENTREPRISE"), first);
    button("Modifier")->click();
    box(1)->setText(QStringLiteral("x1"));
    button("Valider")->click();
    // Exactly one warning in the whole test, so the valid save earlier raised none.
    EXPECT_EQ(dialogs.texts("warning").size(), 1);
    EXPECT_TRUE(box(2)->isEnabled());
    EXPECT_EQ(stored(first, "LIBELLE_ENTREPRISE").toString(), "Premier");
}

TEST_F(CompanyHeader, EnterWalksDownTheFormFromTheNameToTheObservation) {
    open();
    button("Nouveau")->click();
    box(2)->setFocus();
    // Starts at the name box, A2, and ends with the step from A14 to A15. The assertion stops the
    // walk at the first wrong focus, since the later steps would start from the wrong box.
    for (int n = 2; n < 15; ++n) {
        ASSERT_EQ(QApplication::focusWidget(), box(n));
        QTest::keyClick(box(n), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), box(n + 1)) << "from A" << n;
    }
    QTest::keyClick(box(15), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(15)) << "Observation moves nowhere";
    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(1)) << "N° moves nowhere";
    EXPECT_EQ(db.count("ENTETE_ENTREPRISE"), 0) << "Enter saves nothing";
}

TEST_F(CompanyHeader, ArabicCaptionsForEveryText) {
    // Built by hand because open() sets French. The language is set on the main window before the
    // header window is created from it, and the datasets are not opened, as only captions and
    // direction are checked.
    main = std::make_unique<TMenu_principale>(db.dm());
    main->setInterfaceLanguage(Language::Arabic);
    window = std::make_unique<TFentete>(*main);
    window->show();
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("رأسية المؤسسة"));
    EXPECT_TRUE(window->untranslatedTexts().isEmpty())
        << window->untranslatedTexts().join(", ").toStdString();
}

} // namespace

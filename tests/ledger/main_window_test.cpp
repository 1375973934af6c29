/*
 * Drives the main window as a user does, by keys, buttons, check boxes and menus, then reads back
 * the selected tiers, its lists, the balance and the texts shown. Rows are seeded before
 * openWindow, which reads the lists; a row added later needs a reread. Tests about opening other
 * windows replace the openers with ones that record or count the call, or with none, and the
 * messages are read from the dialog answerer. The last suite runs one keyboard path in French and
 * in Arabic.
 */
#include "ledger/window_openers.h"
#include "ledger_fixture.h"
#include "platform/window_translator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using MainWindow = LedgerFixture;

// Reads the actions without popping the menu up, so the result is what the menu itself holds. The
// export item that a right click on a list shows at the end is absent here.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

TEST_F(MainWindow, ShowsCaptionUserAndClientArea) {
    openWindow();
    window->show();
    EXPECT_EQ(window->windowTitle(), "Orlantis Crédit - Versement");
    EXPECT_EQ(child<QLabel>("Label6")->text(), "ADMIN");
    EXPECT_EQ(window->currentUser(), "ADMIN");
    EXPECT_EQ(child<QLabel>("userCaption")->text(), "User : ");
    EXPECT_EQ(child<QPushButton>("Quitter")->text(), "Quitter");
    // The size is that of the central widget, so the window's frame does not count in it.
    EXPECT_EQ(window->centralWidget()->size(), QSize(1003, 722));
    EXPECT_EQ(window->writingMarker(), "Arabic_ecreture");
}

TEST_F(MainWindow, KeysOpenTheirWindowsAndTheGuardAsksForATiers) {
    openWindow();
    QStringList opened;
    for (const QString& name : {window_name::kNewTiers, window_name::kNewCredit, window_name::kNewPayment})
        window->setOpener(name, [&opened, name](LedgerHub&) { opened << name; });
    window->show();
    auto* search = child<QLineEdit>("cxTextEdit1");
    search->setFocus();
    // The tiers list is empty: F4 and F5 ask for a tiers, F1 opens the new tiers window.
    QTest::keyClick(search, Qt::Key_F4);
    QTest::keyClick(search, Qt::Key_F5);
    QTest::keyClick(search, Qt::Key_F1);
    // F4 and F5 stopped at the guard before reaching their openers, with one message apiece; F1
    // needs no tiers and went through.
    EXPECT_EQ(opened, QStringList{window_name::kNewTiers});
    EXPECT_EQ(dialogs.texts("information"), (QStringList{"choisissez un client", "choisissez un client"}));

    db.addTiers("ALI");
    // The tiers was written straight to the database after the window had read its list. Without
    // this reread the list would stay empty and the guard would go on refusing F4 and F5.
    window->rereadTiers();
    opened.clear();
    QTest::keyClick(search, Qt::Key_F4);
    // The keys have to work from the list as well as from the search box. F4 from the box, F5 from
    // the list and the button thus give credit, payment, credit in that order.
    grid("tiersGrid")->view()->setFocus();
    QTest::keyClick(grid("tiersGrid")->view(), Qt::Key_F5);
    child<QPushButton>("creditNewButton")->click();
    EXPECT_EQ(opened,
              (QStringList{window_name::kNewCredit, window_name::kNewPayment, window_name::kNewCredit}));
}

// The release of F4 lands in the window it opened; closed with the mouse, the next F4 opens it again.
TEST_F(MainWindow, AKeyReleasedInTheWindowItOpenedLeavesTheNextPressCounting) {
    db.addTiers("ALI");
    openWindow();
    int opened = 0;
    window->setOpener(window_name::kNewCredit, [&opened](LedgerHub&) { ++opened; });
    window->show();
    auto* search = child<QLineEdit>("cxTextEdit1");
    search->setFocus();
    for (int press = 1; press <= 2; ++press) {
        // Pressed without a release, since in use the release goes to the window just opened.
        QTest::keyPress(search, Qt::Key_F4);
        QCoreApplication::processEvents(); // back in the event loop before the next press
        // The count follows the presses, 1 then 2. A window that waited for the release before
        // accepting F4 again would still be at 1 on the second press.
        EXPECT_EQ(opened, press);
    }
}

TEST_F(MainWindow, WindowWithoutOpenerSaysItIsNotAvailable) {
    db.addTiers("ALI");
    openWindow();
    // A null opener stands for a window that cannot be opened. The tiers added above gets the
    // click past the guard, so the message comes from the absent opener and not from the request
    // to choose a client.
    window->setOpener(window_name::kNewCredit, nullptr);
    child<QPushButton>("creditNewButton")->click();
    // Asserted rather than expected, because front() on the next line needs a message to be there.
    ASSERT_EQ(dialogs.texts("information").size(), 1);
    EXPECT_TRUE(dialogs.texts("information").front().contains("pas encore disponible"));
}

TEST_F(MainWindow, EnterInTheSearchBoxGoesToTheListWhoseArrowsSelect) {
    db.addTiers("ALI");
    const int omar = db.addTiers("OMAR");
    openWindow();
    window->show();
    // A widget reports the focus only while its window is the active one, which the hasFocus check
    // below relies on.
    QApplication::setActiveWindow(window.get());
    auto* search = child<QLineEdit>("cxTextEdit1");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    QTableView* list = grid("tiersGrid")->view();
    EXPECT_TRUE(list->hasFocus());
    // The first row, ALI, is selected when the window opens, so one step down reaches OMAR.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(window->selectedTiers()->number, omar);
}

TEST_F(MainWindow, DetailSwitchesShowAndHideTheirThreeColumns) {
    openWindow();
    auto* detail = child<QCheckBox>("cxCheckBox1");
    QTableView* credits = grid("creditGrid")->view();
    QTableView* payments = grid("paymentGrid")->view();
    EXPECT_FALSE(detail->isChecked());
    // Columns 4 to 6 are the details, hidden until the box is ticked.
    for (int c : {4, 5, 6})
        EXPECT_TRUE(credits->isColumnHidden(c));
    detail->click();
    for (int c : {4, 5, 6}) {
        EXPECT_FALSE(credits->isColumnHidden(c));
        // The credit list's box leaves the payment list alone; cxCheckBox2 governs that one, as
        // the end of the test shows.
        EXPECT_TRUE(payments->isColumnHidden(c));
    }
    EXPECT_EQ(credits->model()->headerData(5, Qt::Horizontal).toString(), "Mode. Paiement");
    window->rereadEntries("CREDIT");
    EXPECT_FALSE(credits->isColumnHidden(6)); // a re-read keeps the columns shown
    detail->click();
    EXPECT_TRUE(credits->isColumnHidden(6));
    child<QCheckBox>("cxCheckBox2")->click();
    EXPECT_FALSE(payments->isColumnHidden(4));
}

TEST_F(MainWindow, MenusListTheirItemsInOrder) {
    openWindow();
    EXPECT_EQ(menuTexts(child<QMenu>("tiersMenu")),
              (QStringList{"Nouveau Client", "-", "Modifer un Client", "-", "Supprimer Un Client"}));
    // With a single item there is no separator; in the longer menus one stands between
    // neighbouring items.
    EXPECT_EQ(menuTexts(child<QMenu>("creditMenu")), QStringList{"Supprimer un Crédit"});
    EXPECT_EQ(menuTexts(child<QMenu>("paymentMenu")), QStringList{"Supprimer un Versement"});
    EXPECT_EQ(menuTexts(child<QMenu>("operationsMenu")),
              (QStringList{"Gestion des Utilisateurs", "-", "Actions", "-", "Bibliothèque", "-",
                           "Statistiques", "-", "Importer des tiers…", "-", "Entreprise"}));
    EXPECT_EQ(menuTexts(child<QMenu>("libraryMenu")),
              (QStringList{"Observations de Versement", "-", "Observations de Crédit"}));
}

TEST_F(MainWindow, ArabicInterfaceIsRightToLeftAndFullyTranslated) {
    db.addTiers("ALI");
    openWindow(Language::Arabic);
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_NE(window->windowTitle(), "Orlantis Crédit - Versement");
    // Compared with an empty list rather than tested for emptiness, so a failure prints the texts
    // left without a translation.
    EXPECT_EQ(window->untranslatedTexts(), QStringList{});
    const Localizer& ar = window->localizers().AR;
    EXPECT_NE(child<QPushButton>("cxButton9")->text(), "Caisse");
    // The tiers has no entry, so its balance is zero. The expected text comes from the Arabic
    // localizer itself, which keeps the number format out of this test.
    EXPECT_EQ(window->balanceText(), ar.amount(0.0));
    // Three lowercase Latin letters in a row are taken as a sign of French left behind: "Caisse"
    // would be caught by "ais", while "ADMIN" or "F1" would pass. Separators carry no text to
    // check.
    for (QMenu* menu : window->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                EXPECT_FALSE(a->text().contains(QRegularExpression("[a-z]{3}"))) << a->text().toStdString();
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (!b->text().isEmpty())
            EXPECT_FALSE(b->text().contains(QRegularExpression("[a-z]{3}"))) << b->text().toStdString();
    // Label6 shows the user's name, which is data and not translated. Texts that begin with
    // U+2066, the left-to-right isolate, are passed over too, as is the familyLine label.
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->objectName() != "Label6" && l->objectName() != "familyLine" && !l->text().isEmpty() &&
            !l->text().startsWith(QChar(0x2066)))
            EXPECT_FALSE(l->text().contains(QRegularExpression("[a-z]{3}"))) << l->text().toStdString();
}

TEST_F(MainWindow, Screenshots) {
    const QString folder = qEnvironmentVariable("LEDGER_SHOTS");
    // Skipped in an ordinary run; the pictures are for looking at, and no expectation compares
    // them.
    if (folder.isEmpty())
        GTEST_SKIP() << "set LEDGER_SHOTS to a folder to save the pictures";
    const int family = db.addFamily("F1", "GROS");
    const int ali = db.addTiers("BENALI AHMED", "CLIENT", family);
    db.addTiers("SAID OMAR", "FOURNISSEUR");
    db.addTiers(QString::fromUtf8("محمد علي"));
    db.addEntry(ali, "CREDIT", 1250, day(1));
    db.addEntry(ali, "CREDIT", 300.5, day(4));
    db.addEntry(ali, "VERSEMENT", 400, day(6));
    for (Language language : {Language::French, Language::Arabic}) {
        // Replaces the window of the previous turn. The new one is built before the old one is
        // destroyed, so both briefly share the same data module.
        openWindow(language);
        window->show();
        // Creates missing parent folders as well, and does no harm when the folder exists already.
        QDir().mkpath(folder);
        window->grab().save(folder + (language == Language::French ? "/TMenu_principale_fr.png"
                                                                   : "/TMenu_principale_ar.png"));
    }
}

// A window not in this build: the message names what the user asked for, in the interface language.
TEST_F(MainWindow, NotAvailableNamesWhatWasAskedInTheInterfaceLanguage) {
    db.addTiers("ALI");
    openWindow(Language::Arabic);
    window->setOpener(window_name::kStatistics, nullptr);
    // The item is found by its Arabic text, so the menu must be translated by now. If no text
    // matched, nothing would be triggered and the count of messages below would fail.
    for (QAction* action : child<QMenu>("operationsMenu")->actions())
        if (action->text() == QString::fromUtf8("الإحصائيات"))
            action->trigger();
    ASSERT_EQ(dialogs.texts("information").size(), 1);
    const QString said = dialogs.texts("information").front();
    EXPECT_EQ(said, QString::fromUtf8("« الإحصائيات » : غير متوفر بعد في هذه النسخة."));
    EXPECT_FALSE(said.contains("Tform_solde"));
}

} // namespace

namespace {

// A cashier's keys in both languages: a name typed (its first tiers's lists read apart), Enter to the
// list, the arrows to the next tiers, whose lists show at once, and Tab from the list onwards.
class MainWindowKeys : public LedgerFixture, public ::testing::WithParamInterface<Language> {};

// "BA" finds BACHIR and BAKIR but not OMAR, and BACHIR comes first. The two have different
// entries, so lists or a balance left over from the wrong tiers would show up in the checks.
TEST_P(MainWindowKeys, TypedNameEnterArrowsAndTabLeadThroughTheLists) {
    const int bachir = db.addTiers("BACHIR");
    db.addEntry(bachir, "CREDIT", 120, QDate(2026, 12, 1));
    const int bakir = db.addTiers("BAKIR");
    db.addEntry(bakir, "CREDIT", 75, QDate(2026, 12, 2));
    db.addEntry(bakir, "VERSEMENT", 25, QDate(2026, 12, 3));
    db.addTiers("OMAR");
    openWindow(GetParam());
    auto* search = child<QLineEdit>("cxTextEdit1");
    search->setFocus();
    QTest::keyClicks(search, "BA");
    // Typing selects the tiers at once but its lists come later, so the counts and the balance are
    // read after this wait.
    waitForTheSelectedLists();
    // Guards the dereference below, which needs a selected tiers.
    ASSERT_TRUE(window->selectedTiers().has_value());
    EXPECT_EQ(window->selectedTiers()->number, bachir);
    EXPECT_EQ(window->creditList().rowCount(), 1);
    EXPECT_DOUBLE_EQ(window->currentBalance(), 120.0);

    QTest::keyClick(search, Qt::Key_Return);
    QTableView* list = grid("tiersGrid")->view();
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(window->selectedTiers()->number, bakir);
    EXPECT_FALSE(window->awaitsSelectedLists()); // a tiers chosen by the arrows is read at once
    EXPECT_EQ(window->creditList().rowCount(), 1);
    EXPECT_EQ(window->paymentList().rowCount(), 1);
    // One credit of 75 less one payment of 25.
    EXPECT_DOUBLE_EQ(window->currentBalance(), 50.0);

    // Tab goes round the window's boxes and lists, never from row to row of a list: the tiers chosen
    // stays chosen.
    const std::vector<QWidget*> round = {child<QCheckBox>("cxCheckBox1"),
                                         grid("creditGrid")->view(),
                                         child<QCheckBox>("cxCheckBox2"),
                                         grid("paymentGrid")->view(),
                                         search,
                                         list};
    // The round starts from the tiers list, which has the focus here, and ends on it after six
    // steps. The key goes to whichever widget has the focus at that moment, so one wrong stop
    // would shift those after it.
    for (QWidget* next : round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        EXPECT_EQ(window->selectedTiers()->number, bakir);
    }
}

// The order of the Tab stops is the same in both languages, although the Arabic window is laid out
// from right to left.
INSTANTIATE_TEST_SUITE_P(BothLanguages, MainWindowKeys,
                         ::testing::Values(Language::French, Language::Arabic));

} // namespace

// Two workstations on one database. This one's windows act on the tiers or the entry they showed when
// the user chose it: the other workstation deletes it meanwhile, and the main window then selects no
// tiers (never its neighbour); a save, a print or a deletion is refused with a sentence and nothing
// is stored, printed or logged, on that tiers or on another.
#include "data/report_templates.h"
#include "data/row_checks.h"
#include "entry/entry_windows.h"
#include "ledger/deletions.h"
#include "ledger_fixture.h"
#include "platform/amount_box.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "tests/entry/entry_test_support.h"
#include "tiers/TFclient_modifier.h"
#include "tiers/tiers_form.h"

#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace {

const QString kArabicTiersDeleted = QStringLiteral("تم حذف هذا المتعامل من جهاز آخر: لم يُسجَّل أي شيء.");

// Acts on the first modal window of type T once it shows; any other modal window left open afterwards
// is closed, so that a failing case never hangs. The watch ends with `scope`.
template <class T> void whenModal(QObject* scope, std::function<void(T&)> act, int* opened, int tries = 100) {
    QTimer::singleShot(20, scope, [scope, act, opened, tries] {
        T* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                window = t;
        if (window && ++*opened == 1)
            act(*window);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        if (tries > 0)
            whenModal<T>(scope, act, opened, window ? 5 : tries - 1);
    });
}

class ActsOnWhatItShowed : public TwoWorkstationsFixture {
protected:
    int alpha = 0; // n° 1, no entries: the other workstation may delete it
    int beta = 0;  // the next one, with a credit

    void SetUp() override {
        TwoWorkstationsFixture::SetUp();
        alpha = db.addTiers("ALPHA");
        beta = db.addTiers("BETA");
        db.addEntry(beta, "CREDIT", 40, day(2));
    }
    void showOn(int tiers, Language language = Language::French) {
        openWindow(language);
        window->setWorkingFolder(db.workingFolder());
        ASSERT_TRUE(window->makeTiersCurrent(tiers));
    }
    // The other workstation deletes the tiers; this one's tiers list follows within a moment.
    void deleteElsewhere(int tiers) {
        other.execute("EXECUTE PROCEDURE TIERS_DEL(?)", {tiers});
        const auto listed = [&] {
            return tiersList().find(QStringLiteral("NUM_CLIENT_AUTO"), tiers).has_value();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return !listed(); }, 3000));
    }
    QString notice() { return child<QLabel>("selectionNotice")->text(); }
    int entries(int tiers) { return db.count("CREDIT", QStringLiteral("NUM_CLIENT_AUTO = %1").arg(tiers)); }
    // Rows of this workstation's program (the other workstation's statements give the log no user name).
    int logRows() {
        return db.count("ACTION_UTILISATEUR", QStringLiteral("NOM_PRENOM_UTILISATEUR IS NOT NULL"));
    }
    void pressOnSearchBox(Qt::Key key) {
        QApplication::setActiveWindow(window.get());
        auto* search = child<QLineEdit>("cxTextEdit1");
        search->setFocus();
        QTest::keyClick(search, key);
    }
    void pressExpectingNoWindow(Qt::Key key) {
        // A window that opens when it should not is closed, never left waiting in its modal loop.
        QObject scope;
        QTimer::singleShot(500, &scope, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                    ADD_FAILURE() << "a window opened: " << dialog->objectName().toStdString();
                    dialog->reject();
                }
        });
        QApplication::setActiveWindow(window.get());
        auto* search = child<QLineEdit>("cxTextEdit1");
        search->setFocus();
        QTest::keyClick(search, key);
    }
    QAction* menuEntry(const char* button, int index) {
        const QList<QAction*> actions = child<QPushButton>(button)->menu()->actions();
        return index < actions.size() ? actions[index] : nullptr;
    }
    // Runs `start`; true when a print preview came (it is closed at once, after `look`).
    bool previewCame(const std::function<void()>& start,
                     const std::function<void(report::ReportPreview&)>& look = {}) {
        bool came = false;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            came = true;
            if (look)
                look(*preview);
            preview->reject();
        });
        start();
        return came;
    }
};

// The main window says so, in its language, and selects no tiers: no neighbour's lists or balance,
// F4 and F5 say "choisissez un client"; a tiers chosen again ends the notice.
class MainWindowAfterDeletion : public ActsOnWhatItShowed, public ::testing::WithParamInterface<Language> {};

TEST_P(MainWindowAfterDeletion, SelectsNoTiersAndSaysSo) {
    const Language language = GetParam();
    const QString expected =
        language == Language::French
            ? QStringLiteral("Le client « \u2068ALPHA\u2069 » a été supprimé sur un autre poste.")
            : QStringLiteral("تم حذف المتعامل « \u2068ALPHA\u2069 » من جهاز آخر.");
    showOn(alpha, language);
    EXPECT_EQ(notice(), "");
    deleteElsewhere(alpha);
    EXPECT_FALSE(window->selectedTiers());
    EXPECT_EQ(tiersList().currentRow(), -1);
    EXPECT_EQ(listedNames(), (QStringList{"BETA"}));
    EXPECT_EQ(window->creditList().rowCount(), 0); // not BETA's credit
    EXPECT_EQ(window->currentBalance(), 0.0);
    EXPECT_EQ(notice(), expected);
    dialogs.shown.clear();
    pressExpectingNoWindow(Qt::Key_F4);
    pressExpectingNoWindow(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), (QStringList{kChooseTiers, kChooseTiers}));
    // Another workstation's change of another tiers selects nothing either.
    other.execute("UPDATE TIERS SET TELEPHONE = '0550' WHERE NUM_CLIENT_AUTO = ?", {beta});
    QTest::qWait(300);
    EXPECT_FALSE(window->selectedTiers());
    ASSERT_TRUE(window->makeTiersCurrent(beta));
    EXPECT_EQ(notice(), "");
    EXPECT_DOUBLE_EQ(window->currentBalance(), 40.0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MainWindowAfterDeletion,
                         ::testing::Values(Language::French, Language::Arabic), [](const auto& info) {
                             return info.param == Language::French ? "French" : "Arabic";
                         });

// A tiers renamed elsewhere out of the search in force is not deleted: none is selected, and nothing
// says it was deleted.
TEST_F(ActsOnWhatItShowed, ATiersRenamedOutOfTheSearchLeavesNoneSelectedWithoutNotice) {
    db.addTiers("ALPHONSE");
    openWindow();
    QTest::keyClicks(child<QLineEdit>("cxTextEdit1"), "ALPH");
    ASSERT_TRUE(window->makeTiersCurrent(alpha));
    other.execute("UPDATE TIERS SET NOM_PRENOM = 'OMEGA' WHERE NUM_CLIENT_AUTO = ?", {alpha});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedNames() == QStringList{"ALPHONSE"}; }, 3000));
    EXPECT_FALSE(window->selectedTiers());
    EXPECT_EQ(notice(), "");
}

// The new credit and payment windows, opened by F4 and F5 on n° 1, keep n° 1 after the other
// workstation deleted it: "Valider" is refused with the sentence, in French or Arabic, and stores and
// logs nothing on n° 1 or on n° 2.
struct NewEntryCase {
    Qt::Key key;
    Language language;
};
class NewEntryWindow : public ActsOnWhatItShowed, public ::testing::WithParamInterface<NewEntryCase> {};

TEST_P(NewEntryWindow, NeverSavesOnAnotherTiers) {
    const NewEntryCase c = GetParam();
    showOn(alpha, c.language);
    dialogs.shown.clear();
    QString shownNumber;
    int opened = 0;
    QObject scope;
    whenModal<EntryWindow>(
        &scope,
        [&](EntryWindow& w) {
            shownNumber = w.clientBox()->text();
            typeText(w.amountBox(), "111");
            deleteElsewhere(alpha); // while the window is open, as B does
            EXPECT_FALSE(window->selectedTiers());
            QTest::mouseClick(w.saveButton(), Qt::LeftButton);
            EXPECT_FALSE(w.isVisible());
        },
        &opened);
    pressOnSearchBox(c.key);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shownNumber, QString::number(alpha));
    EXPECT_EQ(dialogs.texts("warning"),
              QStringList{c.language == Language::French ? row_checks::kTiersDeletedElsewhere
                                                         : kArabicTiersDeleted});
    EXPECT_EQ(dialogs.texts("error"), QStringList{});
    EXPECT_EQ(db.count("CREDIT"), 1); // BETA's credit alone
    EXPECT_EQ(entries(beta), 1);
    EXPECT_EQ(logRows(), 0);
    EXPECT_FALSE(window->selectedTiers());
}

INSTANTIATE_TEST_SUITE_P(CreditAndPayment, NewEntryWindow,
                         ::testing::Values(NewEntryCase{Qt::Key_F4, Language::French},
                                           NewEntryCase{Qt::Key_F5, Language::French},
                                           NewEntryCase{Qt::Key_F4, Language::Arabic},
                                           NewEntryCase{Qt::Key_F5, Language::Arabic}),
                         [](const auto& info) {
                             return std::string(info.param.key == Qt::Key_F4 ? "Credit" : "Payment") +
                                    (info.param.language == Language::French ? "French" : "Arabic");
                         });

// A correction window keeps its entry: deleted elsewhere (and its tiers after it), the correction is
// refused; the neighbour's entry is not touched.
TEST_F(ActsOnWhatItShowed, ACorrectionWindowNeverSavesOnAnotherTiersOrEntry) {
    const int entry = db.addEntry(alpha, "CREDIT", 100, day(1));
    showOn(alpha);
    ASSERT_TRUE(window->creditList().locate("NUM_CREDIT_AUTO", entry));
    int opened = 0;
    QObject scope;
    whenModal<EntryWindow>(
        &scope,
        [&](EntryWindow& w) {
            EXPECT_EQ(w.entryNumberBox()->text(), QString::number(entry));
            w.amountBox()->selectAll();
            typeText(w.amountBox(), "111");
            other.execute("EXECUTE PROCEDURE CREDIT_DEL(?)", {entry});
            deleteElsewhere(alpha);
            QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        },
        &opened);
    auto* grid = child<DataGrid>("creditGrid");
    QTableView* view = grid->view();
    QApplication::processEvents(); // the grid laid out
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialogs.texts("warning"), QStringList{row_checks::kEntryDeletedElsewhere});
    EXPECT_EQ(db.count("CREDIT", "SOMME_CREDIT = 111"), 0);
    EXPECT_EQ(db.count("CREDIT", "SOMME_CREDIT = 40"), 1);
    EXPECT_EQ(logRows(), 0);
    EXPECT_FALSE(window->selectedTiers());
}

// A voucher prints the entry chosen, a statement the tiers chosen: gone from the database since (the
// main window not yet told), the print is refused with the sentence and no preview opens.
TEST_F(ActsOnWhatItShowed, APrintOfWhatWasDeletedElsewhereIsRefused) {
    report_templates::install(db.workingFolder());
    const int entry = db.addEntry(alpha, "CREDIT", 100, day(1));
    showOn(alpha);
    ASSERT_TRUE(window->creditList().locate("NUM_CREDIT_AUTO", entry));
    // Nothing lets this window hear of it before the click.
    other.execute("EXECUTE PROCEDURE CREDIT_DEL(?)", {entry});
    QAction* voucher = menuEntry("creditPrintButton", 3); // "Bon de Crédit A5"
    ASSERT_NE(voucher, nullptr);
    EXPECT_FALSE(previewCame([&] { voucher->trigger(); }));
    EXPECT_EQ(dialogs.texts("warning"), QStringList{row_checks::kEntryDeletedElsewhere});

    dialogs.shown.clear();
    other.execute("EXECUTE PROCEDURE TIERS_DEL(?)", {alpha});
    EXPECT_FALSE(previewCame([&] { child<QPushButton>("cxButton6")->click(); }));
    EXPECT_EQ(dialogs.texts("warning"), QStringList{row_checks::kTiersDeletedElsewhere});
    EXPECT_EQ(dialogs.texts("error"), QStringList{});
}

// The statement's preview stays on its tiers: "Filtrage" after the tiers was deleted elsewhere is
// refused, never made for the tiers the main window shows next.
TEST_F(ActsOnWhatItShowed, TheStatementMadeAgainKeepsItsTiers) {
    report_templates::install(db.workingFolder());
    showOn(alpha);
    QString after;
    EXPECT_TRUE(previewCame([&] { child<QPushButton>("cxButton6")->click(); },
                            [&](report::ReportPreview& preview) {
                                deleteElsewhere(alpha);
                                preview.findChild<QPushButton*>("periodApply")->click();
                                after = preview.report().plainText();
                            }));
    EXPECT_EQ(dialogs.texts("warning"), QStringList{row_checks::kTiersDeletedElsewhere});
    EXPECT_TRUE(after.contains("ALPHA"));
    EXPECT_FALSE(after.contains("BETA"));
}

// The deletions act on the entry or the tiers chosen before their prompts, whatever the lists follow
// while the prompts are open.
class AnswerAndChangeElsewhere : public DialogAnswerer {
public:
    std::function<void()> onQuestion;
    bool question(QWidget* parent, const QString& text, Title title) override {
        if (onQuestion)
            std::exchange(onQuestion, nullptr)();
        return DialogAnswerer::question(parent, text, title);
    }
};

TEST_F(ActsOnWhatItShowed, DeletionsActOnWhatWasChosenBeforeTheirPrompts) {
    AnswerAndChangeElsewhere answers; // installed over the fixture's answerer for this test
    // A tiers: deleted elsewhere while "Voulez Vous Supprimer Ce Client" is asked.
    showOn(alpha);
    answers.answers = {true};
    answers.onQuestion = [&] { deleteElsewhere(alpha); };
    EXPECT_EQ(deletions::deleteSelectedTiers(*window), deletions::Outcome::ChangedElsewhere);
    EXPECT_EQ(answers.texts("warning"), QStringList{row_checks::kTiersDeletedElsewhere});
    EXPECT_EQ(db.count("TIERS", QStringLiteral("NUM_CLIENT_AUTO = %1").arg(beta)), 1);
    EXPECT_EQ(logRows(), 0);
    EXPECT_FALSE(window->selectedTiers());

    // An entry: deleted elsewhere, with its tiers, while the confirmation is asked.
    const int gamma = db.addTiers("GAMMA");
    const int entry = db.addEntry(gamma, "CREDIT", 70, day(3));
    window->rereadTiers(gamma);
    ASSERT_TRUE(window->creditList().locate("NUM_CREDIT_AUTO", entry));
    answers.shown.clear();
    answers.passwords = {test_passwords::kDeletion};
    answers.answers = {true};
    answers.onQuestion = [&] {
        other.execute("EXECUTE PROCEDURE CREDIT_DEL(?)", {entry});
        deleteElsewhere(gamma);
    };
    EXPECT_EQ(deletions::deleteSelectedEntry(*window, "CREDIT"), deletions::Outcome::ChangedElsewhere);
    EXPECT_EQ(answers.texts("warning"), QStringList{row_checks::kEntryDeletedElsewhere});
    EXPECT_EQ(entries(beta), 1);
    EXPECT_EQ(logRows(), 0);
}

// The tiers window corrects the tiers it showed: deleted elsewhere meanwhile, the correction is
// refused and no other tiers is changed; opened after the deletion, it says "choisissez un client".
TEST_F(ActsOnWhatItShowed, TheTiersWindowNeverCorrectsAnotherTiers) {
    showOn(alpha);
    QAction* modify = nullptr;
    for (QMenu* menu : window->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->text() == "Modifer un Client")
                modify = a;
    ASSERT_NE(modify, nullptr);
    int opened = 0;
    QObject scope;
    whenModal<TFclient_modifier>(
        &scope,
        [&](TFclient_modifier& w) {
            EXPECT_EQ(w.form().name->text(), "ALPHA");
            deleteElsewhere(alpha);
            w.form().name->setText("ALPHA ET FILS");
            w.ValiderClick();
        },
        &opened);
    modify->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialogs.texts("warning"), QStringList{row_checks::kTiersDeletedElsewhere});
    EXPECT_EQ(db.count("TIERS", "NOM_PRENOM = 'BETA'"), 1);
    EXPECT_EQ(db.count("TIERS", "NOM_PRENOM = 'ALPHA ET FILS'"), 0);
    EXPECT_EQ(logRows(), 0);
    EXPECT_FALSE(window->selectedTiers());

    dialogs.shown.clear();
    modify->trigger();
    EXPECT_EQ(dialogs.texts("information"), QStringList{kChooseTiers});
}

} // namespace

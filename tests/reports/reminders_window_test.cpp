// The "Relances" tab of the statistics window: the late clients at the "Au" date, and what is done for
// the clients chosen there.
#include "data/data_module.h"
#include "data/report_templates.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"
#include "platform/report/report.h"
#include "reports/Tform_solde.h"
#include "reports/reminders_view.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/layout_checks.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tests/tiers/window_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace window_support;

namespace {

const QDate kToday = QDate::currentDate();

struct RemindersTab {
    explicit RemindersTab(TestDatabase& db, Language language = Language::French)
        : hub(db.dm(), language), w(hub) {
        report_templates::install(db.workingFolder());
        w.setTemplateFolder(db.workingFolder() + "etat");
        showActive(w);
        w.startBox()->setDate(kToday.addDays(-30));
        child<QPushButton>(w, "Filtrage")->click();
        w.tabs()->setCurrentIndex(w.remindersTab());
    }
    RemindersView& view() { return *w.remindersView(); }
    int rows() { return view().list().rowCount(); }
    QString cell(int row, const char* column) {
        return view().grid()->model()->data(view().grid()->model()->index(row, columnOf(column))).toString();
    }
    int columnOf(const char* field) {
        const auto& columns = view().grid()->model()->modelColumns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].field == QLatin1String(field))
                return c;
        return -1;
    }
    void choose(int row) { view().grid()->view()->selectRow(row); }

    DialogAnswerer dialogs;
    TestHub hub;
    Tform_solde w;
};

class RemindersWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ali = db.addTiers("ALI");
        db.addEntry(ali, "CREDIT", 250, kToday.addDays(-65));
        omar = db.addTiers("OMAR");
        db.addEntry(omar, "CREDIT", 90, kToday.addDays(-31));
        db.addEntry(db.addTiers("RECENT"), "CREDIT", 10, kToday.addDays(-3));
    }
    TestDatabase db;
    int ali = 0;
    int omar = 0;
};

TEST_F(RemindersWindow, TheTabListsTheLateClientsWithTheirLevelsCountAndSums) {
    RemindersTab t(db);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.view().list().value(0, t.view().list().columnIndex("NOM_PRENOM")).toString(), "ALI");
    EXPECT_EQ(t.cell(0, "NIVEAU"), "2");
    EXPECT_EQ(t.cell(1, "NIVEAU"), "1");
    EXPECT_EQ(t.view().grid()->footerText(0), "2");
    EXPECT_EQ(t.view().grid()->footerText(t.columnOf("SOLDE")), "340,00");
    EXPECT_TRUE(t.dialogs.shown.empty());
}

// The clients the tab walked (their entries changed since their figures were made) get their figures
// made in the background, and the tab shows them the same the next time.
TEST_F(RemindersWindow, TheClientsWalkedHaveTheirFiguresMadeForTheNextTime) {
    ASSERT_GT(db.count("CREDIT_LATE_MARKS"), 0);
    RemindersTab t(db);
    ASSERT_EQ(t.rows(), 2);
    ASSERT_NE(db.dm().keptSumsHousekeeper(), nullptr);
    db.dm().keptSumsHousekeeper()->waitUntilIdle();
    EXPECT_EQ(db.count("CREDIT_LATE_MARKS"), 0);
    EXPECT_EQ(db.count("CREDIT_LATE_FIGURES"), 3);
    t.w.tabs()->setCurrentIndex(0);
    child<QPushButton>(t.w, "Filtrage")->click();
    t.w.tabs()->setCurrentIndex(t.w.remindersTab());
    const Dataset& list = t.view().list();
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(list.value(0, list.columnIndex("NOM_PRENOM")).toString(), "ALI");
    EXPECT_EQ(list.value(0, list.columnIndex("DATE_CREDIT_ANCIEN")).toDate(), kToday.addDays(-65));
    EXPECT_EQ(list.value(1, list.columnIndex("DATE_CREDIT_ANCIEN")).toDate(), kToday.addDays(-31));
}

// Noted by hand with its note: the reminder is kept, logged, and shown on the client's line.
TEST_F(RemindersWindow, MarkedByHandWithANote) {
    RemindersTab t(db);
    t.choose(0);
    t.view().noteBox()->setText(QString::fromUtf8("appelé"));
    child<QPushButton>(t.w, "MarquerRelance")->click();
    EXPECT_TRUE(t.dialogs.shown.empty()) << t.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(
        db.count("RELANCE", QStringLiteral("NUM_CLIENT_AUTO = %1 AND MOYEN = 'MANUEL' AND NIVEAU = 2 AND "
                                           "NOTE = 'appelé'")
                                .arg(ali)),
        1);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR", "ACTION_UTILISATEUR = 'Relance Client' AND NOM_CLIENT = 'ALI'"),
              1);
    EXPECT_TRUE(t.view().noteBox()->text().isEmpty());
    EXPECT_EQ(t.cell(0, "DATE_DERNIERE_RELANCE"), t.hub.currentLocalizer().date(kToday));
    EXPECT_EQ(t.cell(0, "NIVEAU_DERNIERE_RELANCE"), "2");
    // The main window is told, to show the date beside the client's balance.
    ASSERT_EQ(t.hub.reminded.size(), 1u);
    EXPECT_EQ(t.hub.reminded.front(), std::make_pair(ali, kToday));
}

// By the keyboard, in both languages: from the note, Tab reaches "Marquer relancé" and Enter marks the
// client chosen; Enter in the note alone marks nothing.
void markByKeys(TestDatabase& db, Language language) {
    RemindersTab t(db, language);
    {
        // Chosen by a click on its line, as a cashier does.
        QTableView* v = t.view().grid()->view();
        const QRect r = v->visualRect(v->model()->index(0, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    QLineEdit* note = t.view().noteBox();
    note->setFocus();
    note->setText(QString::fromUtf8("appelé"));
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(db.count("RELANCE"), 0);
    QTest::keyClick(note, Qt::Key_Tab);
    auto* mark = child<QPushButton>(t.w, "MarquerRelance");
    ASSERT_EQ(QApplication::focusWidget(), mark)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    QTest::keyClick(mark, Qt::Key_Return);
    EXPECT_TRUE(t.dialogs.shown.empty()) << t.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(db.count("RELANCE", "NOTE = 'appelé'"), 1);
}

TEST_F(RemindersWindow, NoteTabAndEnterMarkTheClientInFrench) {
    markByKeys(db, Language::French);
}

TEST_F(RemindersWindow, NoteTabAndEnterMarkTheClientInArabic) {
    markByKeys(db, Language::Arabic);
}

// The message goes to the clipboard; the reminder is kept only when the user says so.
TEST_F(RemindersWindow, CopyTheMessage) {
    RemindersTab t(db);
    t.choose(1);
    t.dialogs.answers = {false, true};
    child<QPushButton>(t.w, "CopierMessage")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Bonjour OMAR,"));
    EXPECT_TRUE(QApplication::clipboard()->text().contains("90,00 DA"));
    EXPECT_EQ(db.count("RELANCE"), 0);
    child<QPushButton>(t.w, "CopierMessage")->click();
    EXPECT_EQ(db.count("RELANCE", QStringLiteral("NUM_CLIENT_AUTO = %1 AND MOYEN = 'MESSAGE'").arg(omar)), 1);
    EXPECT_EQ(t.dialogs.texts("question").size(), 2);
    ASSERT_EQ(t.hub.reminded.size(), 1u);
    EXPECT_EQ(t.hub.reminded.front().first, omar);
}

// The letters of the clients chosen, one page each.
TEST_F(RemindersWindow, TheLettersOfTheChosenClients) {
    RemindersTab t(db);
    t.view().grid()->view()->selectAll();
    auto letters = t.w.makeReport(t.w.remindersTab());
    EXPECT_EQ(letters->pageCount(), 2);
    EXPECT_TRUE(letters->plainText().contains(QStringLiteral("Deuxième rappel")));
    // Nothing chosen: said, nothing printed.
    t.view().grid()->view()->clearSelection();
    t.view().grid()->view()->setCurrentIndex({});
    child<QPushButton>(t.w, "Lettre")->click();
    EXPECT_EQ(t.dialogs.texts("information"), QStringList{"Choisissez un client dans la liste."});
}

// The shop's levels are saved and the list follows them; levels out of order are refused.
TEST_F(RemindersWindow, TheLevelsAreTheShops) {
    RemindersTab t(db);
    EXPECT_EQ(t.view().levelBox(1)->value(), 30);
    t.view().levelBox(1)->setValue(40);
    child<QPushButton>(t.w, "EnregistrerNiveaux")->click();
    EXPECT_EQ(t.rows(), 1);
    t.view().levelBox(2)->setValue(20);
    child<QPushButton>(t.w, "EnregistrerNiveaux")->click();
    EXPECT_EQ(t.dialogs.texts("information"),
              QStringList{"Les niveaux doivent croître : niveau 1 < niveau 2 < niveau 3."});
    EXPECT_EQ(t.view().levelBox(2)->value(), 60);
}

// Laid out whole in both languages, right to left in Arabic.
TEST_F(RemindersWindow, LaidOutInBothLanguages) {
    for (Language language : {Language::French, Language::Arabic}) {
        RemindersTab t(db, language);
        SCOPED_TRACE(language == Language::Arabic ? "ar" : "fr");
        const QStringList faults = layout_checks::faults(t.w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        if (language == Language::Arabic) {
            EXPECT_EQ(t.w.translator().untranslated(t.hub.currentLocalizer()), QStringList());
            EXPECT_EQ(t.w.tabs()->tabText(t.w.remindersTab()), QString::fromUtf8("التذكيرات"));
            EXPECT_EQ(child<QPushButton>(t.w, "CopierMessage")->text(), QString::fromUtf8("نسخ الرسالة"));
        }
    }
}

} // namespace

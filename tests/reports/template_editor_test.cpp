/*
 * Drives the template editor through its own widgets and compares three things: the preview's
 * plain text, the template file on disk and the modified flag. The fixture gives the selected
 * client a single credit of 4321.50, so the expected figures can be written out in the tests.
 * Editor, installer and path() all work on the same database working folder, which is how an edit
 * saved by one is seen by the others. Modal questions are answered from a queue, so a click that
 * asks something returns at once.
 */
#include "data/report_templates.h"
#include "ledger/TMenu_principale.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "reports/printing.h"
#include "reports/template_editor.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads the disk anew at each call, so a test sees what was saved and not what the editor holds.
// UTF-8 matters here because the templates hold Arabic text.
QString fileText(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The editor over the main window of a shop whose first tiers has a credit, templates installed.
class TemplateEditing : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the editor goes before the main window it was built
    // on, and the database goes last.
    TestDatabase db;
    DialogAnswerer dialogs;
    std::unique_ptr<TMenu_principale> main;
    std::unique_ptr<TemplateEditor> editor;

    void SetUp() override {
        // The templates must be in the folder before the editor is built, since it opens on one of
        // them.
        report_templates::install(db.workingFolder());
        const int tiers = db.addTiers(QStringLiteral("Karim Benali"));
        db.addEntry(tiers, "CREDIT", 4321.5, QDate(2026, 1, 1));
        main = std::make_unique<TMenu_principale>(db.dm());
        // The expected texts are French, such as "ligne 3" and the amount in words.
        main->setInterfaceLanguage(Language::French);
        main->setWorkingFolder(db.workingFolder());
        main->openDatasets();
        main->makeTiersCurrent(tiers);
        main->creditList().rowCount();
        editor = std::make_unique<TemplateEditor>(*main, db.workingFolder());
        editor->show();
    }
    QPlainTextEdit* text() const { return editor->findChild<QPlainTextEdit*>("templateText"); }
    QString path(const QString& name) const { return printing::templatePath(db.workingFolder(), name); }
    QString shown() const { return editor->preview().report().plainText(); }
    // Replaces every occurrence, and changes nothing when the words are not in the template, so
    // they must match the file exactly.
    void type(const QString& before, const QString& after) {
        text()->setPlainText(text()->toPlainText().replace(before, after));
        editor->refreshPreview();
    }
};

TEST_F(TemplateEditing, ThePreviewFollowsTheTextOverTheSelectedTiersAndAFaultShowsItsLine) {
    EXPECT_EQ(editor->currentTemplate(), printing::kCredit6cm) << "opens on the credit ticket";
    EXPECT_EQ(editor->findChild<QComboBox*>("templateChoice")->count(),
              report_templates::shippedNames().size());
    editor->choose(printing::kCreditA5);
    EXPECT_TRUE(shown().contains("Karim Benali")) << "the tiers's real data";
    EXPECT_TRUE(shown().contains("4321,50"));
    type(QStringLiteral("الإسم و اللقب :"), QStringLiteral("Nom du client :"));
    EXPECT_TRUE(shown().contains("Nom du client :"));

    text()->setPlainText(QStringLiteral("<p>a</p>\n<p>b</p>\n{{#CREDIT_SEL.current}}<p>c</p>"));
    editor->refreshPreview();
    EXPECT_TRUE(editor->errorText().contains("ligne 3")) << editor->errorText().toStdString();
    EXPECT_TRUE(shown().contains("Nom du client :")) << "the last good preview stays";
    EXPECT_EQ(fileText(path(printing::kCreditA5)).contains("Nom du client"), false) << "nothing saved yet";
}

// A reminder's letter and message show the selected client's figures; a client who owes nothing, sample
// ones: no tag is left empty.
TEST_F(TemplateEditing, TheRemindersTemplatesShowAClientsFigures) {
    editor->choose(QStringLiteral("relance_2_fr"));
    EXPECT_TRUE(shown().contains("Karim Benali"));
    EXPECT_TRUE(shown().contains("4321,50"));
    EXPECT_TRUE(shown().contains("01/01/2026"));
    // Only the whole part, 4321, is matched; what follows "dinars" is left free.
    EXPECT_TRUE(shown().contains("quatre mille trois cent vingt et un dinars")) << shown().toStdString();
    editor->choose(QStringLiteral("relance_message_fr"));
    EXPECT_TRUE(shown().contains("Karim Benali"));
    EXPECT_TRUE(shown().contains("4321,50"));

    const int paidUp = db.addTiers(QStringLiteral("Sans Dette"));
    main->rereadTiers(paidUp);
    // Stops here if the new client is not the selected one, since the sample figures below would
    // then be looked for on the wrong client.
    ASSERT_EQ(main->selectedTiers()->number, paidUp);
    TemplateEditor other(*main, db.workingFolder());
    other.show();
    other.choose(QStringLiteral("relance_1"));
    const QString sample = other.preview().report().plainText();
    EXPECT_TRUE(sample.contains("CLIENT EXEMPLE"));
    EXPECT_TRUE(sample.contains("12500,00") || sample.contains(QString::fromUtf8("12\u00a0500,00")) ||
                sample.contains("12 500,00"))
        << sample.toStdString();
    EXPECT_TRUE(other.errorText().isEmpty());
}

TEST_F(TemplateEditing, SavingKeepsThePreviousVersionBesideAndTheInstallationLeavesTheShopsTemplate) {
    editor->choose(printing::kPaymentA5);
    // Kept before the edit, to compare with the .bak file that save() leaves.
    const QString shipped = fileText(path(printing::kPaymentA5));
    type(QStringLiteral("وصل تسديد :"), QStringLiteral("وصل استلام :"));
    ASSERT_TRUE(editor->isModified());
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(fileText(path(printing::kPaymentA5)).contains("وصل استلام :"));
    EXPECT_EQ(fileText(path(printing::kPaymentA5) + ".bak"), shipped);
    EXPECT_FALSE(editor->isModified());

    // This edit sits on top of a saved one, so revert() must return to the saved wording and not
    // to the shipped one.
    type(QStringLiteral("وصل استلام :"), QStringLiteral("xxx"));
    editor->revert();
    EXPECT_TRUE(text()->toPlainText().contains("وصل استلام :")) << "back to the file as saved";

    // A new installation (or a new version of the application) keeps what the shop changed and puts
    // back what is missing.
    QFile::remove(path(printing::kStatement));
    const QStringList written = report_templates::install(db.workingFolder());
    EXPECT_EQ(written, QStringList{"un_client.html"});
    EXPECT_TRUE(fileText(path(printing::kPaymentA5)).contains("وصل استلام :"));
    EXPECT_TRUE(QFile::exists(path(printing::kStatement)));
}

TEST_F(TemplateEditing, LeavingWithChangesAsksFirst) {
    // No template is chosen here, so the edit goes to the credit ticket the editor opens on, the
    // file read at the end.
    type(QStringLiteral("<body"), QStringLiteral("<!-- essai --><body"));
    // One answer serves one question: the first click uses up the refusal, and the queue is filled
    // again before the second click.
    dialogs.answers = {false};
    editor->findChild<QPushButton*>("quitButton")->click();
    EXPECT_TRUE(editor->isVisible()) << "the change is not lost";
    EXPECT_EQ(dialogs.texts("question").size(), 1);
    dialogs.answers = {true};
    editor->findChild<QPushButton*>("quitButton")->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(fileText(path(printing::kCredit6cm)).contains("essai"));
}

} // namespace

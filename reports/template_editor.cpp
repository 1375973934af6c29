/*
 * Lets the shop edit a print template beside a live preview of it. Choosing a name goes through
 * choose() to load(), which reads the file and the values it needs, then refreshPreview() lays the
 * text out; typing reaches the same refresh through a timer. The state shared by these steps is
 * the loaded name, the text as last read or saved, and the values. Comparing the typed text with
 * the saved one decides whether to ask before another template is chosen or the dialog closes.
 */
#include "reports/template_editor.h"

#include "data/ledger_hub.h"
#include "platform/dialogs.h"
#include "platform/localizer.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/window_placement.h"
#include "reports/printing.h"
#include "reports/reminder_letters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QString kNotSaved = QStringLiteral("Le modèle %1 n'a pas pu être enregistré.");
const QString kAskLeave = QStringLiteral("Le modèle a été modifié. Quitter sans enregistrer ?");

// A file that cannot be opened gives an empty text, the same result as an empty file.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TemplateEditor::TemplateEditor(LedgerHub& hub, QString workingFolder, QWidget* parent)
    : QDialog(parent), hub_(hub), shown_(printing::shownNow(hub)), folder_(std::move(workingFolder)),
      translator_(this, "TemplateEditor") {
    setObjectName(QStringLiteral("TemplateEditor"));
    translator_.add(this, "windowTitle", QStringLiteral("Modèles d'impression"));
    window_placement::fitToScreen(*this, QSize(1280, 820));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Modèle"), this);
    translator_.add(label, "text", QStringLiteral("Modèle"));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("templateChoice"));
    // "etat" is appended without a separator, so the working folder must end with one: "shop/"
    // gives "shop/etat".
    const QStringList files =
        QDir(folder_ + QStringLiteral("etat")).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // The box shows names without their five-character ending: "clients_credit.html" becomes
    // "clients_credit". Filling it selects the first name, but choose() is not connected yet, so
    // nothing is loaded here.
    for (const QString& file : files)
        choice_->addItem(file.chopped(5));
    bar->addWidget(label);
    bar->addWidget(choice_, 1);
    auto button = [&](const char* name, const QString& french, std::function<void()> run) {
        auto* b = new QPushButton(french, this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter pressed in
        // another field could then click one of them.
        b->setAutoDefault(false);
        translator_.add(b, "text", french);
        connect(b, &QPushButton::clicked, this, std::move(run));
        bar->addWidget(b);
    };
    button("saveButton", QStringLiteral("Enregistrer"), [this] { save(); });
    button("revertButton", QStringLiteral("Revenir"), [this] { revert(); });
    // reject() ends in done(), where unsaved changes are asked about; Escape takes the same way.
    button("quitButton", QStringLiteral("Quitter"), [this] { reject(); });
    layout->addLayout(bar);

    auto* split = new QSplitter(this);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    text_ = new QPlainTextEdit(left);
    text_->setObjectName(QStringLiteral("templateText"));
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setLayoutDirection(Qt::LeftToRight); // HTML reads left to right whatever the window
    error_ = new QLabel(left);
    error_->setObjectName(QStringLiteral("templateError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #B00020; font-weight: bold;"));
    leftLayout->addWidget(text_, 1);
    leftLayout->addWidget(error_);
    split->addWidget(left);
    // An empty page until a template is chosen.
    preview_ =
        new report::ReportPreview(report::Report::fromText(QString(), {}), hub_.currentLocalizer(), split);
    // Makes the preview a plain child laid out in the splitter, whatever window flags its class
    // sets. Its own close button is hidden, since closing belongs to the editor.
    preview_->setWindowFlags(Qt::Widget);
    if (auto* close = preview_->findChild<QPushButton*>(QStringLiteral("closeButton")))
        close->hide();
    split->addWidget(preview_);
    split->setSizes({620, 660});
    layout->addWidget(split, 1);

    typing_.setSingleShot(true);
    typing_.setInterval(400);
    connect(&typing_, &QTimer::timeout, this, &TemplateEditor::refreshPreview);
    // Each change restarts the single-shot timer, so a burst gives one layout: keys at 0, 300 and
    // 600 ms refresh the preview once, at 1000 ms.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { typing_.start(); });
    connect(choice_, &QComboBox::currentTextChanged, this, [this](const QString& name) { choose(name); });

    translator_.apply(hub_.currentLocalizer());
    hub_.currentLocalizer().apply(this);
    // The template the shop prints most: the 6 cm ticket of a credit.
    const int ticket = choice_->findText(printing::kCredit6cm);
    if (ticket >= 0)
        choice_->setCurrentIndex(ticket);
    // Needed when the selection above emitted no change: the ticket is missing, or it is the first
    // name and so was already current. Otherwise the signal has loaded it and `loaded_` is no
    // longer empty.
    if (choice_->count() > 0 && loaded_.isEmpty())
        choose(choice_->currentText());
}

TemplateEditor::~TemplateEditor() = default;

QStringList TemplateEditor::untranslatedTexts() const {
    return translator_.untranslated(hub_.currentLocalizer());
}

QString TemplateEditor::pathOf(const QString& baseName) const {
    return printing::templatePath(folder_, baseName);
}

QString TemplateEditor::currentTemplate() const {
    return loaded_;
}

QString TemplateEditor::errorText() const {
    return error_->text();
}

// Compares contents instead of remembering edits, so typing a letter and deleting it brings back
// the earlier answer. With no template loaded there is nothing to lose.
bool TemplateEditor::isModified() const {
    return !loaded_.isEmpty() && text_->toPlainText() != savedText_;
}

void TemplateEditor::choose(const QString& baseName) {
    if (baseName == loaded_ || baseName.isEmpty())
        return;
    // The box already shows the new name when its signal arrives, so a refusal has to put the
    // loaded name back.
    if (isModified() && !Dialogs::current().question(this, kAskLeave)) {
        const QSignalBlocker still(choice_);
        choice_->setCurrentText(loaded_);
        return;
    }
    load(baseName);
}

void TemplateEditor::load(const QString& baseName) {
    // Set before the values are read: valuesOf() looks at `loaded_` to tell a reminder from the
    // other templates.
    loaded_ = baseName;
    {
        // Brings the box in step when choose() was called with a name that did not come from it.
        const QSignalBlocker still(choice_);
        choice_->setCurrentText(baseName);
    }
    savedText_ = readText(pathOf(baseName));
    // If the read throws, the assignment does not happen and `values_` keeps what it held.
    guarded(this, [&] { values_ = valuesOf(savedText_); });
    // Without the blocker, setting the text would start the typing timer and lay the same page out
    // a second time after the direct refresh below.
    const QSignalBlocker quiet(text_);
    text_->setPlainText(savedText_);
    refreshPreview();
}

QVariantMap TemplateEditor::valuesOf(const QString& templateText) const {
    // A reminder's letter or message shows the selected client's figures (sample ones for a client who
    // owes nothing), as the reminders tab fills it.
    if (reminder_letters::isReminderTemplate(loaded_))
        return reminder_letters::templateValues(hub_.dataModule(), loaded_, shown_.tiers, QDate::currentDate());
    return printing::valuesFor(hub_, shown_, templateText);
}

void TemplateEditor::refreshPreview() {
    // A direct call takes the place of the refresh still waiting on the timer.
    typing_.stop();
    const QString edited = text_->toPlainText();
    // The values follow the lists the text names: read again when it starts naming another.
    const auto wanted = print_values::Listed::by(edited);
    if (!(wanted == print_values::Listed::by(savedText_)))
        guarded(this, [&] { values_ = valuesOf(edited); });
    try {
        // A fault thrown by fromText() leaves before setReport() is entered, and the error label
        // is cleared only once both have succeeded.
        preview_->setReport(report::Report::fromText(edited, values_, pathOf(loaded_)));
        error_->clear();
    } catch (const report::ReportError& e) {
        error_->setText(e.text()); // the last good pages stay shown
    }
}

// Returns true only when the new text is on disk. On failure `savedText_` is left alone, so the
// typing still counts as unsaved.
bool TemplateEditor::save() {
    if (loaded_.isEmpty())
        return false;
    const QString path = pathOf(loaded_);
    const QString backup = path + QStringLiteral(".bak");
    const QByteArray bytes = text_->toPlainText().toUtf8();
    // QFile::copy() refuses to overwrite, so the older backup goes first. A template without a
    // file yet has nothing to keep; if an existing one cannot be copied, the save stops before the
    // file is opened.
    QFile::remove(backup);
    const bool kept = !QFile::exists(path) || QFile::copy(path, backup);
    // QSaveFile writes to a temporary file that replaces the template at commit(), so a write that
    // fails halfway leaves the previous version in place.
    QSaveFile file(path);
    if (!kept || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Dialogs::current().error(this, kNotSaved.arg(path));
        return false;
    }
    savedText_ = text_->toPlainText();
    return true;
}

// Drops the typing without asking and reads the file and its values again. After a save this gives
// the saved text, not the previous version kept in the ".bak" file.
void TemplateEditor::revert() {
    if (loaded_.isEmpty())
        return;
    const QString name = loaded_;
    loaded_.clear();
    load(name);
}

void TemplateEditor::done(int result) {
    // Returning without calling the base class keeps the dialog open with its text.
    if (isModified() && !Dialogs::current().question(this, kAskLeave))
        return;
    QDialog::done(result);
}

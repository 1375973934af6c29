/*
 * Offers to create an installation in a folder that has none, after asking twice for each of its
 * two passwords. offer() decides with isEmptyFolder() whether the dialog appears, and its result
 * tells start-up whether to go on. The dialog checks the entries with refusal(), has the
 * installation created and closes as accepted once that has succeeded; a refusal or a database
 * error keeps it open. The fault is remembered in French and shown by showIn(), so that a switch
 * of language can translate it again.
 */
#include "app/new_installation.h"

#include "data/installation_settings.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "platform/character_limit.h"
#include "platform/firebird/fb_error.h"
#include "platform/upper_case_validator.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// French like the other texts of this window, because it goes into faultFrench_ and is translated
// when shown.
const QString kCreationFailed = QStringLiteral("La création de l'installation a échoué :");

QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMinimumWidth(160);
    return box;
}
} // namespace

TNouvelle_installation::TNouvelle_installation(const QString& workingFolder, QWidget* parent)
    : QDialog(parent), folder_(withTrailingSeparator(workingFolder)),
      translator_(this, "TNouvelle_installation") {
    setObjectName(QStringLiteral("TNouvelle_installation"));
    // The widgets and their texts come first, since showIn() writes to languageButton_ and
    // faultLabel_.
    buildUi();
    // The shop's machine says which language it speaks; the button switches to the other one.
    showIn(QLocale::system().language() == QLocale::Arabic ? localizers_.AR : localizers_.Fr);
}

const Localizer& TNouvelle_installation::currentLocalizer() const {
    return translator_.current() ? *translator_.current() : localizers_.Fr;
}

void TNouvelle_installation::buildUi() {
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    auto* intro = new QLabel(this);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    folderLabel_ = new QLabel(QDir::toNativeSeparators(folder_), this);
    folderLabel_->setObjectName(QStringLiteral("folderLabel"));
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A path reads from the left in either language.
    folderLabel_->setLayoutDirection(Qt::LeftToRight);
    // Plain text, so that a folder name with < or & in it is shown as it is and not read as
    // markup.
    folderLabel_->setTextFormat(Qt::PlainText);

    adminBox_ = passwordBox(this, "adminBox");
    adminAgainBox_ = passwordBox(this, "adminAgainBox");
    for (QLineEdit* box : {adminBox_, adminAgainBox_}) {
        forceUpperCase(box); // ADMIN's password is kept in upper case, as the login window types it
        limitCharacters(box, 5);
    }
    deletionBox_ = passwordBox(this, "deletionBox");
    deletionAgainBox_ = passwordBox(this, "deletionAgainBox");
    // The validator accepts 0 to 4 digits, as the text goes through shorter states while it is
    // typed; refusal() checks on creation that there are exactly four.
    for (QLineEdit* box : {deletionBox_, deletionAgainBox_})
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), box));

    auto* form = new QGridLayout;
    // The order here is the order on the form. The French text of a label is also what the
    // translator starts from.
    const std::pair<QLineEdit*, QString> rows[] = {
        {adminBox_, QStringLiteral("Mot de passe de ADMIN (1 à 5 caractères)")},
        {adminAgainBox_, QStringLiteral("Confirmer le mot de passe de ADMIN")},
        {deletionBox_, QStringLiteral("Mot de passe de suppression (4 chiffres)")},
        {deletionAgainBox_, QStringLiteral("Confirmer le mot de passe de suppression")}};
    int row = 0;
    for (const auto& [box, text] : rows) {
        auto* label = new QLabel(this);
        label->setBuddy(box);
        translator_.add(label, "text", text);
        form->addWidget(label, row, 0);
        form->addWidget(box, row, 1);
        ++row;
    }
    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);

    faultLabel_ = new QLabel(this);
    faultLabel_->setObjectName(QStringLiteral("faultLabel"));
    faultLabel_->setWordWrap(true);
    faultLabel_->setStyleSheet(QStringLiteral("color: #b00020;"));
    faultLabel_->hide();

    languageButton_ = new QPushButton(this);
    languageButton_->setObjectName(QStringLiteral("languageButton"));
    // In a dialog, Enter presses the default button, and a focused autoDefault button takes over
    // that role. With it off here and on quitButton, Enter stays with createButton.
    languageButton_->setAutoDefault(false);
    auto* quitButton = new QPushButton(this);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    quitButton->setAutoDefault(false);
    auto* createButton = new QPushButton(this);
    createButton->setObjectName(QStringLiteral("createButton"));
    createButton->setDefault(true);
    connect(createButton, &QPushButton::clicked, this, &TNouvelle_installation::CreerClick);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(languageButton_, &QPushButton::clicked, this, &TNouvelle_installation::LanguageClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(languageButton_);
    buttons->addStretch();
    buttons->addWidget(quitButton);
    buttons->addWidget(createButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(title);
    layout->addWidget(intro);
    layout->addWidget(folderLabel_);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(faultLabel_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    // folderLabel_, faultLabel_ and languageButton_ are not registered: a path is not translated,
    // and showIn() sets the other two itself.
    translator_.add(this, "windowTitle", QStringLiteral("Nouvelle installation"));
    translator_.add(title, "text", QStringLiteral("Nouvelle installation"));
    translator_.add(
        intro, "text",
        QStringLiteral("Ce poste n'a pas encore de base de données. Choisissez les deux mots "
                       "de passe de la nouvelle installation ; elle sera créée dans le dossier :"));
    translator_.add(note, "text",
                    QStringLiteral("Notez-les : ils ne peuvent pas être lus ensuite. ADMIN est le premier "
                                   "utilisateur ; le mot de passe de suppression est demandé avant chaque "
                                   "suppression."));
    translator_.add(quitButton, "text", QStringLiteral("Quitter"));
    translator_.add(createButton, "text", QStringLiteral("Créer"));
}

void TNouvelle_installation::showIn(const Localizer& localizer) {
    // Called to change the language, and also after a fault with the language unchanged, since the
    // fault label is brought up to date here.
    translator_.apply(localizer);
    localizer.apply(this);
    // The button names the other language in its own words.
    languageButton_->setText(localizer.language() == Language::Arabic ? QStringLiteral("Français")
                                                                      : QStringLiteral("العربية"));
    if (faultFrench_.isEmpty()) {
        faultLabel_->hide();
    } else {
        // The sentence is translated afresh at each call; the detail is the database error's own
        // text and stays as it came, on the line below.
        faultLabel_->setText(translator_.text(faultFrench_) +
                             (faultDetail_.isEmpty() ? QString() : QLatin1Char('\n') + faultDetail_));
        faultLabel_->show();
    }
    // The fault and the other language's texts can need more or less room than before.
    adjustSize();
}

void TNouvelle_installation::setLanguage(Language language) {
    showIn(localizers_.of(language));
}

QString TNouvelle_installation::shownFault() const {
    // isHidden() and not isVisible(): the label counts as shown even while the window itself is
    // not on the screen.
    return faultLabel_->isHidden() ? QString() : faultLabel_->text();
}

void TNouvelle_installation::LanguageClick() {
    showIn(currentLocalizer().language() == Language::Arabic ? localizers_.Fr : localizers_.AR);
}

void TNouvelle_installation::CreerClick() {
    // The fault of an earlier try goes first, so that showIn() cannot show it, or its detail, with
    // the new one.
    faultFrench_.clear();
    faultDetail_.clear();
    if (const auto refused = new_installation::refusal(adminBox_->text(), adminAgainBox_->text(),
                                                       deletionBox_->text(), deletionAgainBox_->text())) {
        faultFrench_ = *refused;
    } else {
        try {
            // accept() is reached when the creation has returned without throwing, so offer() sees
            // Accepted for a finished installation. After an fb::Error the dialog stays open with
            // the entries in place, and the user can try again or quit.
            createWorkingFolder(folder_, adminBox_->text(), deletionBox_->text());
            accept();
            return;
        } catch (const fb::Error& e) {
            faultFrench_ = kCreationFailed;
            faultDetail_ = e.text();
            QTextStream(stderr) << "The new installation in " << folder_ << " failed: " << faultDetail_
                                << '\n';
        }
    }
    // Reached after a refusal or a failed creation, not after success.
    showIn(currentLocalizer());
}

namespace new_installation {

bool isEmptyFolder(const QString& workingFolder) {
    // Empty means without an installation; other files do not count. One sign is enough to say no:
    // client library mode, the local database file, the settings file or Ch.txt. So a folder that
    // has lost its database but kept its settings file is not offered a new installation.
    const QString folder = withTrailingSeparator(workingFolder);
    const ConnectionMode mode = connectionModeOf(folder);
    return !mode.clientLibraryMode && !QFileInfo::exists(mode.localDatabase) &&
           !QFileInfo::exists(InstallationSettings::fileFor(folder)) &&
           !QFileInfo::exists(folder + QStringLiteral("Ch.txt"));
}

// Goes through the entries in the order of the form and returns the first fault, in French, or
// nothing when all four hold. The rules are checked in full here, so they do not depend on the
// limits set on the input boxes.
std::optional<QString> refusal(const QString& admin, const QString& adminAgain, const QString& deletion,
                               const QString& deletionAgain) {
    // ABCDE passes with its five characters, ABCDEF is refused.
    if (admin.isEmpty() || characterCount(admin) > 5)
        return QStringLiteral("Le mot de passe de ADMIN a de 1 à 5 caractères.");
    if (admin != adminAgain)
        return QStringLiteral("Les deux mots de passe de ADMIN ne sont pas les mêmes.");
    // 0042 passes and 42 does not. The class takes 0 to 9 alone, so Arabic-Indic digits are
    // refused.
    if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(deletion).hasMatch())
        return QStringLiteral("Le mot de passe de suppression a 4 chiffres.");
    if (deletion != deletionAgain)
        return QStringLiteral("Les deux mots de passe de suppression ne sont pas les mêmes.");
    return std::nullopt;
}

bool offer(const QString& workingFolder) {
    // With an installation in place, start-up goes on without a window. Otherwise false means that
    // the user left without creating one, and main() then ends the program with 0.
    if (!isEmptyFolder(workingFolder))
        return true;
    TNouvelle_installation window(workingFolder);
    return window.exec() == QDialog::Accepted;
}

} // namespace new_installation

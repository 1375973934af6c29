#pragma once

#include "platform/localizer.h"
#include "platform/window_translator.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The first start of the installed program in the user's own folder: no database there yet. The
// window asks the two passwords of a new installation (ADMIN's and the deletion password, each typed
// twice) and makes it as ledger_createdb --working-folder does; "Quitter" ends the program.
class TNouvelle_installation : public QDialog {
    Q_OBJECT
public:
    explicit TNouvelle_installation(const QString& workingFolder, QWidget* parent = nullptr);

    const WindowTranslator& translator() const { return translator_; }
    const Localizer& currentLocalizer() const;
    // The window opens in the machine's language (Arabic or French); the button switches.
    void setLanguage(Language language);
    // What the window says under the boxes (a refusal or a failed creation); empty when nothing.
    QString shownFault() const;

public slots:
    void CreerClick();
    void LanguageClick();

private:
    void buildUi();
    void showIn(const Localizer& localizer);

    QString folder_;
    LocalizerPair localizers_;
    WindowTranslator translator_;
    QString faultFrench_;
    QString faultDetail_;
    QLineEdit* adminBox_ = nullptr;
    QLineEdit* adminAgainBox_ = nullptr;
    QLineEdit* deletionBox_ = nullptr;
    QLineEdit* deletionAgainBox_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QLabel* faultLabel_ = nullptr;
    QPushButton* languageButton_ = nullptr;
};

namespace new_installation {

// A working folder with nothing of a ledger: no database, no settings, no Ch.txt, no client library.
bool isEmptyFolder(const QString& workingFolder);

// Why the passwords typed cannot make an installation (a French text of the window), or nothing.
std::optional<QString> refusal(const QString& admin, const QString& adminAgain, const QString& deletion,
                               const QString& deletionAgain);

// On a folder with nothing of a ledger, shows the window; true when the folder has (now) an
// installation to start on, false when the user chose to quit.
bool offer(const QString& workingFolder);

} // namespace new_installation

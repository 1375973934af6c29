#pragma once

#include "platform/window_translator.h"

#include <QDialog>

class LedgerHub;
class QLineEdit;
class QPushButton;

// The user entry window: a name and a password (masked), both in upper case; "Valider" adds the user,
// "Retour  [F10]" and F10 close without saving.
class TF_sasis_utilisateur : public QDialog {
    Q_OBJECT
public:
    explicit TF_sasis_utilisateur(LedgerHub& hub, QWidget* parent = nullptr);
    ~TF_sasis_utilisateur() override;

    QLineEdit* nameBox() const { return name_; }
    QLineEdit* passwordBox() const { return password_; }
    const WindowTranslator& translator() const { return translator_; }

public slots:
    // Adds the user and closes; a refused name or password is said, and the window stays with its text.
    void ValiderClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildUi();

    LedgerHub& hub_;
    WindowTranslator translator_;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* validate_ = nullptr;
    bool activatedOnce_ = false;
};

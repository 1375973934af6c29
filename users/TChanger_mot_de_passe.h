#pragma once

#include "platform/window_translator.h"
#include "users/user_operations.h"

#include <QDialog>
#include <optional>

class LedgerHub;
class QLabel;
class QLineEdit;

// The new password of one user: that user's current password (or ADMIN's), the new one twice.
// "Valider" checks them and closes with the change ready; nothing is written here: the user list's
// "Enregistrer la Modification" writes it.
class TChanger_mot_de_passe : public QDialog {
    Q_OBJECT
public:
    TChanger_mot_de_passe(LedgerHub& hub, int userKey, const QString& userName, QWidget* parent = nullptr);
    ~TChanger_mot_de_passe() override;

    // The checked change once "Valider" has accepted the boxes.
    const std::optional<users::PasswordChange>& change() const { return change_; }
    const WindowTranslator& translator() const { return translator_; }
    QLineEdit* currentBox() const { return current_; }
    QLineEdit* newBox() const { return new_; }
    QLineEdit* confirmationBox() const { return confirmation_; }

public slots:
    void ValiderClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi(const QString& userName);

    LedgerHub& hub_;
    const int userKey_;
    WindowTranslator translator_;
    QLineEdit* current_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
    std::optional<users::PasswordChange> change_;
};

#pragma once

#include "platform/window_translator.h"
#include "users/user_operations.h"

#include <QDialog>
#include <memory>
#include <optional>

class DataGrid;
class Dataset;
class DatasetModel;
class LedgerHub;
class QPushButton;

// The user list: every user with its password masked; adding a user, deleting one (never ADMIN nor
// the user logged in), changing a password and writing it.
class TGUtils : public QDialog {
    Q_OBJECT
public:
    explicit TGUtils(LedgerHub& hub, QWidget* parent = nullptr);
    ~TGUtils() override;

    Dataset& userList() const { return *users_; }
    DataGrid* grid() const { return grid_; }
    const WindowTranslator& translator() const { return translator_; }
    // A password change checked and not yet written by "Enregistrer la Modification".
    const std::optional<users::PasswordChange>& pendingChange() const { return pending_; }

public slots:
    void AjouterClick();
    void SupprimerClick();
    void ChangerClick();
    void EnregistrerClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildUi();
    void rereadUsers(const QVariant& currentKey = {});
    std::optional<int> selectedKey() const;
    QString selectedName() const;

    LedgerHub& hub_;
    std::unique_ptr<Dataset> users_;
    WindowTranslator translator_;
    DatasetModel* model_ = nullptr;
    DataGrid* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* change_ = nullptr;
    std::optional<users::PasswordChange> pending_;
};

#pragma once

#include "platform/window_translator.h"

#include <QDialog>

class KeyMoves;
class LedgerHub;
class QPushButton;
class TiersForm;

// "Modifier Client": corrects the tiers selected on the main window; it opens ready to save.
class TFclient_modifier : public QDialog {
    Q_OBJECT
public:
    explicit TFclient_modifier(LedgerHub& hub, QWidget* parent = nullptr);
    ~TFclient_modifier() override;

    // Opens a fresh window over the main window; with no tiers selected it says so and opens nothing.
    static void open(LedgerHub& hub);
    // With the main window's tiers list empty, says "choisissez un client" and shows nothing.
    int exec() override;

    int test = 0; // the entry mode of the tiers windows; this one has a single mode
    TiersForm& form() { return *form_; }
    const WindowTranslator& translator() const { return translator_; }

public slots:
    void ValiderClick();
    void AnnulerClick();
    void QuitterClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void loadSelectedTiers();

    LedgerHub& hub_;
    WindowTranslator translator_;
    TiersForm* form_ = nullptr;
    KeyMoves* keys_ = nullptr;
    QPushButton* valider_ = nullptr;
    QPushButton* annuler_ = nullptr;
    QPushButton* quitter_ = nullptr;
    int family_ = 0;
    bool loaded_ = false;
};

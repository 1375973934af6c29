#pragma once

#include "platform/window_translator.h"

#include <QDialog>
#include <memory>

class DataGrid;
class Dataset;
class DatasetComboBox;
class DatasetModel;
class KeyMoves;
class LedgerHub;
class QPushButton;
class TiersForm;

// "Nouveau Client": creates clients and suppliers and corrects the tiers focused in its list.
class TFclient : public QDialog {
    Q_OBJECT
public:
    explicit TFclient(LedgerHub& hub, QWidget* parent = nullptr);
    ~TFclient() override;

    // Opens a fresh window over the main window and returns when it is closed.
    static void open(LedgerHub& hub);

    // Entry mode: 0 while a new tiers is entered, 1 while a tiers is modified.
    int test = 0;
    bool isEntering() const;

    Dataset& TIERS_SEL() { return *tiersList_; }
    Dataset& FAMILLE_TIERS() { return *familyList_; }
    TiersForm& form() { return *form_; }
    DataGrid& grid() { return *grid_; }
    const WindowTranslator& translator() const { return translator_; }

public slots:
    void NouveauClick();
    void ModifierClick();
    void AnnulerClick();
    void ValiderClick();
    void QuitterClick();
    // "+" beside the family box: the tiers families window.
    void FamiliesClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void buildTranslator();
    void setEntering(bool entering);
    void loadFocusedTiers();
    void loadRow(int row);
    int chosenFamily() const;

    LedgerHub& hub_;
    std::unique_ptr<Dataset> tiersList_;
    std::unique_ptr<Dataset> familyList_;
    WindowTranslator translator_;
    TiersForm* form_ = nullptr;
    DatasetComboBox* family_ = nullptr;
    QPushButton* familiesButton_ = nullptr;
    DatasetModel* model_ = nullptr;
    DataGrid* grid_ = nullptr;
    KeyMoves* keys_ = nullptr;
    QPushButton* nouveau_ = nullptr;
    QPushButton* modifier_ = nullptr;
    QPushButton* valider_ = nullptr;
    QPushButton* annuler_ = nullptr;
    QPushButton* quitter_ = nullptr;
    bool opened_ = false;
};

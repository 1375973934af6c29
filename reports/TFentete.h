#pragma once

#include "platform/window_translator.h"

#include <QDialog>
#include <array>

class DataGrid;
class DatasetModel;
class KeyMoves;
class LedgerHub;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Entete de l'entreprise": the header rows the vouchers and statements print. The list of the rows
// (ENTETE_ENTREPRISE_SEL) and fifteen boxes; "Nouveau" enters a new row, "Modifier" changes the row
// whose key is in "N°", "Valider" saves and leaves the list on its last row. Nothing is deleted here.
// "Langue des impressions" chooses the language of the shop's prints, saved as soon as it is chosen.
class TFentete : public QDialog {
    Q_OBJECT
public:
    TFentete(LedgerHub& hub, QWidget* parent = nullptr);
    ~TFentete() override;

    // Entry mode: 0 while a new row is entered, 1 while one is modified.
    int test = 0;
    bool isEntering() const;
    QStringList untranslatedTexts() const;

public slots:
    void NouveauClick();
    void ModifierClick();
    void AnnulerClick();
    void ValiderClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void setEntering(bool entering);
    void loadFocusedRow();

    LedgerHub& hub_;
    WindowTranslator translator_;
    std::array<QLineEdit*, 15> boxes_{}; // A1 ... A15
    DatasetModel* model_ = nullptr;
    DataGrid* grid_ = nullptr;
    KeyMoves* keys_ = nullptr;
    QPushButton* nouveau_ = nullptr;
    QPushButton* modifier_ = nullptr;
    QPushButton* quitter_ = nullptr;
    QPushButton* valider_ = nullptr;
    QPushButton* annuler_ = nullptr;
    QComboBox* printLanguage_ = nullptr; // the shop's print language (print_language.h)
};

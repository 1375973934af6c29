#pragma once

#include "platform/window_translator.h"

#include <QDialog>
#include <memory>
#include <optional>

class DataGrid;
class DataModule1;
class Dataset;
class DatasetModel;
class KeyMoves;
class Localizer;
class QLineEdit;
class QPushButton;
class QWidget;

// The tiers families: the list, an entry panel (code and name, upper case) and the bar with "Nouveau",
// "Modifier", "Supprimer". Always shown in French, whatever the interface language.
class TFtier_globale : public QDialog {
    Q_OBJECT
public:
    TFtier_globale(DataModule1& dm, const Localizer& french, QWidget* parent = nullptr);
    ~TFtier_globale() override;

    // Entry mode: 0 while a new family is entered, 2 while the focused family is modified.
    int Tag = 0;
    bool isEntering() const;
    Dataset& sel_tier() { return *sel_tier_; }
    const WindowTranslator& translator() const { return translator_; }

public slots:
    void NouveauClick();
    void ModifierClick();
    void ValiderClick();
    void AnnulerClick();
    void SupprimerClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void buildUi();
    void setEntering(bool entering);
    void loadFocusedFamily();
    std::optional<int> focusedKey() const;

    ApplicationDirectionKeeper direction_; // this window is always French; the one below it may not be
    DataModule1& dm_;
    const Localizer& french_;
    std::unique_ptr<Dataset> sel_tier_;
    WindowTranslator translator_;
    DatasetModel* model_ = nullptr;
    DataGrid* grid_ = nullptr;
    QWidget* entryPanel_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    KeyMoves* keys_ = nullptr;
    std::optional<int> modifiedKey_;
};

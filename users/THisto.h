#pragma once

#include "platform/window_translator.h"

#include <QDialog>
#include <memory>

class DataGrid;
class Dataset;
class DatasetModel;
class DateBox;
class LedgerHub;
class Localizer;
class QPushButton;

// The history of the users' actions: the action log from "Du" to "Au", latest day first, with a
// filter row over what was read and the number of rows shown. Changes nothing in the database.
class THisto : public QDialog {
    Q_OBJECT
public:
    explicit THisto(LedgerHub& hub, QWidget* parent = nullptr);
    ~THisto() override;

    Dataset& historyList() const { return *list_; }
    DataGrid* grid() const { return grid_; }
    DateBox* fromBox() const { return from_; }
    DateBox* toBox() const { return to_; }
    const WindowTranslator& translator() const { return translator_; }

public slots:
    void FiltrageClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();

    LedgerHub& hub_;
    std::unique_ptr<Dataset> list_;
    WindowTranslator translator_;
    const Localizer* localizer_ = nullptr; // the dates of the list in the window's language
    DateBox* from_ = nullptr;
    DateBox* to_ = nullptr;
    DatasetModel* model_ = nullptr;
    DataGrid* grid_ = nullptr;
};

#pragma once

#include "platform/language.h"

#include "platform/window_translator.h"
#include "reports/statistics_lists.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

class DataGrid;
class DateBox;
class DebtAgingView;
class RemindersView;
class DatasetModel;
class LedgerHub;
class QPushButton;
class QTabWidget;

namespace report {
class Report;
}

// The balances and statistics window ("Statistiques"): for a period, every tiers, the clients and
// suppliers with a balance, the tiers past their due date, and the credits and payments of the
// period, one tab each (statistics_tabs); four of them print through their templates; then the age of
// the debts and the clients to remind. It only reads, but for the reminders it notes and the levels.
class Tform_solde : public QDialog {
    Q_OBJECT
public:
    explicit Tform_solde(LedgerHub& hub, QWidget* parent = nullptr);
    ~Tform_solde() override;

    DateBox* startBox() const { return start_; } // "Du", cxDateEdit1
    DateBox* endBox() const { return end_; }     // "Au", cxDateEdit2
    QTabWidget* tabs() const { return tabs_; }
    // The last tab: the age of every client's debt at the "Au" date, read when the tab is shown.
    DebtAgingView* agingView() const { return aging_; }
    int agingTab() const { return agingTab_; }
    // The tab after it: the clients to remind at the "Au" date, read when the tab is shown.
    RemindersView* remindersView() const { return reminders_; }
    int remindersTab() const { return remindersTab_; }
    // The tab of the credit and payment lists, read when it is first shown after a "Filtrage".
    int entriesTab() const { return entriesTab_; }
    DataGrid* grid(const QString& list) const;
    QPushButton* printButton(const QString& list) const;
    statistics_lists::Lists& lists() { return lists_; }
    WindowTranslator& translator() { return translator_; }
    // The folder the print templates are read from: etat/ of the working folder by default.
    void setTemplateFolder(const QString& folder);

    // The print of a tab, as the preview would show it (tests, benchmarks). Throws report::ReportError.
    std::shared_ptr<report::Report> makeReport(int tab) const;

public slots:
    void FiltrageClick();
    void ImprimerClick(int tab);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The language of the printed lists: the shop's print language, else the interface's.
    Language printLanguage() const;
    struct Shown {
        DataGrid* grid;
        DatasetModel* model;
        QString list;
        int keptColumn; // column whose footer comes from the kept sums while the list is read; -1: none
        QPushButton* print;
    };
    void buildUi();
    QWidget* buildTab(int index);
    void showKeptFooters();
    void showEmptyTexts();
    QWidget* buildAgingTab();
    void showAging();
    QWidget* buildRemindersTab();
    void showReminders();
    void showTab(int index);

    LedgerHub& hub_;
    WindowTranslator translator_;
    statistics_lists::Lists lists_;
    QString templateFolder_;
    DateBox* start_ = nullptr;
    DateBox* end_ = nullptr;
    DateBox* hidden_ = nullptr; // cxDateEdit3: takes today's date, plays no part
    QPushButton* filter_ = nullptr;
    QPushButton* back_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::vector<Shown> shown_;
    DebtAgingView* aging_ = nullptr;
    int agingTab_ = -1;
    RemindersView* reminders_ = nullptr;
    int remindersTab_ = -1;
    bool remindersStale_ = false; // filtered again since the reminders were last read
    int entriesTab_ = -1;
    std::optional<QDate> agingDate_; // the "Au" date the tab shows; none before the first "Filtrage"
    bool agingStale_ = false;        // filtered again since the tab was last read
    bool filtered_ = false;          // "Filtrage" has read the lists at least once
};

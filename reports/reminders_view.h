#pragma once

#include "platform/language.h"
#include "reports/reminders.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DataGrid;
class DataModule1;
class Dataset;
class DatasetModel;
class Localizer;
class QLineEdit;
class QPushButton;
class QSpinBox;
class WindowTranslator;

namespace report {
class Report;
}

// The clients to remind, as the statistics window shows them in its "Relances" tab: the shop's three
// levels (days) above the list of late clients (filter row, count and sums, sort, export), and what is
// done for the clients chosen in it: their letters, the message of one to copy, or a reminder noted by
// hand. Every reminder made is kept (reminders::markReminded).
class RemindersView : public QWidget {
    Q_OBJECT
public:
    RemindersView(DataModule1& dm, QWidget* parent = nullptr);
    ~RemindersView() override;

    // Reads the late clients at `asOf` with the shop's levels. Throws fb::Error, leaving what was shown.
    void showAt(const QDate& asOf);
    void addTexts(WindowTranslator& translator);
    void setLocalizer(const Localizer& localizer);
    // Where the templates are read from, and the language the letters and the message are written in.
    void setTemplates(const QString& folder, std::function<Language()> printLanguage);
    // Called for each client once its reminder is noted, with the day it was made.
    void setOnReminded(std::function<void(int tiers, const QDate& date)> onReminded);

    Dataset& list() { return *list_; }
    DataGrid* grid() const { return grid_; }
    QSpinBox* levelBox(int level) const { return levels_[size_t(level - 1)]; }
    QLineEdit* noteBox() const { return note_; }
    std::optional<QDate> shownDate() const { return asOf_; }

    // The keys and levels of the clients chosen in the grid, in the grid's order (the current one when
    // none is selected).
    std::vector<std::pair<int, int>> chosen() const;
    // The letters of the chosen clients, as the preview shows them. Throws fb::Error, report::ReportError.
    std::shared_ptr<report::Report> makeLetters() const;

public slots:
    void LettreClick();
    void CopierMessageClick();
    void MarquerClick();
    void EnregistrerNiveauxClick();

private:
    void markChosen(reminders::Way way, const QString& note);
    void noteReminded(int tiers, int level, reminders::Way way, const QString& note = {});
    void showReminded(const std::vector<std::pair<int, int>>& clients);
    QString text(const QString& french) const; // through the window's catalogue
    void showLevels();

    DataModule1& dm_;
    std::unique_ptr<Dataset> list_;
    DatasetModel* model_ = nullptr;
    DataGrid* grid_ = nullptr;
    std::array<QSpinBox*, 3> levels_{};
    QLineEdit* note_ = nullptr;
    QPushButton* letter_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* mark_ = nullptr;
    QPushButton* saveLevels_ = nullptr;
    const Localizer* localizer_ = nullptr;
    WindowTranslator* translator_ = nullptr;
    QString templateFolder_;
    std::function<Language()> printLanguage_;
    std::function<void(int, const QDate&)> onReminded_;
    std::optional<QDate> asOf_;
};

#pragma once

#include "ledger/TMenu_principale.h"
#include "platform/dataset.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QProgressBar;

// Columns of the credit and payment lists.
enum EntryColumn { kNumber, kDate, kAmount, kRemark, kObservation, kMode, kPiece };

// The controls of the main window, built by main_window_layout.cpp, used by its behaviour.
struct TMenu_principale::Ui {
    std::unique_ptr<Dataset> credits;
    std::unique_ptr<Dataset> payments;
    DatasetModel* tiersModel = nullptr;
    DatasetModel* creditModel = nullptr;
    DatasetModel* paymentModel = nullptr;

    QPushButton* quit = nullptr;
    QLabel* userCaption = nullptr;
    QLabel* user = nullptr; // Label6
    QPushButton* designer = nullptr;

    QPushButton* statement = nullptr;
    QPushButton* operations = nullptr;
    QMenu* operationsMenu = nullptr;
    QMenu* libraryMenu = nullptr;
    QLabel* balanceCaption = nullptr;
    QLabel* balance = nullptr;
    QLabel* balanceAlert = nullptr; // past the credit limit or the due date
    QLabel* reminded = nullptr;     // the last reminder's date of a client reminded

    QPushButton* newTiers = nullptr;
    QLabel* dueDateCaption = nullptr;
    QLineEdit* dueDate = nullptr;
    QLabel* phoneCaption = nullptr;
    QLineEdit* phone = nullptr;
    QLabel* typeCaption = nullptr;
    QLineEdit* type = nullptr;
    QLabel* selectionNotice = nullptr; // the selected tiers was deleted on another workstation

    QLabel* familyCaption = nullptr;
    QComboBox* family = nullptr; // cxLookupComboBox5
    QLabel* searchCaption = nullptr;
    QLineEdit* search = nullptr; // cxTextEdit1
    DataGrid* tiersGrid = nullptr;
    QLabel* familyLine = nullptr;
    QMenu* tiersMenu = nullptr;

    QPushButton* newCredit = nullptr;
    QPushButton* printCredit = nullptr;
    QMenu* printCreditMenu = nullptr;
    QCheckBox* creditDetail = nullptr; // cxCheckBox1
    DataGrid* creditGrid = nullptr;
    QMenu* creditMenu = nullptr;

    QPushButton* newPayment = nullptr;
    QPushButton* printPayment = nullptr;
    QMenu* printPaymentMenu = nullptr;
    QCheckBox* paymentDetail = nullptr; // cxCheckBox2
    DataGrid* paymentGrid = nullptr;
    QMenu* paymentMenu = nullptr;

    QPushButton* archive = nullptr;
    QProgressBar* archiveProgress = nullptr; // beside "Archivage" while an archive runs
    QPushButton* cash = nullptr;             // cxButton9
    QLabel* suppliersCaption = nullptr;
    QLineEdit* suppliersTotal = nullptr;
    QLabel* clientsCaption = nullptr;
    QLineEdit* clientsTotal = nullptr;
    QLabel* differenceCaption = nullptr;
    QLineEdit* differenceTotal = nullptr;

    // Texts built at run time from a French caption (menus, headings), re-set by the translator.
    std::vector<std::pair<QAction*, QString>> actions;
};

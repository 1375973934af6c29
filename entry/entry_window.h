#pragma once

#include "entry/credit_limit.h"
#include "entry/entry_kind.h"
#include "entry/entry_operations.h"
#include "platform/window_translator.h"

#include <QDialog>
#include <memory>
#include <optional>

class AmountBox;
class DateBox;
class DatasetComboBox;
class LedgerHub;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The window that records a new credit or payment, or corrects a recorded one, for the tiers
// selected on the main window when it opens (and the entry selected then): it keeps that one, whatever
// the main window selects meanwhile. The four windows of the shop share this one; the kind says credit
// or payment, the mode says new or modification.
class EntryWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Modify };

    EntryWindow(LedgerHub& hub, const EntryKind& kind, Mode mode, const char* className,
                QWidget* parent = nullptr);
    ~EntryWindow() override;

    const EntryKind& kind() const { return kind_; }
    Mode mode() const { return mode_; }
    WindowTranslator& translator() { return *translator_; }

    // The boxes, for the keyboard and the tests.
    QLineEdit* clientBox() const { return client_; }
    QLineEdit* entryNumberBox() const { return entryNumber_; } // modification only (hidden otherwise)
    DateBox* dateBox() const { return date_; }
    QComboBox* paymentModeBox() const { return paymentMode_; }
    AmountBox* amountBox() const { return amount_; }
    QLineEdit* pieceNumberBox() const { return pieceNumber_; }
    QLineEdit* remarkBox() const { return remark_; }
    DatasetComboBox* observationBox() const { return observation_; }
    QToolButton* libraryButton() const { return libraryButton_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* heading() const { return heading_; }
    // Under the amount of a credit: the balance after it when that passes the tiers's credit limit.
    QLabel* limitLine() const { return limitLine_; }
    // The focusable controls in the order Tab walks through them.
    QList<QWidget*> tabChain() const;

    // What the boxes hold now.
    EntryValues values() const;

public slots:
    // "Valider" / "Valider la modification": records and closes, or says why not and stays open.
    void save();
    // The library button (and F2): the library of this kind, as a modal dialog.
    void openLibrary();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void buildTranslator();
    void openLists();
    void fillFromSelectedEntry();
    QWidget* slotWidget(EntrySlot slot) const;
    bool checkDate();
    void readCreditLimit();
    std::optional<credit_limit::Check> limitCheck() const;
    void showLimitLine();
    void saveValues(const SelectedTiers& tiers);
    bool checkAmount();

    LedgerHub& hub_;
    const EntryKind& kind_;
    Mode mode_;
    // The tiers the window shows ("Client n°"), taken from the main window when it opens.
    std::optional<SelectedTiers> tiers_;
    // The entry as this window read it (modification): a correction made elsewhere since is kept.
    std::optional<RecordedEntry> asRead_;
    QString caption_;
    std::unique_ptr<WindowTranslator> translator_;

    QLabel* heading_ = nullptr;
    QLineEdit* entryNumber_ = nullptr;
    QLineEdit* client_ = nullptr;
    DateBox* date_ = nullptr;
    QComboBox* paymentMode_ = nullptr;
    AmountBox* amount_ = nullptr;
    QLineEdit* pieceNumber_ = nullptr;
    QLineEdit* remark_ = nullptr;
    DatasetComboBox* observation_ = nullptr;
    QToolButton* libraryButton_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* limitLine_ = nullptr;
    // Credits only: the tiers's balance and limit, and the amount of the credit being corrected.
    std::optional<credit_limit::Standing> standing_;
    double replacedAmount_ = 0.0;
};

#pragma once

#include "data/ledger_hub.h"
#include "ledger/account_view.h"
#include "ledger/tiers_search.h"
#include "platform/language.h"
#include "platform/localizer.h"

#include <QMainWindow>
#include <QDate>
#include <QHash>
#include <QMap>
#include <functional>
#include <memory>

class Archiving;
class DataModule1;
class DataGrid;
class EntriesReader;
class Dataset;
class DatasetModel;
class FirstKeyDelivery;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TiersCache;
class WindowTranslator;

// Opens one window of another folder (new tiers, new credit, ...) over the main window. Registered by
// name (the window's class name) so the main window compiles and runs before those windows exist.
using WindowOpener = std::function<void(LedgerHub&)>;

namespace main_window_text {
// Shown where the tiers's particulars stand once another workstation deleted the selected tiers; %1 is
// its name.
inline const QString kTiersDeletedElsewhere =
    QStringLiteral("Le client « %1 » a été supprimé sur un autre poste.");
} // namespace main_window_text

// The ledger screen: tiers list with its search and family filter, the selected tiers's credits,
// payments and balance, the totals, the keys and menus that open every other window, the deletions.
class TMenu_principale : public QMainWindow, public LedgerHub {
    Q_OBJECT
public:
    explicit TMenu_principale(DataModule1& dm, QWidget* parent = nullptr);
    ~TMenu_principale() override;

    void setCurrentUser(const QString& user);     // Label6 shows it; currentUser() returns it
    void setInterfaceLanguage(Language language); // attaches its translator to its own AR or Fr
    void setWritingMarker(const QString& marker); // "Arabic_ecreture" (initial) / "Francais_ecreture"
    QString writingMarker() const;
    LocalizerPair& localizers();
    // Opens the shared datasets (DataModule1::openMainDatasets) and the window's own lists.
    void openDatasets();

    // The working folder of the run (ends with the separator), for archiving.
    void setWorkingFolder(const QString& folder) { workingFolder_ = folder; }
    QString workingFolder() const { return workingFolder_; }

    // Registers how a window is opened ("TFclient", "TNouveau_credit", ...). A window without an
    // opener answers that it is not available yet.
    void setOpener(const QString& windowName, WindowOpener opener);
    bool hasOpener(const QString& windowName) const;

    // LedgerHub
    DataModule1& dataModule() override { return dm_; }
    QWidget* hubWindow() override { return this; }
    QString currentUser() const override { return currentUser_; }
    const Localizer& currentLocalizer() const override;
    const Localizer& frenchLocalizer() const override { return localizers_.Fr; }
    std::optional<SelectedTiers> selectedTiers() const override;
    Dataset& creditList() override;
    Dataset& paymentList() override;
    void focusTiersList() override;
    void focusSearchBox() override;
    bool makeTiersCurrent(int numClientAuto) override;
    void rereadEntries(const QString& kind, std::optional<int> currentKey = std::nullopt) override;
    void rereadTiers(std::optional<int> currentNumber = std::nullopt) override;
    const fb::Rows* everyTiers() const override;
    void tiersChanged() override;
    void clientReminded(int numClientAuto, const QDate& date) override;

    // What the window shows, for tests and the screenshots.
    double currentBalance() const { return balance_; }
    QString balanceText() const;
    // Beside the balance: past the credit limit, past the due date (empty when neither).
    QString balanceAlertText() const;
    // Beside the balance: "Relancé le dd/MM/yyyy" for a client reminded (empty otherwise).
    QString remindedText() const;
    // Whether the selected tiers's lists are still to come (their first rows, footers and balance):
    // for the first tiers a search finds they are read on a thread of their own and shown when they
    // come.
    bool awaitsSelectedLists() const;
    // French captions of the window without an Arabic text in the catalogue (none is expected).
    QStringList untranslatedTexts() const;

signals:
    void activated(); // first time it becomes active: the login hides

public slots:
    // Selection follows the tiers list's current row.
    void cxGridDBTableView2FocusedRecordChanged();
    void cxGridDBTableView2CellClick(int row);
    void cxTextEdit1PropertiesChange(const QString& text);
    void cxLookupComboBox5PropertiesChange(int index);
    void cxLookupComboBox5KeyUp();
    void cxButton9MouseEnter();
    void cxButton9MouseLeave();
    void cxCheckBox1Click();
    void cxCheckBox2Click();
    // Deletions of a credit, a payment, a tiers.
    void NUClick();
    void MenuItem3Click();
    void SupprimerUnClient1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Ui;
    void buildUi();
    void buildGrids();
    void buildMenus();
    void connectControls();
    void buildTranslator();
    void fillFamilyBox();
    void applyTiersFilter(const tiers_search::Statement& statement);
    void startTiersCache();
    void fillTiersCacheFromTheList();
    void searchAgainAmongEveryTiers();
    void recomputeBalance();
    void showBalanceAlert();
    // The last reminder's date of every reminded client, read while idle and held for the selections.
    void readRemindedClients();
    void showListTotals();
    void onEntriesLoaded();
    // Reads the selected tiers's lists off the interface thread; shown by onFirstRowsGiven.
    void readSelectedEntries();
    void onFirstRowsGiven(const std::optional<account_view::KeptTotals>& kept);
    void showParticulars();
    void open(const QString& windowName, bool needsTiers);
    // Changes made on another workstation (following_changes.cpp): the selected tiers's lists and
    // balance, and the tiers list, read again when the database's events say they changed.
    void listenToSelectedEntries();
    void followEntriesChangedElsewhere();
    void followTiersChangedElsewhere();
    // After a failed read: no list, footer or balance of another tiers, nor of half-read lists.
    void showNothingForTheSelection();
    // Whether the two lists shown are that tiers's, read (or being read) without failing.
    bool showsListsOf(int tiers) const;
    // The selected tiers is no longer listed (deleted, or renamed out of the search, elsewhere): no
    // tiers is selected rather than another, and a deleted one is said.
    void dropSelection(const SelectedTiers& dropped, bool deleted);
    void showSelectionNotice();
    // After the server was lost: attaches again, reads the shared lists and the tiers names again, and
    // listens to the database's events again.
    void reconnectToServer();
    void notAvailableYet(const QString& caption); // the French caption of what was asked for

    DataModule1& dm_;
    LocalizerPair localizers_;
    Language language_ = Language::Arabic;
    QString currentUser_;
    QString writingMarker_ = language_option::kArabicWriting;
    QString workingFolder_;
    SelectedTiers selected_;
    // The selected tiers deleted on another workstation, said until the user selects a tiers.
    QString deletedTiersName_;
    QString selectionNoticeText_; // main_window_text::kTiersDeletedElsewhere in the interface language
    double balance_ = 0.0;
    QHash<int, QDate> remindedOn_;
    // The selected tiers's totals as the database keeps them, while its lists are still being read.
    std::optional<account_view::KeptTotals> keptTotals_;
    bool activatedOnce_ = false;
    bool shownOnce_ = false;
    bool holdSelection_ = false; // while the tiers list is re-read in several steps
    // While a name is searched: the tiers found first that is the one selected keeps its lists.
    bool keepSameTiersLists_ = false;
    // While a name is searched: the first tiers found's lists are read off the interface thread, so
    // that the keys typed on never wait for the database. A tiers chosen otherwise is shown with
    // its lists at once.
    bool listsApart_ = false;
    bool startingCache_ = false; // the cache takes the list, whose last step announces it is read
    QMap<QString, WindowOpener> openers_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<WindowTranslator> translator_;
    std::unique_ptr<TiersCache> tiersCache_;
    std::unique_ptr<EntriesReader> entriesReader_; // made at the first selection
    FirstKeyDelivery* firstDelivery_ = nullptr; // owned by the window
    Archiving* archiving_ = nullptr;            // owned by the window
    // Receives the selected tiers's entries event; replaced (the old one cancelled) at each selection.
    std::unique_ptr<QObject> entriesListener_;
    int listenedTiers_ = 0;
};

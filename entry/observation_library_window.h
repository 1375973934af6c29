/*
 * A single dialog class serves both libraries: the LibraryKind supplies table, fields, widths and
 * captions, and the hub supplies the data module and the language. The widgets handed out by the
 * accessors are Qt children of the dialog and live no longer than it does. The slots check for
 * themselves whether they may act, so they can be called directly as well as by the buttons.
 */
#pragma once

#include "entry/entry_kind.h"
#include "platform/window_translator.h"

#include <QDialog>
#include <memory>

class Dataset;
class DatasetModel;
class LedgerHub;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;

// The window of one observation library (credits or payments): the list of predefined observations,
// and the adding, changing and deleting of its entries. The list is the data module's shared one:
// the row focused here is the library's current row for the whole application.
class ObservationLibraryWindow : public QDialog {
    Q_OBJECT
public:
    // Nouveau, Modifier and Quitter act only in Browsing; Valider and Annuler act only in the
    // other two.
    enum class State { Browsing, Adding, Modifying };

    ObservationLibraryWindow(LedgerHub& hub, const LibraryKind& kind, const char* className,
                             QWidget* parent = nullptr);
    ~ObservationLibraryWindow() override;

    // The library window of that kind (TFObservation_credit or TFObservation_versement).
    static std::unique_ptr<ObservationLibraryWindow> create(LedgerHub& hub, const LibraryKind& kind,
                                                            QWidget* parent = nullptr);

    const LibraryKind& kind() const { return kind_; }
    State state() const { return state_; }
    WindowTranslator& translator() { return *translator_; }
    // Moving the row of this dataset also moves the selection here and, except while adding,
    // refills the boxes.
    Dataset& list() const { return list_; }

    QPushButton* newButton() const { return new_; }
    QPushButton* modifyButton() const { return modify_; }
    QPushButton* validateButton() const { return validate_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* quitButton() const { return quit_; }
    QToolButton* deleteButton() const { return delete_; }
    QWidget* detailPanel() const { return detail_; }
    QLineEdit* keyBox() const { return key_; }
    QLineEdit* labelBox() const { return label_; }
    QLineEdit* textBox() const { return text_; }
    QLineEdit* searchBox() const { return search_; } // credit library only; null otherwise
    QTableView* view() const { return view_; }
    QLabel* title() const { return title_; }

public slots:
    void NouveauClick();
    void ModifierClick();
    void ValiderClick();
    void AnnulerClick();
    void QuitterClick();
    void SupprimerClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    void buildTranslator();
    void enterBrowsing();
    void enterEditing(State state);
    void showRow(int row);
    void followView();
    void selectInView(int row);
    void rereadList();

    LedgerHub& hub_;
    // Kept by reference like the hub and the list, so the object passed in must outlive the
    // window.
    const LibraryKind& kind_;
    Dataset& list_;
    std::unique_ptr<WindowTranslator> translator_;
    State state_ = State::Browsing;
    // True only while selectInView changes the view's selection; followView then does nothing.
    bool syncing_ = false;

    QLabel* title_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* validate_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* quit_ = nullptr;
    QToolButton* delete_ = nullptr;
    QWidget* detail_ = nullptr;
    QLineEdit* key_ = nullptr;
    QLineEdit* label_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* search_ = nullptr;
    // Null together with search_ when the kind has no search row.
    QLabel* searchLabel_ = nullptr;
    QTableView* view_ = nullptr;
    DatasetModel* model_ = nullptr;
    // Stands between model_ and view_: an index of one has to be mapped before it is used with the
    // other.
    QSortFilterProxyModel* filter_ = nullptr;
};

#pragma once

#include "platform/window_translator.h"
#include "tiers/tiers_import.h"
#include "tiers/tiers_import_writer.h"

#include <QDialog>
#include <memory>
#include <vector>

class LedgerHub;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
class QThread;
class QTimer;
class ImportPreviewModel;

// "Importer des tiers…": a CSV file read off the interface thread, its columns mapped from its header,
// every row previewed with what it makes or why it is left out, then written all or none. A progress
// bar and "Annuler" on long files.
class TFimport_tiers : public QDialog {
    Q_OBJECT
public:
    // `balanceEntry` makes each opening balance's entry (see tiers_import::BalanceEntry).
    TFimport_tiers(LedgerHub& hub, tiers_import::BalanceEntry balanceEntry, QWidget* parent = nullptr);
    ~TFimport_tiers() override;

    // Reads that file as "Choisir le fichier…" does with the file chosen.
    void openFile(const QString& path);
    // True while a file is read or rows are written.
    bool busy() const;

    const tiers_import::Preview& preview() const { return preview_; }
    QString countsText() const;
    QPushButton* importButton() const { return import_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* progressBar() const { return progress_; }
    QTableView* previewView() const { return view_; }
    QTableWidget* columnsTable() const { return columnsTable_; }
    WindowTranslator& translator() { return translator_; }

public slots:
    void chooseFileClick();
    void importClick();
    void cancelClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildUi();
    void startWork(bool readTheFile);
    void workDone();
    void showColumns();
    void writeStep();
    void finishWriting(bool committed);
    void setBusy(bool busy);
    void showCounts();
    std::vector<tiers_import::Column> chosenColumns() const;

    LedgerHub& hub_;
    tiers_import::BalanceEntry balanceEntry_;
    WindowTranslator translator_;
    QLabel* fileLabel_ = nullptr;
    QPushButton* choose_ = nullptr;
    QTableWidget* columnsTable_ = nullptr;
    QTableView* view_ = nullptr;
    ImportPreviewModel* model_ = nullptr;
    QLabel* counts_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* close_ = nullptr;
    QTimer* poll_ = nullptr;

    QString path_;
    tiers_import::ReadFile file_;
    tiers_import::KnownBooks books_;
    tiers_import::Preview preview_;
    // Shared with the worker thread while it runs.
    struct Work;
    std::shared_ptr<Work> work_;
    QThread* thread_ = nullptr;
    std::unique_ptr<tiers_import::ImportWriter> writer_;
    bool cancelWriting_ = false;
};

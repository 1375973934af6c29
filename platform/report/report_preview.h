#pragma once

#include <QDialog>
#include <memory>

class Localizer;
class QLabel;
class QPrinter;
class QScrollArea;
class QVBoxLayout;
class WindowTranslator;

namespace report {

class Report;

// The print preview of a report: its pages one under the other, with "Imprimer" (the printer
// dialog), "Mise en page" (paper and margins: the report is laid out again) and "PDF". The first page
// shows at once; the others are laid out while the window is idle, so a long statement can be read
// while it is being made. A caller may put boxes of its own above the pages (headerArea) and show
// another report in the same window (setReport).
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(std::shared_ptr<Report> report, const Localizer& localizer, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows the report modally over `parent` with `title` (French, translated through the localizer).
    static void showModal(std::shared_ptr<Report> report, QWidget* parent, const Localizer& localizer,
                          const QString& title, const QString& notice = {});

    void setTitle(const QString& french);
    // Replaces the report shown; its pages replace the others.
    void setReport(std::shared_ptr<Report> report);
    Report& report() const { return *report_; }
    // A sentence above the pages (the template's copy is older than the shipped one); none when empty.
    void setNotice(const QString& text);
    // A row above the pages, empty unless the caller fills it.
    QWidget* headerArea() const { return header_; }
    // Pages shown so far.
    int shownPageCount() const;
    QStringList untranslatedTexts() const;

public slots:
    void printReport();
    void pageSetup();
    void exportPdf();
    // Writes the PDF without asking where; false after showing the error.
    bool exportPdfTo(const QString& path);
    void zoomBy(double factor);

signals:
    void pageShown(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMadePages();
    void makeMorePages();
    void updateCount();

    std::shared_ptr<Report> report_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<WindowTranslator> translator_;
    QWidget* header_ = nullptr;
    QLabel* notice_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* pagesHolder_ = nullptr;
    QVBoxLayout* pagesLayout_ = nullptr;
    QLabel* count_ = nullptr;
    QString countFormat_;
    double zoom_ = 1.0;
    int generation_ = 0; // pages being made belong to the report shown
    bool making_ = false; // a page is due while the window is idle
};

} // namespace report

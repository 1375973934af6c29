#include "platform/report/report_preview.h"

#include "platform/dialogs.h"
#include "platform/localizer.h"
#include "platform/report/report.h"
#include "platform/window_placement.h"
#include "platform/window_translator.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace report {

namespace {

const char* const kContext = "ReportPreview";
constexpr int kFirstPaint = 30; // ms

// One page, white on the grey of the preview, drawn at the zoom of the window.
class PageView : public QWidget {
public:
    PageView(std::shared_ptr<Report> report, int index, double zoom, QWidget* parent)
        : QWidget(parent), report_(std::move(report)), index_(index) {
        setZoom(zoom);
        setObjectName(QStringLiteral("page%1").arg(index + 1));
    }
    void setZoom(double zoom) {
        const QSizeF mm = report_->pageSizeMm(index_);
        const double pxPerMm = logicalDpiX() / 25.4 * zoom;
        setFixedSize(qRound(mm.width() * pxPerMm), qRound(mm.height() * pxPerMm));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), Qt::white);
        report_->paintPage(index_, painter, QRectF(rect()));
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    std::shared_ptr<Report> report_;
    int index_;
};

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ReportPreview::ReportPreview(std::shared_ptr<Report> report, const Localizer& localizer, QWidget* parent)
    : QDialog(parent), report_(std::move(report)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      translator_(std::make_unique<WindowTranslator>(this, kContext)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setModal(true);
    window_placement::fitToScreen(*this, QSize(900, 760));
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout();
    auto button = [&](const char* name, const QString& french, auto slot) {
        auto* b = new QPushButton(french, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        translator_->add(b, "text", french);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    button("printButton", QStringLiteral("Imprimer"), &ReportPreview::printReport);
    button("pageSetupButton", QStringLiteral("Mise en page"), &ReportPreview::pageSetup);
    button("pdfButton", QStringLiteral("PDF"), &ReportPreview::exportPdf);
    button("zoomOutButton", QStringLiteral("Zoom -"), [this] { zoomBy(1 / 1.25); });
    button("zoomInButton", QStringLiteral("Zoom +"), [this] { zoomBy(1.25); });
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("pageCount"));
    translator_->add(QStringLiteral("Pages : %1"), [this](const QString& text) {
        countFormat_ = text;
        updateCount();
    });
    tools->addWidget(count_);
    tools->addStretch();
    button("closeButton", QStringLiteral("Fermer"), &QDialog::accept);
    layout->addLayout(tools);

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("templateNotice"));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    notice_->hide();
    layout->addWidget(notice_);

    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("headerArea"));
    layout->addWidget(header_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pages"));
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);
    pagesHolder_ = new QWidget();
    pagesLayout_ = new QVBoxLayout(pagesHolder_);
    pagesLayout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pagesLayout_->setSpacing(12);
    scroll_->setWidget(pagesHolder_);
    layout->addWidget(scroll_, 1);

    translator_->apply(localizer);
    localizer.apply(this);
    setReport(report_);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::showModal(std::shared_ptr<Report> report, QWidget* parent, const Localizer& localizer,
                              const QString& title, const QString& notice) {
    ReportPreview preview(std::move(report), localizer, parent);
    preview.setTitle(title);
    preview.setNotice(notice);
    preview.exec();
}

void ReportPreview::setNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void ReportPreview::setTitle(const QString& french) {
    translator_->add(this, "windowTitle", french);
    if (translator_->current())
        translator_->apply(*translator_->current());
}

QStringList ReportPreview::untranslatedTexts() const {
    return translator_->current() ? translator_->untranslated(*translator_->current()) : QStringList();
}

void ReportPreview::setReport(std::shared_ptr<Report> report) {
    report_ = std::move(report);
    ++generation_;
    while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    showMadePages();
    makeMorePages();
}

int ReportPreview::shownPageCount() const {
    return pagesLayout_->count();
}

void ReportPreview::showMadePages() {
    for (int i = pagesLayout_->count(); i < report_->readyPageCount(); ++i) {
        pagesLayout_->addWidget(new PageView(report_, i, zoom_, pagesHolder_));
        emit pageShown(i);
    }
    updateCount();
}

void ReportPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first page is painted before the next ones are laid out.
    QTimer::singleShot(kFirstPaint, this, [this] { makeMorePages(); });
}

// One page at a time while the window is idle and shown; the user can scroll, print or close meanwhile.
void ReportPreview::makeMorePages() {
    if (report_->isComplete() || !isVisible() || making_)
        return;
    making_ = true;
    QTimer::singleShot(0, this, [this, generation = generation_] {
        making_ = false;
        if (generation != generation_) {
            makeMorePages();
            return;
        }
        report_->makeNextPage();
        showMadePages();
        makeMorePages();
    });
}

void ReportPreview::updateCount() {
    if (!count_)
        return;
    const QString shown = QString::number(shownPageCount()) +
                          (report_ && !report_->isComplete() ? QStringLiteral("…") : QString());
    count_->setText(QString(countFormat_).arg(shown));
}

void ReportPreview::zoomBy(double factor) {
    zoom_ = std::clamp(zoom_ * factor, 0.3, 4.0);
    for (int i = 0; i < pagesLayout_->count(); ++i)
        if (auto* page = dynamic_cast<PageView*>(pagesLayout_->itemAt(i)->widget()))
            page->setZoom(zoom_);
}

void ReportPreview::printReport() {
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const WaitCursor wait; // a long statement's pages are all laid out first
    guarded(this, [this] {
        report::print(*report_, *printer_);
        showMadePages();
    });
}

void ReportPreview::pageSetup() {
    printer_->setPageLayout(QPageLayout(QPageSize(report_->pageSizeMm(0), QPageSize::Millimeter),
                                        QPageLayout::Portrait, report_->pageFormat().marginsMm,
                                        QPageLayout::Millimeter));
    QPageSetupDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = printer_->pageLayout();
    PageFormat format = report_->pageFormat();
    format.sizeMm = chosen.fullRect(QPageLayout::Millimeter).size();
    format.marginsMm = chosen.margins(QPageLayout::Millimeter);
    format.rollLength = false;
    report_->setPageFormat(format);
    setReport(report_);
}

void ReportPreview::exportPdf() {
    const QString path = QFileDialog::getSaveFileName(this, translator_->text(QStringLiteral("PDF")),
                                                      QString(), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdfTo(
            path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
}

bool ReportPreview::exportPdfTo(const QString& path) {
    const WaitCursor wait;
    return guarded(this, [&] {
        writePdf(*report_, path);
        showMadePages();
    });
}

} // namespace report

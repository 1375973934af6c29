#include "platform/report/report.h"

#include "platform/dataset.h"
#include "platform/report/table_mirroring.h"
#include "platform/report/template_fill.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Reports are laid out at 96 dots per inch whatever the screen, so the preview, the printer and the
// PDF cut the pages at the same places; painting scales that layout to the device.
constexpr double kLayoutDpi = 96.0;
double pxOfMm(double mm) {
    return mm * kLayoutDpi / 25.4;
}

QPaintDevice& layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(kLayoutDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

const QDate kZeroDate(1899, 12, 30);

QString metaContent(const QString& templateText, const QString& name) {
    const QRegularExpression meta(
        QStringLiteral(R"(<meta\s+name\s*=\s*["']%1["']\s+content\s*=\s*["']([^"']*)["'])")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    return meta.match(templateText).captured(1).trimmed();
}

std::optional<double> mmOf(const QString& word) {
    QString w = word.trimmed().toLower();
    double factor = 1.0;
    if (w.endsWith(QLatin1String("mm")))
        w.chop(2);
    else if (w.endsWith(QLatin1String("cm"))) {
        w.chop(2);
        factor = 10.0;
    }
    bool ok = false;
    const double value = w.toDouble(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value * factor;
}

// Rows of the table of a band: the number of <tr> in one filled band.
int tableRowsIn(const QString& bandHtml) {
    static const QRegularExpression tr(QStringLiteral("<tr[\\s>]"),
                                       QRegularExpression::CaseInsensitiveOption);
    int count = 0;
    auto it = tr.globalMatch(bandHtml);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

QTextTable* largestTable(QTextFrame* frame, QTextTable* best = nullptr) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            if (!best || table->rows() > best->rows())
                best = table;
        best = largestTable(child, best);
    }
    return best;
}

} // namespace

PageFormat pageFormatOf(const QString& templateText) {
    PageFormat format;
    const QString content = metaContent(templateText, QStringLiteral("page"));
    for (const QString& part : content.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = part.left(colon).trimmed().toLower();
        const QStringList words = part.mid(colon + 1).simplified().split(u' ', Qt::SkipEmptyParts);
        if (key == QLatin1String("size") && words.size() == 1) {
            static const QMap<QString, QSizeF> named{{QStringLiteral("a4"), {210, 297}},
                                                     {QStringLiteral("a5"), {148, 210}},
                                                     {QStringLiteral("a6"), {105, 148}}};
            if (named.contains(words[0].toLower()))
                format.sizeMm = named.value(words[0].toLower());
        } else if (key == QLatin1String("size") && words.size() == 2) {
            const auto width = mmOf(words[0]);
            const bool roll = words[1].toLower() == QLatin1String("auto");
            const auto height = roll ? std::optional<double>(width.value_or(0)) : mmOf(words[1]);
            if (width && height && *width > 0) {
                format.sizeMm = {*width, *height};
                format.rollLength = roll;
            }
        } else if (key == QLatin1String("margins") && (words.size() == 1 || words.size() == 4)) {
            std::vector<double> mm;
            for (const QString& word : words)
                if (auto value = mmOf(word))
                    mm.push_back(*value);
            if (mm.size() == 1)
                format.marginsMm = {mm[0], mm[0], mm[0], mm[0]};
            else if (mm.size() == 4)
                format.marginsMm = {mm[3], mm[0], mm[1], mm[2]}; // top right bottom left
        }
    }
    return format;
}

QString text(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate() == kZeroDate ? QString()
                                           : value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'f', 2);
    default:
        return value.toString();
    }
}

namespace {
// The texts of a row's columns, each at its index in the dataset.
QVariantMap valuesOf(const ::Dataset& dataset, int row, const QStringList& columns, const QList<int>& indexes,
                     const NumberText& numberText = {}) {
    QVariantMap values;
    for (int c = 0; c < columns.size(); ++c) {
        const QVariant& value = dataset.value(row, indexes[c]);
        const bool number = numberText && !value.isNull() &&
                            (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float);
        values.insert(columns[c], number ? numberText(value.toDouble()) : text(value));
    }
    return values;
}

// Every column at its own index (of two columns of one name, the later's value is kept).
QList<int> everyIndex(const ::Dataset& dataset) {
    QList<int> indexes;
    for (int c = 0; c < dataset.columns().size(); ++c)
        indexes << c;
    return indexes;
}

QVariantMap listValues(const ::Dataset& dataset, const QStringList& columns, const QList<int>& indexes,
                       const NumberText& numberText = {}) {
    QVariantList rows;
    const int count = dataset.rowCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r)
        rows.append(valuesOf(dataset, r, columns, indexes, numberText));
    const int current = dataset.currentRow();
    return {{QStringLiteral("rows"), rows},
            {QStringLiteral("current"), current >= 0 && current < count ? rows[current] : QVariantMap()},
            {QStringLiteral("count"), QString::number(count)},
            {QStringLiteral("empty"), count == 0}};
}
} // namespace

QVariantMap rowValues(const ::Dataset& dataset, int row) {
    return valuesOf(dataset, row, dataset.columns(), everyIndex(dataset));
}

QVariantMap datasetValues(const ::Dataset& dataset) {
    return listValues(dataset, dataset.columns(), everyIndex(dataset));
}

QVariantMap datasetValues(const ::Dataset& dataset, const QStringList& columns,
                          const NumberText& numberText) {
    if (columns.isEmpty())
        return listValues(dataset, dataset.columns(), everyIndex(dataset), numberText);
    QList<int> indexes;
    for (const QString& column : columns)
        indexes << dataset.columnIndex(column);
    return listValues(dataset, columns, indexes, numberText);
}

// The filled template cut around its band: what comes before the first row, each row (filled when its
// page is made), what follows.
struct Report::Band {
    std::unique_ptr<BandFill> fill;
    QString pageOpen;   // the head of the other pages: the document's opening and the band's table
    QString tableClose; // what closes a page that is not the last
    int tableRowsPerBand = 0;
    std::vector<QString> rows; // filled so far

    int rowCount() const { return fill->rowCount(); }
    const QString& row(int index) {
        while (static_cast<int>(rows.size()) <= index)
            rows.push_back(fill->row(static_cast<int>(rows.size())));
        return rows[index];
    }
};

Report::Report() = default;
Report::~Report() = default;

QString readTemplate(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw ReportError(QStringLiteral("Le modèle d'impression est introuvable : %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Le modèle d'impression ne peut être lu : %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

std::shared_ptr<Report> Report::fromFile(const QString& templatePath, const QVariantMap& values) {
    return fromText(readTemplate(templatePath), values, templatePath);
}

std::shared_ptr<Report> Report::fromText(const QString& templateText, const QVariantMap& values,
                                         const QString& name) {
    std::shared_ptr<Report> made(new Report());
    made->format_ = pageFormatOf(templateText);
    const QString bandName = metaContent(templateText, QStringLiteral("band"));
    if (bandName.isEmpty() || made->format_.rollLength) {
        made->html_ = fillTemplate(templateText, values, name);
    } else {
        auto band = std::make_unique<Band>();
        band->fill = std::make_unique<BandFill>(templateText, bandName, values, name);
        const QString& before = band->fill->before();
        static const QRegularExpression body(QStringLiteral("<body[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto bodyAt = body.match(before);
        const qsizetype openEnd = bodyAt.hasMatch() ? bodyAt.capturedEnd() : 0;
        const qsizetype tableAt = before.lastIndexOf(QLatin1String("<table"), -1, Qt::CaseInsensitive);
        const bool inTable =
            tableAt >= openEnd && before.indexOf(QLatin1String("</table"), tableAt, Qt::CaseInsensitive) < 0;
        band->pageOpen = before.left(openEnd) + (inTable ? before.mid(tableAt) : QString());
        band->tableClose = inTable ? QStringLiteral("</table>") : QString();
        band->tableRowsPerBand = inTable && band->rowCount() > 0 ? tableRowsIn(band->row(0)) : 0;
        made->band_ = std::move(band);
    }
    const QString& filled = made->band_ ? made->band_->fill->before() : made->html_;
    made->rightToLeft_ = readsRightToLeft(filled);
    // A left-to-right text may still hold a right-to-left table.
    made->mirrors_ = made->rightToLeft_ || templateText.contains(QLatin1String("rtl"), Qt::CaseInsensitive);
    made->reset();
    made->makeNextPage();
    return made;
}

std::shared_ptr<Report> Report::fromSections(std::vector<QString> filledTexts) {
    std::shared_ptr<Report> made(new Report());
    if (filledTexts.empty())
        filledTexts.emplace_back();
    made->format_ = pageFormatOf(filledTexts.front());
    made->format_.rollLength = false;
    made->rightToLeft_ = readsRightToLeft(filledTexts.front());
    made->mirrors_ = std::any_of(filledTexts.begin(), filledTexts.end(), [](const QString& text) {
        return text.contains(QLatin1String("rtl"), Qt::CaseInsensitive);
    });
    made->sections_ = std::move(filledTexts);
    made->reset();
    made->makeNextPage();
    return made;
}

void Report::setPageFormat(const PageFormat& format) {
    format_ = format;
    reset();
    makeNextPage();
}

void Report::reset() {
    pages_.clear();
    whole_.reset();
    sectionDocuments_.clear();
    sectionPages_.clear();
    nextBandRow_ = 0;
    complete_ = false;
    lastRowsPerPage_ = 0;
}

std::unique_ptr<QTextDocument> Report::newDocument(const QString& html) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(&layoutDevice());
    doc->setDocumentMargin(0);
    doc->setHtml(mirrors_ ? mirroredTables(html, rightToLeft_) : html);
    doc->setTextWidth(pxOfMm(format_.sizeMm.width() - format_.marginsMm.left() - format_.marginsMm.right()));
    return doc;
}

int Report::readyPageCount() const {
    if (!sections_.empty())
        return static_cast<int>(sectionPages_.size());
    return whole_ ? whole_->pageCount() : static_cast<int>(pages_.size());
}

bool Report::isComplete() const {
    return complete_;
}

bool Report::makeNextPage() {
    if (complete_)
        return false;
    if (!sections_.empty()) {
        // The next section and every page it fills.
        auto doc = newDocument(sections_[sectionDocuments_.size()]);
        doc->setPageSize(QSizeF(doc->textWidth(), pxOfMm(format_.sizeMm.height() - format_.marginsMm.top() -
                                                         format_.marginsMm.bottom())));
        const int index = static_cast<int>(sectionDocuments_.size());
        for (int p = 0; p < std::max(1, doc->pageCount()); ++p)
            sectionPages_.emplace_back(index, p);
        sectionDocuments_.push_back(std::move(doc));
        complete_ = sectionDocuments_.size() == sections_.size();
        return true;
    }
    if (!band_) {
        whole_ = newDocument(html_);
        const double contentHeight =
            pxOfMm(format_.sizeMm.height() - format_.marginsMm.top() - format_.marginsMm.bottom());
        if (!format_.rollLength)
            whole_->setPageSize(QSizeF(whole_->textWidth(), contentHeight));
        complete_ = true;
        return true;
    }
    complete_ = !makeBandPage();
    return true;
}

// Lays out the next page of the band: as many rows as fit, found on one layout of a few rows more
// than the last page held; the rows' bottoms are read from the laid-out table.
bool Report::makeBandPage() {
    Band& band = *band_;
    const int total = band.rowCount();
    const int remaining = total - nextBandRow_;
    const bool first = pages_.empty();
    const double limit =
        pxOfMm(format_.sizeMm.height() - format_.marginsMm.top() - format_.marginsMm.bottom());
    auto build = [&](int n, bool last) {
        QString html = first ? band.fill->before() : band.pageOpen;
        for (int r = nextBandRow_; r < nextBandRow_ + n; ++r)
            html += band.row(r);
        return html + (last ? band.fill->after() : band.tableClose);
    };
    auto height = [](QTextDocument& doc) { return doc.documentLayout()->documentSize().height(); };

    if (remaining <= 0) {
        pages_.push_back(newDocument(build(0, true)));
        return false;
    }
    // A first guess from the page's height (a row is rarely lower than 16 px), then from the last page.
    int tried =
        std::min(remaining, lastRowsPerPage_ > 0 ? lastRowsPerPage_ + 4 : static_cast<int>(limit / 16));
    int fitting = 0;
    std::unique_ptr<QTextDocument> chunk;
    QTextTable* table = nullptr;
    int headerRows = 0;
    for (;;) {
        chunk = newDocument(build(tried, false));
        fitting = 0;
        table = band.tableRowsPerBand > 0 ? largestTable(chunk->rootFrame()) : nullptr;
        const int bandTableRows = tried * band.tableRowsPerBand;
        if (table && table->rows() < bandTableRows)
            table = nullptr;
        if (table) {
            headerRows = table->rows() - bandTableRows;
            auto* layout = chunk->documentLayout();
            const QTextTableFormat tf = table->format();
            const double below = tf.cellPadding() + tf.border() + tf.cellSpacing();
            auto bottomOf = [&](int bandRow) {
                const int r = headerRows + (bandRow + 1) * band.tableRowsPerBand - 1;
                double bottom = 0;
                for (int c = 0; c < table->columns(); ++c)
                    bottom = std::max(
                        bottom,
                        layout->blockBoundingRect(table->cellAt(r, c).lastCursorPosition().block()).bottom());
                return bottom + below;
            };
            const double tail = std::max(0.0, height(*chunk) - bottomOf(tried - 1));
            while (fitting < tried && bottomOf(fitting) + tail <= limit)
                ++fitting;
        } else {
            // A band outside a table: fewer rows until the page holds them.
            fitting = tried;
            while (fitting > 1 && height(*newDocument(build(fitting, false))) > limit)
                fitting = fitting * 3 / 4;
        }
        if (fitting == tried && tried < remaining) {
            tried = std::min(remaining, tried * 2);
            continue;
        }
        break;
    }
    fitting = std::max(fitting, 1);
    if (fitting >= remaining) {
        auto last = newDocument(build(remaining, true));
        if (height(*last) <= limit || remaining == 1) {
            pages_.push_back(std::move(last));
            nextBandRow_ = total;
            return false;
        }
        fitting = remaining - 1; // what follows the band goes on a page of its own with the last row
    }
    if (table) {
        // The rows laid out beyond the page are taken off the laid-out page: no second layout.
        table->removeRows(headerRows + fitting * band.tableRowsPerBand,
                          (tried - fitting) * band.tableRowsPerBand);
        pages_.push_back(std::move(chunk));
    } else {
        pages_.push_back(newDocument(build(fitting, false)));
    }
    nextBandRow_ += fitting;
    lastRowsPerPage_ = fitting;
    return true;
}

int Report::pageCount() {
    while (makeNextPage()) {
    }
    return readyPageCount();
}

QSizeF Report::pageSizeMm(int index) const {
    if (format_.rollLength && whole_ && index == 0) {
        const double contentMm = whole_->documentLayout()->documentSize().height() * 25.4 / kLayoutDpi;
        const double height = std::ceil(contentMm + format_.marginsMm.top() + format_.marginsMm.bottom());
        return {format_.sizeMm.width(), std::max(format_.sizeMm.height(), height)};
    }
    return format_.sizeMm;
}

void Report::paintPage(int index, QPainter& painter, const QRectF& target) const {
    if (index < 0 || index >= readyPageCount())
        return;
    const QSizeF sizeMm = pageSizeMm(index);
    const double scale = target.width() / pxOfMm(sizeMm.width());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.translate(pxOfMm(format_.marginsMm.left()), pxOfMm(format_.marginsMm.top()));
    if (!sections_.empty()) {
        const auto [document, pageInDocument] = sectionPages_[static_cast<size_t>(index)];
        QTextDocument& doc = *sectionDocuments_[static_cast<size_t>(document)];
        const double pageHeight = doc.pageSize().height();
        const QRectF clip(0, pageInDocument * pageHeight, doc.textWidth(), pageHeight);
        painter.translate(0, -clip.top());
        doc.drawContents(&painter, clip);
    } else if (whole_) {
        const double pageHeight = format_.rollLength ? whole_->documentLayout()->documentSize().height()
                                                     : whole_->pageSize().height();
        const QRectF clip(0, index * pageHeight, whole_->textWidth(), pageHeight);
        painter.translate(0, -clip.top());
        whole_->drawContents(&painter, clip);
    } else {
        QTextDocument& page = *pages_[index];
        page.drawContents(&painter, QRectF(QPointF(0, 0), page.documentLayout()->documentSize()));
    }
    painter.restore();
}

QString Report::plainText() {
    pageCount();
    if (!sections_.empty()) {
        QStringList texts;
        for (const auto& doc : sectionDocuments_)
            texts << doc->toPlainText();
        return texts.join(u'\n');
    }
    if (whole_)
        return whole_->toPlainText();
    QStringList texts;
    for (const auto& page : pages_)
        texts << page->toPlainText();
    return texts.join(u'\n');
}

namespace {

template <class Device> void paintEvery(Report& report, Device& device, QPainter& painter) {
    const int count = report.pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        report.paintPage(i, painter, QRectF(0, 0, device.width(), device.height()));
    }
}

QPageLayout layoutFor(const QSizeF& sizeMm) {
    return QPageLayout(QPageSize(sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

void print(Report& report, QPrinter& printer) {
    report.pageCount();
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(report.pageSizeMm(0)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("L'impression n'a pas pu commencer."));
    paintEvery(report, printer, painter);
}

void writePdf(Report& report, const QString& path) {
    report.pageCount();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(layoutFor(report.pageSizeMm(0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Le fichier PDF ne peut être écrit : %1").arg(path));
    paintEvery(report, writer, painter);
}

} // namespace report

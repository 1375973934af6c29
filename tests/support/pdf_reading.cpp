#include "tests/support/pdf_reading.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace pdf_reading {

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Embedding marks around right-to-left runs are not text.
QString withoutMarks(QString text) {
    static const QRegularExpression marks(QStringLiteral("[\u202A-\u202E\u2066-\u2069\u200E\u200F]"));
    return text.remove(marks);
}

} // namespace

std::vector<QSizeF> pageSizes(const QString& pdfPath) {
    const QString info =
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), pdfPath});
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    std::vector<QSizeF> sizes;
    auto it = size.globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

QStringList pageTexts(const QString& pdfPath) {
    QStringList pages = run(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = withoutMarks(page.normalized(QString::NormalizationForm_KC));
    return pages;
}

bool hasShapedArabic(const QString& pdfPath) {
    const QString raw = run(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
    return std::any_of(raw.begin(), raw.end(),
                       [](QChar c) { return c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF; });
}

} // namespace pdf_reading

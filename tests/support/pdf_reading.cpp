/*
 * Runs poppler's command-line tools on a PDF and parses what they print into page sizes, page
 * texts and placed words. Each reader starts its own process through run, so nothing is kept
 * between calls. The words go through a second step that rebuilds Arabic words from single
 * letters; find and lineOf then search the resulting list without touching the PDF again.
 */
#include "tests/support/pdf_reading.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace pdf_reading {

namespace {

// Neither the exit code nor the error output is looked at: a tool that cannot start gives an empty
// string, which the readers turn into empty lists. A test therefore sees missing pages or words,
// not an exception.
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
    // With a page range pdfinfo prints one numbered size line for each page; without it there is a
    // single unnumbered line, which the pattern below would not match. The high last page stands
    // for the end of the document.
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
    // pdftotext ends every page with a form feed, so the split leaves an empty piece after the
    // last page: "a\fb\f" gives "a", "b" and "". Only that one piece is removed, so a blank last
    // page still counts as a page.
    QStringList pages = run(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = withoutMarks(page.normalized(QString::NormalizationForm_KC));
    return pages;
}

bool hasShapedArabic(const QString& pdfPath) {
    // The raw output is searched on purpose: the NFKC step of pageTexts turns presentation forms
    // into plain letters, and nothing would be found in this range.
    const QString raw = run(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
    return std::any_of(raw.begin(), raw.end(),
                       [](QChar c) { return c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF; });
}

namespace {

// Looks for plain Arabic letters, so the text must be normalised first; shaped forms lie outside
// this range.
bool isArabic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// pdftotext -bbox gives each shaped Arabic letter as a word of its own, left to right: the letters that
// touch on a line are one word again, in reading order.
std::vector<Word> joinedArabic(const std::vector<Word>& glyphs) {
    std::vector<Word> joined;
    // Holds the letters of the Arabic word being built, left to right. While it is not empty, that
    // word is the last one in joined.
    std::vector<QString> pieces;
    auto close = [&] {
        if (pieces.empty())
            return;
        // Right-to-left text is read from the rightmost letter, so the pieces are added in
        // reverse: c, b, a found from left to right become "abc".
        QString text;
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            text += *it;
        joined.back().text = text;
        pieces.clear();
    };
    for (const Word& glyph : glyphs) {
        const bool arabic = isArabic(glyph.text);
        // A letter joins when its top is within 0.5 point of the word's and its left edge within
        // 0.8 of the word's right edge. After a word ending at 100.0, a letter at 100.6 joins and
        // one at 101.0 starts a new word.
        if (arabic && !pieces.empty() && glyph.page == joined.back().page &&
            std::abs(glyph.box.top() - joined.back().box.top()) < 0.5 &&
            std::abs(glyph.box.left() - joined.back().box.right()) < 0.8) {
            pieces.push_back(glyph.text);
            joined.back().box = joined.back().box.united(glyph.box);
            continue;
        }
        // The finished word must get its text before the next one is added, because close writes
        // to the last element of joined.
        close();
        joined.push_back(glyph);
        if (arabic)
            pieces.push_back(glyph.text);
    }
    close();
    return joined;
}

} // namespace

std::vector<Word> words(const QString& pdfPath) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // One pattern matches both page openings and words, so the matches come in document order and
    // each word belongs to the last page opened.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> found;
    // Starts below zero so that the first page tag makes it page 0.
    int page = -1;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        text = withoutMarks(text.normalized(QString::NormalizationForm_KC));
        // A word made only of embedding marks has nothing left by now and is dropped.
        if (text.isEmpty())
            continue;
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        found.push_back(
            {text, std::max(page, 0),
             QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return joinedArabic(found);
}

Word find(const std::vector<Word>& words, const QString& text, int page, bool part) {
    for (const Word& word : words)
        if (word.page == page && (part ? word.text.contains(text) : word.text == text))
            return word;
    return {};
}

// The given word is part of the result when it is in the list. With a box from 100 to 110 the
// middle is 105, so a word from 104 to 112 is on the line and one from 106 to 115 is not.
std::vector<Word> lineOf(const std::vector<Word>& words, const Word& word) {
    std::vector<Word> line;
    const double middle = word.box.center().y();
    for (const Word& other : words)
        if (other.page == word.page && other.box.top() <= middle && other.box.bottom() >= middle)
            line.push_back(other);
    std::sort(line.begin(), line.end(),
              [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    return line;
}

} // namespace pdf_reading

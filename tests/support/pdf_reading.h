#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// What a PDF holds, read back with poppler's tools (pdfinfo, pdftotext), as a user's viewer shows it.
namespace pdf_reading {

// The size of every page, in points (a 58 by 120 mm page reads 164 x 340).
std::vector<QSizeF> pageSizes(const QString& pdfPath);
// The text of each page, NFKC-normalised so shaped Arabic reads as its plain words.
QStringList pageTexts(const QString& pdfPath);
// Whether the text holds Arabic as shaped glyphs (presentation forms: letters joined as printed).
bool hasShapedArabic(const QString& pdfPath);
// A word as pdftotext -bbox places it: its text (NFKC, without embedding marks), its page (from 0)
// and its box in points from the page's top left corner.
struct Word {
    QString text;
    int page = 0;
    QRectF box;
};
std::vector<Word> words(const QString& pdfPath);
// The first word of that page whose text is `text` (or contains it, when `part`); null box when none.
Word find(const std::vector<Word>& words, const QString& text, int page = 0, bool part = false);
// Every word of a page on the line of `word` (its vertical middle within the other's box), left to right.
std::vector<Word> lineOf(const std::vector<Word>& words, const Word& word);

// Points of a length in mm, rounded as pdfinfo shows them.
inline int pointsOfMm(double mm) {
    return static_cast<int>(mm * 72.0 / 25.4 + 0.5);
}

} // namespace pdf_reading

#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// A table written as a CSV file that a spreadsheet opens right on a French or Arabic Windows machine:
// UTF-8 with a byte order mark (so accents and Arabic are read as such), ";" between fields (the list
// separator of those cultures), "," as the decimal sign, dates jj/mm/aaaa, CRLF line ends.
namespace csv {

struct Table {
    QStringList header;
    std::vector<QStringList> rows; // each a row of fields already made by field()
};

// One value as a field's text: a number with two decimals and a decimal comma, a date dd/MM/yyyy
// (empty when null or invalid), a time hh:mm:ss; any other value as `shown` (the text a list shows),
// without the marks that keep a text's order on a right-to-left screen.
QString field(const QVariant& value, const QString& shown);

// The file's text, the byte order mark excluded. A field holding ";", a quote, a line break or spaces
// at its ends is quoted, its quotes doubled. A text that a spreadsheet would take for a formula
// ("=", "+", "-", "@" first) is written after an apostrophe, so a name typed by anyone stays a name.
QString text(const Table& table);

// Writes the file, replacing one of that name; throws std::runtime_error with the reason on failure,
// leaving no half-written file behind.
void write(const QString& path, const Table& table);

} // namespace csv

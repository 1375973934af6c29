#pragma once

#include <QString>

// QTextDocument lays every table out left to right, even in a right-to-left text: a right-to-left
// report's tables are mirrored in their HTML before layout, so a template the shop edits is too.
namespace report {

// Whether the filled HTML reads right to left: dir="rtl" on its <html> or <body>.
bool readsRightToLeft(const QString& html);

// The HTML with the tables of a right-to-left text mirrored: the cells of each row in the opposite
// order (a row shorter than its table is first completed with empty cells, so a cell spanning rows or
// columns keeps its place on the other side), and a data cell without "align" aligned to the right.
// A table says its own direction with dir="rtl" or dir="ltr" (its nested tables follow it); the text
// between the cells is kept as it is. Without any right-to-left table the text is returned unchanged.
QString mirroredTables(const QString& html, bool rightToLeft);

} // namespace report

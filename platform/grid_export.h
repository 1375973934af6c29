#pragma once

#include "platform/csv_file.h"

class DataGrid;
class QWidget;

// Exporting a list to a CSV file: what its grid shows, its filter row applied, in its order, with
// the columns it shows in the order they stand.
namespace grid_export {

// The shown list as a table; a list still being read is read to its end first.
csv::Table shownTable(const DataGrid& grid);

// Asks for the file (through Dialogs, `title` its caption, `baseName`.csv proposed) and writes it; a
// failure is shown in the standard error box. False when nothing was written.
bool exportToFile(const DataGrid& grid, QWidget* parent, const QString& title, const QString& baseName);

} // namespace grid_export

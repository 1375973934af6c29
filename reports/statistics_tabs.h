#pragma once

#include "platform/data_grid.h"

#include <QString>
#include <vector>

// The tabs of the balances and statistics window, as data: each tab's caption, its lists with their
// columns and footers, and the print behind its button. A tab is added here (and its list in
// statistics_lists); the window builds whatever this table says.
namespace statistics_tabs {

enum class Format { Text, Number, Amount, Date, Time };

struct Column {
    QString field;
    QString caption; // French; translated through the window's catalogue
    Format format = Format::Text;
    DataGrid::Summary footer = DataGrid::Summary::None;
    bool centred = false;
};

struct List {
    QString dataset; // a name of statistics_lists
    QString heading; // shown above the grid when the tab holds several lists; French
    QString amount;  // the column whose footer comes from the kept sums while the list is read
    std::vector<Column> columns;
};

struct Print {
    QString templateFile;  // under etat/ of the working folder; empty: the tab's buttons are disabled
    QString reportDataset; // the name under which the template receives the list
    QString title;         // French; the preview's and the document's title
    QStringList columns;   // the columns each row gives the template; empty: every column of the list
};

struct Tab {
    QString caption; // French
    std::vector<List> lists;
    Print print;
};

const std::vector<Tab>& tabs();

} // namespace statistics_tabs

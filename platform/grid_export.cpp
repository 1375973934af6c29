#include "platform/grid_export.h"

#include "platform/data_grid.h"
#include "platform/dataset_model.h"
#include "platform/dialogs.h"

#include <QHeaderView>
#include <QTableView>

namespace grid_export {

csv::Table shownTable(const DataGrid& grid) {
    csv::Table table;
    if (!grid.model())
        return table;
    // Reading the rest of the list adds its rows to the grid (filtered and sorted as the others).
    grid.model()->dataset().rowCount();
    const QAbstractItemModel* shown = grid.view()->model();
    const QHeaderView* header = grid.view()->horizontalHeader();
    QList<int> columns; // model columns in the order they stand on screen
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            columns << column;
    }
    for (int column : columns)
        table.header << shown->headerData(column, Qt::Horizontal).toString();
    table.rows.reserve(size_t(shown->rowCount()));
    for (int row = 0; row < shown->rowCount(); ++row) {
        QStringList fields;
        fields.reserve(columns.size());
        for (int column : columns) {
            const QModelIndex index = shown->index(row, column);
            fields << csv::field(index.data(Qt::EditRole), index.data(Qt::DisplayRole).toString());
        }
        table.rows.push_back(std::move(fields));
    }
    return table;
}

bool exportToFile(const DataGrid& grid, QWidget* parent, const QString& title, const QString& baseName) {
    const QString path = Dialogs::current().saveFileName(parent, title, baseName + QStringLiteral(".csv"),
                                                         QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return false;
    return guarded(parent, [&] { csv::write(path, shownTable(grid)); });
}

} // namespace grid_export

/*
 * Presents a dataset's loaded rows to Qt's item views and relays the dataset's signals as the
 * model's own reset and insert notifications. data() turns a model column into a dataset column
 * through fieldColumns_, a cache filled by the first cell read and emptied at each rowsReset. The
 * dataset is held by a guarded pointer, so once it is destroyed the model reports no rows and
 * empty cells.
 */
#include "platform/dataset_model.h"

DatasetModel::DatasetModel(Dataset& dataset, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset), columns_(std::move(columns)) {
    // The views are told before the rows change, as the model's users expect.
    connect(&dataset, &Dataset::rowsAboutToBeReset, this, [this] {
        // A repeated announcement must not open a second reset: beginResetModel() and
        // endResetModel() go in pairs.
        if (!resetting_)
            beginResetModel();
        resetting_ = true;
    });
    connect(&dataset, &Dataset::rowsReset, this, [this] {
        fieldColumns_.clear(); // the statement, hence the columns, may have changed
        // A rowsReset that was not announced still gets its begin here, so the endResetModel()
        // below is matched.
        if (!resetting_)
            beginResetModel();
        resetting_ = false;
        endResetModel();
    });
    connect(&dataset, &Dataset::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&dataset, &Dataset::rowsAppended, this, [this] { endInsertRows(); });
}

void DatasetModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= columns_.size())
        return;
    columns_[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // Only the rows read so far: showing a list read in steps does not read the rest of it.
    return parent.isValid() || !dataset_ ? 0 : dataset_->loadedRowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !dataset_)
        return {};
    const Column& column = columns_[index.column()];
    // Filled for all columns in one pass, so that entry i belongs to columns_[i].
    if (fieldColumns_.empty())
        for (const Column& c : columns_)
            fieldColumns_.push_back(dataset_->columnIndex(c.field));
    const QVariant value = dataset_->loadedValue(index.row(), fieldColumns_[size_t(index.column())]);
    switch (role) {
    case Qt::DisplayRole:
        // The formatter also receives null values and has to cope with them.
        if (column.format)
            return column.format(value);
        return value.isNull() ? QString() : value.toString();
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

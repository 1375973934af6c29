#pragma once

#include "platform/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>
#include <vector>

// A table model over a Dataset for the grids: one model column per listed dataset column, the
// values shown through an optional formatter. The raw value is under Qt::EditRole, for sorting and sums.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        std::function<QString(const QVariant&)> format; // empty: the value's own text
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    DatasetModel(Dataset& dataset, QList<Column> columns, QObject* parent = nullptr);

    Dataset& dataset() const { return *dataset_; }
    const QList<Column>& modelColumns() const { return columns_; }
    void setCaption(int column, const QString& caption);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<Dataset> dataset_;
    QList<Column> columns_;
    mutable std::vector<int> fieldColumns_; // dataset column of each model column, found once
    bool resetting_ = false;                // between the dataset's two reset signals
};

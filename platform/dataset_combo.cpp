#include "platform/dataset_combo.h"

#include "platform/dataset.h"

#include <QLineEdit>

DatasetComboBox::DatasetComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, &DatasetComboBox::choose);
    connect(this, &QComboBox::editTextChanged, this, &DatasetComboBox::forgetChoiceIfEdited);
}

void DatasetComboBox::setDataset(Dataset* ds, const QString& displayField, const QString& keyField) {
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = ds;
    displayField_ = displayField;
    keyField_ = keyField;
    if (dataset_)
        connect(dataset_, &Dataset::rowsReset, this, &DatasetComboBox::reload);
    reload();
}

void DatasetComboBox::reload() {
    const QString text = currentText();
    filling_ = true;
    clear();
    if (dataset_ && dataset_->isOpen())
        for (int row = 0; row < dataset_->rowCount(); ++row)
            addItem(dataset_->value(row, displayField_).toString(), dataset_->value(row, keyField_));
    setCurrentIndex(-1);
    setEditText(text);
    // The chosen row stays chosen while it is listed, under its label as read now (renamed
    // elsewhere, it shows its new name). While it is not listed (the list closed to be read again,
    // or the row deleted) the box keeps its text and gives no key.
    if (chosen_) {
        const int index = findData(*chosen_);
        if (index >= 0)
            setCurrentIndex(index);
    }
    filling_ = false;
}

QString DatasetComboBox::shownText(int index) const {
    // A box limited to a column's width shows the start of a longer label.
    const QString text = itemText(index);
    return lineEdit() && lineEdit()->maxLength() < text.size() ? text.left(lineEdit()->maxLength()) : text;
}

std::optional<int> DatasetComboBox::chosenKey() const {
    if (!chosen_)
        return std::nullopt;
    const int index = findData(*chosen_);
    if (index < 0 || currentText() != shownText(index))
        return std::nullopt;
    return chosen_;
}

void DatasetComboBox::setChosenKey(std::optional<int> key) {
    const int index = key ? findData(*key) : -1;
    if (index < 0) {
        setCurrentIndex(-1);
        setEditText(QString());
        chosen_.reset();
        return;
    }
    setCurrentIndex(index);
    choose(index);
}

void DatasetComboBox::choose(int index) {
    if (index < 0 || index >= count())
        return;
    chosen_ = itemData(index).toInt();
    if (dataset_)
        dataset_->locate(keyField_, itemData(index));
}

void DatasetComboBox::forgetChoiceIfEdited(const QString& text) {
    if (filling_ || !chosen_)
        return;
    const int index = findData(*chosen_);
    if (index < 0 || text != shownText(index))
        chosen_.reset();
}

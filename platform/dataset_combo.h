#pragma once

#include <QComboBox>
#include <QPointer>
#include <optional>

class Dataset;

// An editable drop-down over a Dataset: it lists one column of its rows and accepts free text.
// It remembers which row the user chose from the list, for as long as that row's label stands
// unchanged in the box; typing turns the box into free text. Read again, the list keeps the chosen
// row chosen, under its label as it is now.
class DatasetComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DatasetComboBox(QWidget* parent = nullptr);

    // The list follows the dataset: it is filled again whenever the dataset's rows are read again.
    void setDataset(Dataset* ds, const QString& displayField, const QString& keyField);
    Dataset* dataset() const { return dataset_; }
    void reload();

    // The key of the list row whose label the user chose and which still stands unchanged in the box;
    // nullopt when the box holds typed text or nothing. Choosing a row makes it the dataset's current row.
    std::optional<int> chosenKey() const;
    void setChosenKey(std::optional<int> key);

private:
    void choose(int index);
    QString shownText(int index) const;
    void forgetChoiceIfEdited(const QString& text);

    QPointer<Dataset> dataset_;
    QString displayField_;
    QString keyField_;
    std::optional<int> chosen_; // key of the row the user chose, while its label stands
    bool filling_ = false;
};

#pragma once

#include <QLineEdit>

// An amount editor: shows "0.00", accepts the culture's decimal separator as well as '.' and ',',
// and negative amounts. An empty box reads as 0.
class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountBox(QWidget* parent = nullptr);

    double value() const;
    void setValue(double v);

    // The amount a text stands for; nullopt-free: unreadable or empty text reads as 0.
    static double parse(const QString& text);

private:
    void reformat();
};

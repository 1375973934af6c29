#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

// An amount editor: shows "0.00" with the culture's decimal separator. It reads Western,
// Arabic-Indic and Persian digits, the point, the comma or the Arabic decimal separator as the
// decimal sign, a sign in front, and digits grouped by three with spaces. What it cannot read as one
// amount stays as typed, the box marked, and reads as no amount: it never becomes another amount.
// An empty box reads as 0.
class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountBox(QWidget* parent = nullptr);

    // nullopt when the text is no amount (see parse).
    std::optional<double> value() const;
    void setValue(double v);
    bool isReadable() const { return value().has_value(); }

    // The amount a text stands for, nullopt when it cannot be read as one: letters or other signs,
    // two decimal signs ("1.234,56"), more than two decimals ("1,234": grouping or decimals?), a sign
    // alone or not in front, more than twelve digits before the decimals.
    static std::optional<double> parse(const QString& text);
    // What a window says when it refuses the box.
    static QString refusalText() {
        return QStringLiteral(
            "Montant non valide : des chiffres, un signe - devant et deux décimales au plus.");
    }

    // Why `typed` is refused, naming its fault where it has one (too many digits, two decimal signs,
    // too many decimals), else refusalText(); empty when it reads as an amount. In French.
    static QString refusalText(const QString& typed);
    // Every French text refusalText gives.
    static QStringList refusalTexts();

    // The same in the window's language, shown on the box while it holds no amount.
    void setRefusalText(const QString& text);
    // The box's refusals named by their fault, in the window's language through `translate` (which
    // takes a French text); shown on the box while it holds no amount, and given by refusal().
    void setTranslation(std::function<QString(const QString&)> translate);
    // Why the box holds no amount, in the window's language; empty while it holds one.
    QString refusal() const;

private:
    QString refusal_ = refusalText();
    std::function<QString(const QString&)> translate_;
    void reformat();
    void showWhetherReadable();
};

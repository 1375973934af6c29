#include "platform/amount_box.h"

#include <QRegularExpressionValidator>

namespace {
// Decimal separators a shop's user may type: the point, the comma and the Arabic decimal separator.
const QString kSeparators = QStringLiteral(".,\u066B");

QChar shownSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return point.size() == 1 && kSeparators.contains(point[0]) ? point[0] : QChar('.');
}
} // namespace

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[-+]?[0-9]{0,12}([.,\u066B][0-9]{0,2})?$")), this));
    // Right in both reading directions, so the decimal signs of amounts line up.
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &AmountBox::reformat);
}

double AmountBox::parse(const QString& text) {
    QString t = text.trimmed();
    for (QChar sep : kSeparators)
        t.replace(sep, QChar('.'));
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+"))
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

double AmountBox::value() const {
    return parse(text());
}

void AmountBox::setValue(double v) {
    QString t = QString::number(v == 0.0 ? 0.0 : v, 'f', 2);
    if (t == QLatin1String("-0.00"))
        t = QStringLiteral("0.00");
    t.replace('.', shownSeparator(locale()));
    setText(t);
}

void AmountBox::reformat() {
    if (!text().trimmed().isEmpty())
        setValue(value());
}

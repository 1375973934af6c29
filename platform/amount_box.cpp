#include "platform/amount_box.h"

#include <QValidator>

namespace {

const QString kDecimalSigns = QStringLiteral(".,\u066B");
// Spaces a pasted or typed amount may group its digits with (ordinary, no-break, narrow no-break).
const QString kGroupSpaces = QStringLiteral(" \u00A0\u202F");
constexpr int kMaxIntegerDigits = 12;

bool isDirectionMark(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

// Western, Arabic-Indic (U+0660..) and Persian (U+06F0..) digits; -1 for anything else.
int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    return -1;
}

// The integer part's digits, without its group spaces; false when they are not grouped by three.
bool ungroup(const QString& part, QString& digits) {
    QStringList groups{QString()};
    for (QChar c : part)
        if (kGroupSpaces.contains(c))
            groups << QString();
        else
            groups.back() += c;
    if (groups.size() > 1)
        for (int i = 0; i < groups.size(); ++i)
            if (groups[i].isEmpty() || groups[i].size() > 3 || (i > 0 && groups[i].size() != 3))
                return false;
    digits = groups.join(QString());
    return true;
}

QChar shownSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return point.size() == 1 && kDecimalSigns.contains(point[0]) ? point[0] : QChar('.');
}

// Keeps whatever is typed: what the box cannot read is shown as such, not dropped.
class KeepsWhatIsTyped : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return AmountBox::parse(input) ? Acceptable : Intermediate;
    }
};

} // namespace

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new KeepsWhatIsTyped(this));
    // Right in both reading directions, so the decimal signs of amounts line up.
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &AmountBox::reformat);
    connect(this, &QLineEdit::textChanged, this, &AmountBox::showWhetherReadable);
}

std::optional<double> AmountBox::parse(const QString& text) {
    QString t;
    for (QChar c : text)
        if (!isDirectionMark(c))
            t += c;
    t = t.trimmed();
    if (t.isEmpty())
        return 0.0;
    QString normal;
    if (t.front() == '-' || t.front() == '+' || t.front() == QChar(0x2212)) {
        if (t.front() != '+')
            normal += '-';
        t.remove(0, 1);
    }
    QString integerPart = t;
    QString decimals;
    int sign = -1;
    for (int i = 0; i < t.size(); ++i)
        if (kDecimalSigns.contains(t[i])) {
            if (sign >= 0)
                return std::nullopt; // two decimal signs
            sign = i;
        }
    if (sign >= 0) {
        integerPart = t.left(sign);
        decimals = t.mid(sign + 1);
    }
    QString integerDigits;
    if (!ungroup(integerPart, integerDigits) || decimals.size() > 2 ||
        integerDigits.size() > kMaxIntegerDigits || (integerDigits.isEmpty() && decimals.isEmpty()))
        return std::nullopt;
    for (QChar c : integerDigits + decimals)
        if (digitValue(c) < 0)
            return std::nullopt;
    for (QChar c : integerDigits)
        normal += QChar('0' + digitValue(c));
    normal += '.';
    for (QChar c : decimals)
        normal += QChar('0' + digitValue(c));
    if (integerDigits.isEmpty())
        normal.insert(normal.indexOf('.'), '0');
    bool ok = false;
    const double v = normal.toDouble(&ok);
    return ok ? std::optional<double>(v == 0.0 ? 0.0 : v) : std::nullopt;
}

std::optional<double> AmountBox::value() const {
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
    if (const std::optional<double> v = value(); v && !text().trimmed().isEmpty())
        setValue(*v);
}

void AmountBox::setRefusalText(const QString& text) {
    refusal_ = text;
    if (!isReadable())
        setToolTip(refusal_);
}

void AmountBox::showWhetherReadable() {
    const bool readable = isReadable();
    if (readable == !property("unreadable").toBool())
        return;
    setProperty("unreadable", !readable);
    QPalette p = palette();
    p.setColor(QPalette::Base, readable ? QPalette().color(QPalette::Base) : QColor(0xff, 0xd9, 0xd9));
    setPalette(p);
    setToolTip(readable ? QString() : refusal_);
}

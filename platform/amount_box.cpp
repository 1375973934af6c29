/*
 * Reads a typed amount strictly and shows on the box whether it could. All reading goes through
 * read, which returns either a value or the fault that stopped it; parse takes the value,
 * refusalText the French message for the fault. Each text change runs showWhetherReadable, which
 * colours the box and sets its tooltip, and the end of editing runs reformat, which rewrites a
 * readable amount through setValue.
 */
#include "platform/amount_box.h"

#include <QValidator>

namespace {

const QString kDecimalSigns = QStringLiteral(".,\u066B");
// Spaces a pasted or typed amount may group its digits with (ordinary, no-break, narrow no-break).
const QString kGroupSpaces = QStringLiteral(" \u00A0\u202F");
// Leading zeros count towards this limit too.
constexpr int kMaxIntegerDigits = 12;

const QString kTooManyDigits =
    QStringLiteral("Montant non valide : douze chiffres au plus avant les décimales.");
const QString kTwoDecimalSigns = QStringLiteral(
    "Montant non valide : un seul signe décimal (virgule ou point), les milliers séparés par des espaces.");
const QString kTooManyDecimals = QStringLiteral("Montant non valide : deux décimales au plus.");

enum class Fault { None, TwoDecimalSigns, TooManyDecimals, TooManyDigits, Other };

// Holds a value exactly when fault is None.
struct Reading {
    std::optional<double> value;
    Fault fault = Fault::None;
};

// Invisible characters that set the text direction; left in, one before a minus would hide the
// sign from read.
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
    // A space starts a new group: "12 345" gives "12" and "345", joined as "12345". Without a
    // space there is one group of any length. "12 34" fails on its last group, and two spaces in a
    // row fail on the empty group between them.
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

// Falls back to the point when the locale's sign is not one that read accepts, so that what
// setValue writes can be read back.
QChar shownSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return point.size() == 1 && kDecimalSigns.contains(point[0]) ? point[0] : QChar('.');
}

// Keeps whatever is typed: what the box cannot read is shown as such, not dropped.
class KeepsWhatIsTyped : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // Invalid would make the line edit reject the keystroke. Intermediate lets it stand but
        // holds back editingFinished, so reformat is not called on it.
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

namespace {

Reading read(const QString& text) {
    const auto refused = [](Fault fault) { return Reading{std::nullopt, fault}; };
    QString t;
    for (QChar c : text)
        if (!isDirectionMark(c))
            t += c;
    t = t.trimmed();
    if (t.isEmpty())
        return {0.0};
    QString normal;
    // One sign is taken off the front, U+2212 being the typographic minus. A second one stays in
    // the text and is refused as no digit.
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
                return refused(Fault::TwoDecimalSigns);
            sign = i;
        }
    if (sign >= 0) {
        integerPart = t.left(sign);
        decimals = t.mid(sign + 1);
    }
    QString integerDigits;
    if (!ungroup(integerPart, integerDigits) || (integerDigits.isEmpty() && decimals.isEmpty()))
        return refused(Fault::Other);
    // Checked before the lengths, so that a letter gives the general refusal rather than a message
    // about too many digits.
    for (QChar c : integerDigits + decimals)
        if (digitValue(c) < 0)
            return refused(Fault::Other);
    if (integerDigits.size() > kMaxIntegerDigits)
        return refused(Fault::TooManyDigits);
    if (decimals.size() > 2)
        return refused(Fault::TooManyDecimals);
    for (QChar c : integerDigits)
        normal += QChar('0' + digitValue(c));
    normal += '.';
    for (QChar c : decimals)
        normal += QChar('0' + digitValue(c));
    // "-,5" has become "-.5" by now and is made "-0.5" here.
    if (integerDigits.isEmpty())
        normal.insert(normal.indexOf('.'), '0');
    bool ok = false;
    const double v = normal.toDouble(&ok);
    // "-0" reads as plain 0, without its sign.
    return ok ? Reading{v == 0.0 ? 0.0 : v} : refused(Fault::Other);
}

} // namespace

std::optional<double> AmountBox::parse(const QString& text) {
    return read(text).value;
}

QString AmountBox::refusalText(const QString& typed) {
    switch (read(typed).fault) {
    case Fault::None:
        return {};
    case Fault::TooManyDigits:
        return kTooManyDigits;
    case Fault::TwoDecimalSigns:
        return kTwoDecimalSigns;
    case Fault::TooManyDecimals:
        return kTooManyDecimals;
    case Fault::Other:
        break;
    }
    return refusalText();
}

QStringList AmountBox::refusalTexts() {
    return {refusalText(), kTooManyDigits, kTwoDecimalSigns, kTooManyDecimals};
}

void AmountBox::setTranslation(std::function<QString(const QString&)> translate) {
    translate_ = std::move(translate);
    if (!isReadable())
        setToolTip(refusal());
}

// A translator, once set, handles every message. Without one, the text from setRefusalText stands
// in for the general message and the specific ones stay in French.
QString AmountBox::refusal() const {
    const QString french = refusalText(text());
    if (french.isEmpty())
        return {};
    if (translate_)
        return translate_(french);
    return french == refusalText() ? refusal_ : french;
}

std::optional<double> AmountBox::value() const {
    return parse(text());
}

void AmountBox::setValue(double v) {
    QString t = QString::number(v == 0.0 ? 0.0 : v, 'f', 2);
    // An amount such as -0.001 rounds to "-0.00".
    if (t == QLatin1String("-0.00"))
        t = QStringLiteral("0.00");
    t.replace('.', shownSeparator(locale()));
    setText(t);
}

void AmountBox::reformat() {
    // An empty box reads as 0 but stays empty instead of turning into "0.00".
    if (const std::optional<double> v = value(); v && !text().trimmed().isEmpty())
        setValue(*v);
}

void AmountBox::setRefusalText(const QString& text) {
    refusal_ = text;
    if (!isReadable())
        setToolTip(refusal());
}

void AmountBox::showWhetherReadable() {
    const bool readable = isReadable();
    if (!readable)
        setToolTip(refusal()); // the fault may change as the text does
    // The property holds the state last shown; unset at first, it counts as readable. The palette
    // changes only when that state does.
    if (readable == !property("unreadable").toBool())
        return;
    setProperty("unreadable", !readable);
    QPalette p = palette();
    p.setColor(QPalette::Base, readable ? QPalette().color(QPalette::Base) : QColor(0xff, 0xd9, 0xd9));
    setPalette(p);
    setToolTip(readable ? QString() : refusal());
}

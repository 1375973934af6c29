#include "reports/arabic_number_words.h"

#include <QStringList>
#include <array>

namespace {

// The words of the units, tens and hundreds, in the masculine a counted dinar takes.
const std::array<QString, 11> kUnits{QString(),
                                     QStringLiteral("واحد"),
                                     QStringLiteral("اثنان"),
                                     QStringLiteral("ثلاثة"),
                                     QStringLiteral("أربعة"),
                                     QStringLiteral("خمسة"),
                                     QStringLiteral("ستة"),
                                     QStringLiteral("سبعة"),
                                     QStringLiteral("ثمانية"),
                                     QStringLiteral("تسعة"),
                                     QStringLiteral("عشرة")};
const std::array<QString, 10> kTens{QString(),
                                    QString(),
                                    QStringLiteral("عشرون"),
                                    QStringLiteral("ثلاثون"),
                                    QStringLiteral("أربعون"),
                                    QStringLiteral("خمسون"),
                                    QStringLiteral("ستون"),
                                    QStringLiteral("سبعون"),
                                    QStringLiteral("ثمانون"),
                                    QStringLiteral("تسعون")};
const std::array<QString, 10> kHundreds{QString(),
                                        QStringLiteral("مائة"),
                                        QStringLiteral("مائتان"),
                                        QStringLiteral("ثلاثمائة"),
                                        QStringLiteral("أربعمائة"),
                                        QStringLiteral("خمسمائة"),
                                        QStringLiteral("ستمائة"),
                                        QStringLiteral("سبعمائة"),
                                        QStringLiteral("ثمانمائة"),
                                        QStringLiteral("تسعمائة")};

// A thousand, a million, a milliard: alone, two of them, three to ten, eleven and more (accusative).
struct Scale {
    qint64 size;
    QString one, two, few, many;
};
const std::array<Scale, 3> kScales{Scale{1'000'000'000, QStringLiteral("مليار"), QStringLiteral("ملياران"),
                                         QStringLiteral("مليارات"), QStringLiteral("مليارا")},
                                   Scale{1'000'000, QStringLiteral("مليون"), QStringLiteral("مليونان"),
                                         QStringLiteral("ملايين"), QStringLiteral("مليونا")},
                                   Scale{1'000, QStringLiteral("ألف"), QStringLiteral("ألفان"),
                                         QStringLiteral("آلاف"), QStringLiteral("ألفا")}};

const QString kAnd = QStringLiteral(" و");

QString below100(int n) {
    if (n <= 10)
        return kUnits[n];
    if (n == 11)
        return QStringLiteral("أحد عشر");
    if (n == 12)
        return QStringLiteral("اثنا عشر");
    if (n < 20)
        return kUnits[n - 10] + QStringLiteral(" عشر");
    const int unit = n % 10;
    return unit == 0 ? kTens[n / 10] : kUnits[unit] + kAnd + kTens[n / 10];
}

QString below1000(int n) {
    const int rest = n % 100;
    if (n < 100)
        return below100(n);
    return rest == 0 ? kHundreds[n / 100] : kHundreds[n / 100] + kAnd + below100(rest);
}

// Up to ten of a scale: the scale's own word for one and two, the number and the plural after.
QString fewOf(int n, const Scale& scale) {
    if (n == 1)
        return scale.one;
    if (n == 2)
        return scale.two;
    return below100(n) + u' ' + scale.few;
}

// `count` (1 to 999) of a scale: the counted word follows the last number word it agrees with.
QString countOf(int count, const Scale& scale) {
    const int rest = count % 100;
    if (count <= 10)
        return fewOf(count, scale);
    if (count < 100)
        return below100(count) + u' ' + scale.many;
    const int hundreds = count / 100;
    if (rest == 0) // two hundred thousand: the dual in its construct form
        return (hundreds == 2 ? QStringLiteral("مائتا") : kHundreds[hundreds]) + u' ' + scale.one;
    if (rest <= 10)
        return kHundreds[hundreds] + kAnd + fewOf(rest, scale);
    return below1000(count) + u' ' + scale.many;
}

} // namespace

QString arabicNumberWords(qint64 number) {
    if (number < 0)
        number = -number;
    if (number == 0)
        return QStringLiteral("صفر");
    QStringList parts;
    for (const Scale& scale : kScales) {
        const qint64 count = number / scale.size;
        number %= scale.size;
        if (count == 0)
            continue;
        if (count > 999) // a thousand milliards and more: the count is itself a number in words
            parts << arabicNumberWords(count) + u' ' + scale.one;
        else
            parts << countOf(static_cast<int>(count), scale);
    }
    if (number > 0)
        parts << below1000(static_cast<int>(number));
    return parts.join(kAnd);
}

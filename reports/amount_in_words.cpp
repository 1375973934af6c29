#include "reports/amount_in_words.h"

#include "reports/arabic_number_words.h"

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace {

// Making a formatter reads ICU's rules: once for the run. ICU's French spell-out follows the French
// rules ("deux cents", "deux cent un", "mille" invariable, "un million"); its Arabic does not read as a
// receipt does ("ثلاثة مائة"), hence arabicNumberWords.
const icu::RuleBasedNumberFormat* frenchSpeller() {
    static const std::unique_ptr<icu::RuleBasedNumberFormat> french = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto format =
            std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale("fr"), status);
        return U_SUCCESS(status) ? std::move(format) : nullptr;
    }();
    return french.get();
}

QString frenchWords(qint64 number) {
    const icu::RuleBasedNumberFormat* format = frenchSpeller();
    if (!format)
        return QString::number(number);
    icu::UnicodeString words;
    format->format(static_cast<int64_t>(number), words);
    // ICU hyphens "vingt-et-un" as the 1990 spelling does while it writes the rest the traditional
    // way ("mille deux cents"): a receipt writes "vingt et un" with the rest.
    return QString(reinterpret_cast<const QChar*>(words.getBuffer()), words.length())
        .replace(QLatin1String("-et-"), QLatin1String(" et "));
}

// "un dinar", "deux dinars", "un million de dinars": "de" after a number that ends on million or milliard.
QString frenchCount(qint64 number, const QString& singular, const QString& plural) {
    const QString words = frenchWords(number);
    const bool large =
        words.endsWith(QLatin1String("million")) || words.endsWith(QLatin1String("millions")) ||
        words.endsWith(QLatin1String("milliard")) || words.endsWith(QLatin1String("milliards"));
    return words + (large ? QStringLiteral(" de ") : QStringLiteral(" ")) + (number >= 2 ? plural : singular);
}

QString french(qint64 dinars, qint64 centimes) {
    const QString cents = frenchCount(centimes, QStringLiteral("centime"), QStringLiteral("centimes"));
    if (dinars == 0 && centimes != 0)
        return cents;
    const QString whole = frenchCount(dinars, QStringLiteral("dinar"), QStringLiteral("dinars"));
    return centimes == 0 ? whole : whole + QStringLiteral(" et ") + cents;
}

// The receipt's form: the number in words, then "دينار جزائري" and "سنتيم" whatever the number.
QString arabic(qint64 dinars, qint64 centimes) {
    const QString cents = arabicNumberWords(centimes) + QStringLiteral(" سنتيم");
    if (dinars == 0 && centimes != 0)
        return cents;
    const QString whole = arabicNumberWords(dinars) + QStringLiteral(" دينار جزائري");
    return centimes == 0 ? whole : whole + QStringLiteral(" و") + cents;
}

} // namespace

QString amountInWords(double amount, Language language) {
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    const qint64 dinars = cents / 100;
    const qint64 centimes = cents % 100;
    const bool inArabic = language == Language::Arabic;
    QString words = inArabic ? arabic(dinars, centimes) : french(dinars, centimes);
    if (amount < 0 && cents != 0)
        words = (inArabic ? QStringLiteral("ناقص ") : QStringLiteral("moins ")) + words;
    return words;
}

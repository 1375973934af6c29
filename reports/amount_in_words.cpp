#include "reports/amount_in_words.h"

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace {

// Making a formatter reads ICU's rules: once per language for the run.
const icu::RuleBasedNumberFormat* speller(Language language) {
    auto make = [](const char* locale) {
        UErrorCode status = U_ZERO_ERROR;
        auto format =
            std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale(locale), status);
        return U_SUCCESS(status) ? std::move(format) : nullptr;
    };
    static const std::unique_ptr<icu::RuleBasedNumberFormat> arabic = make("ar");
    static const std::unique_ptr<icu::RuleBasedNumberFormat> french = make("fr");
    return language == Language::Arabic ? arabic.get() : french.get();
}

QString spelled(Language language, qint64 number) {
    const icu::RuleBasedNumberFormat* format = speller(language);
    if (!format)
        return QString::number(number);
    icu::UnicodeString words;
    format->format(static_cast<int64_t>(number), words);
    return QString(reinterpret_cast<const QChar*>(words.getBuffer()), words.length());
}

} // namespace

QString amountInWords(double amount, Language language) {
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    const qint64 dinars = cents / 100;
    const qint64 centimes = cents % 100;
    const bool arabic = language == Language::Arabic;
    QString words =
        spelled(language, dinars) + (arabic ? QStringLiteral(" دينار") : QStringLiteral(" dinars"));
    if (centimes != 0)
        words += (arabic ? QStringLiteral(" و ") : QStringLiteral(" et ")) + spelled(language, centimes) +
                 (arabic ? QStringLiteral(" سنتيم") : QStringLiteral(" centimes"));
    if (amount < 0 && cents != 0)
        words = (arabic ? QStringLiteral("ناقص ") : QStringLiteral("moins ")) + words;
    return words;
}

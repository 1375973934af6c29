/*
 * Turns the shop's stored print language into the language and template name of each kind of
 * print, and formats the amounts printed. An unset choice is kept as a case of its own, because
 * vouchers and lists then fall back differently.
 */
#include "reports/print_language.h"

#include "data/options.h"

#include "data/data_module.h"
#include "platform/text_isolation.h"

namespace print_language {

namespace {
const QString kFrench = QStringLiteral("fr");
const QString kArabic = QStringLiteral("ar");
} // namespace

Choice read(DataModule1& dm) {
    // Read at each print: a choice made on another workstation holds at once.
    const fb::Rows rows =
        dm.connection().query(QStringLiteral("SELECT PARAM FROM OPTION_KORVAL WHERE OPTI = ?"), {kOption});
    const QString value =
        rows.values.empty() ? QString() : rows.values.front()[0].toString().trimmed().toLower();
    // No row, an empty value or an unknown one all mean that no choice was made.
    return value == kFrench ? Choice::French : value == kArabic ? Choice::Arabic : Choice::AsBefore;
}

void write(DataModule1& dm, Choice choice) {
    // AsBefore is stored as an empty text, which read turns back into AsBefore.
    writeString(dm, kOption,
                choice == Choice::French   ? kFrench
                : choice == Choice::Arabic ? kArabic
                                           : QString());
}

Language ofVouchers(Choice choice) {
    // AsBefore falls to Arabic here.
    return choice == Choice::French ? Language::French : Language::Arabic;
}

Language ofLists(Choice choice, Language interfaceLanguage) {
    return choice == Choice::AsBefore ? interfaceLanguage : ofVouchers(choice);
}

QString templateName(const QString& baseName, Language language) {
    return language == Language::French ? baseName + QStringLiteral("_fr") : baseName;
}

QString amount(double value) {
    // Negative zero compares equal to 0.0 and is replaced by it. A small negative such as -0.004
    // still rounds to "-0.00", so the text is checked as well.
    QString text = QString::number(value == 0.0 ? 0.0 : value, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    text.replace(u'.', u',');
    return text_isolation::leftToRight(text);
}

} // namespace print_language

/*
 * Checks a typed name and password against the current row of the user list, and turns the two
 * language choices into stored option texts and back. The check cannot move the list, so the
 * caller must select the user's row first. A missing or unknown option text stays an empty choice,
 * and becomes Arabic only in interfaceLanguageOf and writingMarkerOf.
 */
#include "data/login.h"

#include "data/data_module.h"
#include "data/options.h"
#include "data/password_hash.h"
#include "platform/dataset.h"

namespace login {

Dataset* makeUserList(DataModule1& dm, QObject* parent) {
    return new Dataset(dm.connection(), QStringLiteral("UTILISATEUR"), kUserListSql, parent);
}

Check check(const Dataset& users, const QString& typedName, const QString& typedPassword) {
    if (typedName.isEmpty() || typedPassword.isEmpty())
        return Check::Incomplete;
    // Without a current row there is no name or hash to compare, so the attempt is refused before
    // any field is read.
    if (users.currentRow() < 0)
        return Check::Refused;
    const QString name = users.field(QStringLiteral("NOM_USER")).toString();
    if (name != typedName)
        return Check::Refused;
    const QString stored = users.field(QStringLiteral("MOT_PASS")).toString();
    // Upper-casing makes "abc" and "ABC" the same password. The stored hash must therefore be made
    // from the upper-case text: one made from "abc" would match nothing typed here.
    return password_hash::verify(stored, typedPassword.toUpper()) ? Check::Accepted : Check::Refused;
}

std::optional<Language> interfaceFromOption(const QString& value) {
    if (value == language_option::kArabic)
        return Language::Arabic;
    if (value == language_option::kFrench)
        return Language::French;
    return std::nullopt;
}

std::optional<Language> writingFromOption(const QString& value) {
    if (value == language_option::kArabicWriting)
        return Language::Arabic;
    if (value == language_option::kFrenchWriting)
        return Language::French;
    return std::nullopt;
}

QString interfaceOption(Language language) {
    return language == Language::Arabic ? language_option::kArabic : language_option::kFrench;
}

QString writingOption(Language language) {
    return language == Language::Arabic ? language_option::kArabicWriting : language_option::kFrenchWriting;
}

LanguageChoice readLanguageChoice(DataModule1& dm) {
    LanguageChoice choice;
    choice.interface = interfaceFromOption(ReadString(dm, language_option::kInterfaceKey));
    choice.writing = writingFromOption(ReadString(dm, language_option::kWritingKey));
    return choice;
}

void storeInterface(DataModule1& dm, Language language) {
    writeString(dm, language_option::kInterfaceKey, interfaceOption(language));
}

void storeWriting(DataModule1& dm, Language language) {
    writeString(dm, language_option::kWritingKey, writingOption(language));
}

Language interfaceLanguageOf(const LanguageChoice& choice) {
    // The default applies to this result only: the choice itself stays empty and nothing is
    // stored.
    return choice.interface.value_or(Language::Arabic);
}

QString writingMarkerOf(const LanguageChoice& choice) {
    return writingOption(choice.writing.value_or(Language::Arabic));
}

} // namespace login

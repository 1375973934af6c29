#pragma once

#include "platform/language.h"

#include <QString>
#include <optional>

class DataModule1;
class Dataset;
class QObject;

namespace login {

// The user list of the login window, in key order.
inline const QString kUserListSql = QStringLiteral("Select * from UTILISATEUR ORDER BY CODE_USER_AUTO");
Dataset* makeUserList(DataModule1& dm, QObject* parent);

enum class Check {
    Incomplete, // a box is empty: nothing happens
    Accepted,
    Refused,
};

// "Entrer": the current row of the user list must carry exactly the name of the user box, and the
// typed password (taken in upper case) must match the hash it keeps.
Check check(const Dataset& users, const QString& typedName, const QString& typedPassword);

// Failed attempts of the run; the third one ends the application.
class Attempts {
public:
    static constexpr int kAllowed = 3;
    // Records a failure; true when no attempt is left.
    bool fail() { return ++failures_ >= kAllowed; }
    int failures() const { return failures_; }

private:
    int failures_ = 0;
};
inline const QString kFailureMessage = QStringLiteral("معلومات المستخدم غير موجودة");
inline const QString kTooManyFailuresMessage = QStringLiteral("Vous n'avez le droit qu'au 3 essais...");

// The two language groups: which button is checked, if any.
struct LanguageChoice {
    std::optional<Language> interface;
    std::optional<Language> writing;
};

// Option values to and from the buttons; any other stored value checks no button.
std::optional<Language> interfaceFromOption(const QString& value);
std::optional<Language> writingFromOption(const QString& value);
QString interfaceOption(Language language);
QString writingOption(Language language);

// Reads "interface" then "interface_ecreture". Throws fb::Error when the options cannot be read.
LanguageChoice readLanguageChoice(DataModule1& dm);
void storeInterface(DataModule1& dm, Language language);
void storeWriting(DataModule1& dm, Language language);

// What a successful login gives the main window: Arabic unless "Francais" is checked.
Language interfaceLanguageOf(const LanguageChoice& choice);
QString writingMarkerOf(const LanguageChoice& choice);

} // namespace login

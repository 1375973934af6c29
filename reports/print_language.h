#pragma once

#include "platform/language.h"

#include <QString>

class DataModule1;

// The language of the prints a shop hands to its clients, chosen with the company header and kept for
// the whole shop in the option "LANGUE_IMPRESSION" (OPTION_KORVAL). Without a choice the prints are as
// they always were: vouchers, tickets and statements in Arabic, statistics lists in the interface's
// language.
namespace print_language {

enum class Choice { AsBefore, French, Arabic };

inline const QString kOption = QStringLiteral("LANGUE_IMPRESSION");

Choice read(DataModule1& dm);
void write(DataModule1& dm, Choice choice); // committed at once

// The language of a voucher, a ticket or a statement.
Language ofVouchers(Choice choice);
// The language of a statistics list or the age of debts, the interface being in `interfaceLanguage`.
Language ofLists(Choice choice, Language interfaceLanguage);

// The template of that print in that language: "un_client" in Arabic, "un_client_fr" in French.
QString templateName(const QString& baseName, Language language);

// An amount as every print writes it, as the windows do: two decimals after a comma, no grouping,
// kept left to right inside Arabic text ("1011595,17", "-300,00").
QString amount(double value);

} // namespace print_language

#pragma once

#include "platform/language.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class DataModule1;

namespace report {
class Report;
}

// The reminder letters and the message of a late client, from the shop's templates: a letter per level
// ("relance_1" ... "relance_3", "_fr" for French, under etat/) and the message ("relance_message.html",
// "relance_message_fr.html", whose text is the message), in the print language.
namespace reminder_letters {

// The template of a level's letter in a language: "relance_2.html", "relance_2_fr.html".
QString letterTemplate(int level, Language language);
QString messageTemplate(Language language);

struct Addressee {
    int tiers = 0;
    int level = 1;
};

// What a letter's template receives:
//   ENTETE_ENTREPRISE: the shop's header (its row under "current", as the vouchers have it);
//   client: NUM_CLIENT, NOM_PRENOM, TELEPHONE;
//   au (dd/MM/yyyy), niveau, solde (as the windows write it), solde_lettres (in words, in the language),
//   credits: one per credit still owed, oldest first: DATE_CREDIT, montant, reste, age (days);
//   age (days of the oldest), arabic / french, langue.
// Throws fb::Error.
QVariantMap letterValues(DataModule1& dm, const Addressee& addressee, const QDate& asOf, Language language);

// The letters of the clients, one page each, in their order. Throws fb::Error, report::ReportError.
std::shared_ptr<report::Report> letters(DataModule1& dm, const QString& templateFolder,
                                        const std::vector<Addressee>& addressees, const QDate& asOf,
                                        Language language);

// Whether a template's base name is a reminder's: "relance_1" ... "relance_3", "relance_message", with
// "_fr" or without.
bool isReminderTemplate(const QString& baseName);
// What the reminder template of that base name receives for the client at the date (its level's letter,
// or the message), in the template's language; sample figures for a client of the shop when `tiers` is
// 0 or owes nothing, so that the template editor shows every tag filled. Throws fb::Error.
QVariantMap templateValues(DataModule1& dm, const QString& baseName, int tiers, const QDate& asOf);

// The message of one client, ready to paste: its name, its balance, the shop's name and phone.
// Throws fb::Error, report::ReportError.
QString message(DataModule1& dm, const QString& templateFolder, int tiers, const QDate& asOf,
                Language language);

} // namespace reminder_letters

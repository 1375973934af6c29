/*
 * Fills the reminder templates with what a client owes at a given day. `letters` makes one report
 * with a section per addressee, `message` gives a short plain text, and `templateValues` gives the
 * values for any reminder template, with an invented client when there is no debt to show.
 * Template names carry the level and the language, built by `letterTemplate` and `messageTemplate`
 * and taken apart again by `templateValues`. The real and the sample values must offer the same
 * keys, since the same templates are filled from both.
 */
#include "reports/reminder_letters.h"

#include "data/data_module.h"
#include "platform/dataset.h"
#include "platform/firebird/fb_error.h"
#include "platform/report/report.h"
#include "platform/report/template_fill.h"
#include "reports/amount_in_words.h"
#include "reports/company_header.h"
#include "reports/print_language.h"
#include "reports/reminders.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>
#include <map>
#include <tuple>

namespace reminder_letters {

namespace {

// Only "current" goes through `printedRow`; the other values stay as the dataset gives them.
// Letters receive the whole map, messages only two fields of "current".
QVariantMap headerRow(DataModule1& dm) {
    Dataset& header = dm.ENTETE_ENTREPRISE_SEL();
    header.open();
    QVariantMap values = report::datasetValues(header);
    values.insert(QStringLiteral("current"),
                  company_header::printedRow(values.value(QStringLiteral("current")).toMap()));
    return values;
}

// Throws when the client no longer exists, so no letter or message is made for an empty name.
// Every column is turned into text under its own name, and a null becomes an empty text.
QVariantMap clientRow(DataModule1& dm, int tiers) {
    const fb::Rows rows = dm.connection().query(
        QStringLiteral("SELECT NUM_CLIENT, NOM_PRENOM, TELEPHONE FROM TIERS WHERE NUM_CLIENT_AUTO = ?"),
        {tiers});
    if (rows.values.empty())
        throw fb::Error(QStringLiteral("Ce client n'existe plus."));
    QVariantMap client;
    for (int c = 0; c < rows.columns.size(); ++c)
        client[rows.columns[c]] = rows.values.front()[c].toString();
    return client;
}

// Has the same three keys as `clientRow`, so that it can stand in its place; a column added there
// is needed here too.
QVariantMap sampleClient() {
    return {{QStringLiteral("NUM_CLIENT"), QStringLiteral("C0001")},
            {QStringLiteral("NOM_PRENOM"), QStringLiteral("CLIENT EXEMPLE")},
            {QStringLiteral("TELEPHONE"), QStringLiteral("0550 00 00 00")}};
}

// Removes the invisible Unicode marks (U+2066 to U+2069) that isolate a run of text from the
// direction around it. They keep amounts in order on an Arabic page, but a message is plain text
// and goes without them.
QString withoutIsolation(QString text) {
    for (char16_t mark : {u'\u2066', u'\u2067', u'\u2068', u'\u2069'})
        text.remove(QChar(mark));
    return text;
}

} // namespace

// A level outside 1 to 3 takes the nearest one: 0 gives "relance_1", 5 gives "relance_3".
QString letterTemplate(int level, Language language) {
    return print_language::templateName(QStringLiteral("relance_%1").arg(std::clamp(level, 1, 3)), language) +
           QStringLiteral(".html");
}

QString messageTemplate(Language language) {
    return print_language::templateName(QStringLiteral("relance_message"), language) +
           QStringLiteral(".html");
}

namespace {

// The header is passed in rather than read here, so that `letters` reads it once for the whole
// batch. The debt and the client are read for each addressee.
QVariantMap letterValuesWith(DataModule1& dm, const QVariantMap& header, const Addressee& addressee,
                             const QDate& asOf, Language language) {
    const reminders::Debt debt = reminders::debtOf(dm.connection(), addressee.tiers, asOf);
    QVariantList credits;
    for (const reminders::UnpaidCredit& c : debt.credits)
        credits << QVariantMap{{QStringLiteral("DATE_CREDIT"), report::text(c.date)},
                               {QStringLiteral("montant"), print_language::amount(c.amount)},
                               {QStringLiteral("reste"), print_language::amount(c.unpaid)},
                               {QStringLiteral("age"), QString::number(c.age)}};
    const bool arabic = language == Language::Arabic;
    // The "age" outside the list is that of the first unpaid credit, or "0" when none is left.
    // "arabic" and "french" are always opposite, so a template can test either.
    return {{QStringLiteral("ENTETE_ENTREPRISE"), header},
            {QStringLiteral("client"), clientRow(dm, addressee.tiers)},
            {QStringLiteral("au"), report::text(asOf)},
            {QStringLiteral("niveau"), QString::number(addressee.level)},
            {QStringLiteral("solde"), print_language::amount(debt.balance)},
            {QStringLiteral("solde_lettres"), amountInWords(debt.balance, language)},
            {QStringLiteral("credits"), credits},
            {QStringLiteral("age"),
             debt.credits.empty() ? QStringLiteral("0") : QString::number(debt.credits.front().age)},
            {QStringLiteral("arabic"), arabic},
            {QStringLiteral("french"), !arabic},
            {QStringLiteral("langue"), arabic ? QStringLiteral("ar") : QStringLiteral("fr")}};
}

} // namespace

QVariantMap letterValues(DataModule1& dm, const Addressee& addressee, const QDate& asOf, Language language) {
    return letterValuesWith(dm, headerRow(dm), addressee, asOf, language);
}

std::shared_ptr<report::Report> letters(DataModule1& dm, const QString& templateFolder,
                                        const std::vector<Addressee>& addressees, const QDate& asOf,
                                        Language language) {
    // Every letter is read and filled here, where a fault can still be told; each is laid out only when
    // the preview asks for its page, so the first shows before the others are laid out.
    const QVariantMap header = headerRow(dm);
    // Keyed by file name. With levels held to 1 to 3 and a single language, at most three files
    // are read, however many addressees there are.
    std::map<QString, QString> templates;
    std::vector<QString> filled;
    filled.reserve(addressees.size());
    // Sections follow the order of `addressees`. An exception for one of them, such as a client
    // deleted meanwhile, leaves the loop and no report is made for the others either.
    for (const Addressee& a : addressees) {
        const QString name = letterTemplate(a.level, language);
        auto text = templates.find(name);
        if (text == templates.end())
            text = templates.emplace(name, report::readTemplate(QDir(templateFolder).filePath(name))).first;
        filled.push_back(
            report::fillTemplate(text->second, letterValuesWith(dm, header, a, asOf, language), name));
    }
    return report::Report::fromSections(std::move(filled));
}

namespace {

// Client and balance come from the caller, so a real client and the sample share this code. The
// header is read at each call, as messages are made one at a time.
QVariantMap messageValues(DataModule1& dm, const QVariantMap& client, double balance, const QDate& asOf) {
    const QVariantMap header = headerRow(dm).value(QStringLiteral("current")).toMap();
    return {{QStringLiteral("client"), client},
            {QStringLiteral("solde"), withoutIsolation(print_language::amount(balance))},
            {QStringLiteral("au"), report::text(asOf)},
            {QStringLiteral("boutique"), header.value(QStringLiteral("LIBELLE_ENTREPRISE")).toString()},
            {QStringLiteral("telephone"), withoutIsolation(header.value(QStringLiteral("TELEPHONES")).toString())}};
}

// Matches the whole base name, without ".html". Group 1 is the level or "message", group 2 is
// "_fr" or empty: "relance_2_fr" gives "2" and "_fr", while "relance_4" does not match. Compiled
// once, at the first call.
const QRegularExpression& reminderTemplateName() {
    static const QRegularExpression name(QStringLiteral("^relance_([123]|message)(_fr)?$"));
    return name;
}

// A client of the shop as the editor shows a template without one: two credits, one paid in part.
QVariantMap sampleLetterValues(DataModule1& dm, int level, const QDate& asOf, Language language) {
    // Must stay the sum of the unpaid parts below: 7500 left of 10000, plus 5000 untouched, makes
    // 12500.
    const double balance = 12500.0;
    QVariantList credits;
    for (const auto& [days, amount, unpaid] : {std::tuple{95, 10000.0, 7500.0}, std::tuple{40, 5000.0, 5000.0}})
        credits << QVariantMap{{QStringLiteral("DATE_CREDIT"), report::text(asOf.addDays(-days))},
                               {QStringLiteral("montant"), print_language::amount(amount)},
                               {QStringLiteral("reste"), print_language::amount(unpaid)},
                               {QStringLiteral("age"), QString::number(days)}};
    const bool arabic = language == Language::Arabic;
    // The keys are those of `letterValuesWith`; one added there must be added here. "95" repeats
    // the age of the first sample credit and changes with it.
    return {{QStringLiteral("ENTETE_ENTREPRISE"), headerRow(dm)},
            {QStringLiteral("client"), sampleClient()},
            {QStringLiteral("au"), report::text(asOf)},
            {QStringLiteral("niveau"), QString::number(level)},
            {QStringLiteral("solde"), print_language::amount(balance)},
            {QStringLiteral("solde_lettres"), amountInWords(balance, language)},
            {QStringLiteral("credits"), credits},
            {QStringLiteral("age"), QStringLiteral("95")},
            {QStringLiteral("arabic"), arabic},
            {QStringLiteral("french"), !arabic},
            {QStringLiteral("langue"), arabic ? QStringLiteral("ar") : QStringLiteral("fr")}};
}

} // namespace

bool isReminderTemplate(const QString& baseName) {
    return reminderTemplateName().match(baseName).hasMatch();
}

// Expects a name accepted by `isReminderTemplate`. Any other leaves both groups empty and is
// treated as an Arabic letter of level 1.
QVariantMap templateValues(DataModule1& dm, const QString& baseName, int tiers, const QDate& asOf) {
    const QRegularExpressionMatch name = reminderTemplateName().match(baseName);
    const Language language = name.captured(2).isEmpty() ? Language::Arabic : Language::French;
    const bool letter = name.captured(1) != QLatin1String("message");
    // A message has no level; the 1 only fills the variable and is not used on that path.
    const int level = letter ? std::clamp(name.captured(1).toInt(), 1, 3) : 1;
    const double owed = tiers != 0 ? reminders::debtOf(dm.connection(), tiers, asOf).balance : 0.0;
    // Amounts are doubles, so anything under half a hundredth counts as nothing owed: 0.004 shows
    // the sample, 0.01 the real client. No tiers (0) and a negative balance show the sample too.
    if (owed < 0.005)
        return letter ? sampleLetterValues(dm, level, asOf, language)
                      : messageValues(dm, sampleClient(), 12500.0, asOf);
    return letter ? letterValues(dm, {tiers, level}, asOf, language)
                  : messageValues(dm, clientRow(dm, tiers), owed, asOf);
}

// Reads the debt and the client afresh, and throws as `clientRow` does when the client is gone.
QString message(DataModule1& dm, const QString& templateFolder, int tiers, const QDate& asOf,
                Language language) {
    const reminders::Debt debt = reminders::debtOf(dm.connection(), tiers, asOf);
    const QVariantMap values = messageValues(dm, clientRow(dm, tiers), debt.balance, asOf);
    const QString name = messageTemplate(language);
    // An HTML page, so that the template editor shows it with the letters; the message is its text.
    const QString html =
        report::fillTemplate(report::readTemplate(QDir(templateFolder).filePath(name)), values, name);
    // `fromHtml` drops the markup and turns entities back into characters. The marks are removed
    // once more because the template or the client's name may hold some of their own. `simplified`
    // then makes each line break or run of spaces one space, so the message is a single line
    // whatever the layout of the page.
    return withoutIsolation(QTextDocumentFragment::fromHtml(html).toPlainText()).simplified();
}

} // namespace reminder_letters

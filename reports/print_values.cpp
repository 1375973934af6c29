/*
 * Builds the map of named values that a voucher or statement template is filled from. reportValues
 * is the entry point: it takes the entries of one tiers, adds them up into the statement and the
 * balances, and joins the selected credit and payment, the company header, the tiers row and the
 * date. Sums are made on the raw rows; what goes into the map is already formatted text, apart
 * from a few flags. The entries must come in date, time and key order, as both queries here return
 * them, because running balances depend on it. Listed tells which lists need their rows built.
 */
#include "reports/print_values.h"

#include "data/data_module.h"
#include "platform/dataset.h"
#include "platform/report/report.h"
#include "platform/text_isolation.h"
#include "reports/amount_in_words.h"
#include "reports/company_header.h"
#include "reports/print_language.h"

#include <QDateTime>

namespace print_values {

namespace {

const QString kEntryColumns = QStringLiteral(
    "C.NUM_CREDIT_AUTO, C.NUM_CLIENT_AUTO, C.SOMME_CREDIT, C.DATE_CREDIT, C.OBSERVATION_CREDIT, "
    "C.CODE_USER_AUTO, C.NOM_USER, C.TIME_CREDIT, C.SOMME_VSERMENT, C.TYPE_VERSEMENT, C.TYPE_TIERS, "
    "C.VALIDER_TIERS, C.CLE_OBSERVATION_CREDIT, C.CLE_OBSERVATION_VERSEMENT, C.TYPE_PIECE, C.NUM_PIECE, "
    "C.REMARQUE");
// The columns that CREDIT also has get the suffix _1. rowOf stores values by column name, so
// without it the tiers's value would replace the entry's.
const QString kTiersColumns = QStringLiteral(
    "T.NUM_CLIENT_AUTO AS NUM_CLIENT_AUTO_1, T.NUM_CLIENT, T.NOM_PRENOM, T.TELEPHONE, T.SOLDE_MAX, "
    "T.SOLDE_ACTUEL, T.OBSERVATION, T.DATE_LIMITE_REGLEMENT, T.CHOIX_DATE_LIMITE, "
    "T.TYPE_TIERS AS TYPE_TIERS_1, T.VALIDER_TIERS AS VALIDER_TIERS_1, T.TELEPHONE2, T.FAX, "
    "T.CLE_FAMILLE_TIERS");

// As the windows write it, isolated left to right whatever the print's language.
QString printed(double value) {
    return print_language::amount(value);
}

// A text typed in the shop keeps its own direction inside the right-to-left report: "12, rue Larbi
// Ben M'hidi" is not turned into "rue Larbi Ben M'hidi ,12" (first strong isolate).
QString isolated(const QString& text) {
    return text_isolation::ownDirection(text);
}

// One row as texts under its column names. The results are for display only: an amount is already
// rounded, has a comma and carries isolation marks, so calculations must read the row itself.
QVariantMap rowOf(const fb::Rows& rows, int row) {
    QVariantMap values;
    const auto& line = rows.values[row];
    for (int c = 0; c < rows.columns.size(); ++c) {
        const QVariant& v = line[c];
        // Tested before the types, so that a missing amount prints as nothing and not as "0,00".
        if (v.isNull())
            values.insert(rows.columns[c], QString());
        else if (v.typeId() == QMetaType::Double)
            values.insert(rows.columns[c], printed(v.toDouble()));
        else if (v.typeId() == QMetaType::QString)
            values.insert(rows.columns[c], isolated(v.toString()));
        else
            values.insert(rows.columns[c], report::text(v));
    }
    return values;
}

// Without `listed` the rows are not formatted, which spares the work on a long list, but the
// count, the empty flag and the current row are still given. A current row out of range, such as
// -1, gives an empty map.
QVariantMap listOf(const fb::Rows& rows, int current, bool listed = true) {
    const int count = static_cast<int>(rows.values.size());
    QVariantList all;
    if (listed) {
        all.reserve(count);
        for (int r = 0; r < count; ++r)
            all.append(rowOf(rows, r));
    }
    const bool hasCurrent = current >= 0 && current < count;
    return {{QStringLiteral("rows"), all},
            {QStringLiteral("current"), hasCurrent ? rowOf(rows, current) : QVariantMap()},
            {QStringLiteral("count"), QString::number(count)},
            {QStringLiteral("empty"), count == 0}};
}

// The statement's rows (of the period), each with its running balance, and its totals; the rows
// themselves only when `listed`.
QVariantMap statementOf(const fb::Rows& rows, bool listed, const Period& period) {
    const int credit = rows.columnIndex(QStringLiteral("SOMME_CREDIT"));
    const int payment = rows.columnIndex(QStringLiteral("SOMME_VSERMENT"));
    const int date = rows.columnIndex(QStringLiteral("DATE_CREDIT"));
    double balance = 0, credits = 0, payments = 0;
    QVariantList shown;
    for (int r = 0; r < static_cast<int>(rows.values.size()); ++r) {
        const auto& line = rows.values[r];
        const QDate day = line[date].toDate();
        const double c = line[credit].toDouble(), p = line[payment].toDouble();
        // Entries after the period are left out of everything, the balance included, so "solde" is
        // the balance at the end of the period.
        if (!period.to.isNull() && day > period.to)
            continue;
        // Counted before the start of the period is checked: earlier entries are not shown or
        // totalled, but the first shown row must already carry their balance.
        balance += c - p;
        if (!period.from.isNull() && day < period.from)
            continue;
        credits += c;
        payments += p;
        // The totals above are complete even when the rows themselves are not wanted.
        if (!listed)
            continue;
        QVariantMap values = rowOf(rows, r);
        // A zero amount is left blank in these two, so a payment line shows nothing in the credit
        // column. SOMME_CREDIT and SOMME_VSERMENT from rowOf still print "0,00".
        values.insert(QStringLiteral("credit"), c != 0 ? printed(c) : QString());
        values.insert(QStringLiteral("versement"), p != 0 ? printed(p) : QString());
        values.insert(QStringLiteral("solde"), printed(balance));
        shown.append(values);
    }
    // What was owed before the period, found by undoing the period's own entries. With an earlier
    // credit of 100, then 50 credited and 30 paid within it, the balance is 120 and 120 - 50 + 30
    // gives back 100. With no start date it comes to 0.
    const double broughtForward = balance - credits + payments;
    return {{QStringLiteral("rows"), shown},
            {QStringLiteral("current"), shown.isEmpty() ? QVariantMap() : shown.first().toMap()},
            {QStringLiteral("count"), QString::number(shown.size())},
            {QStringLiteral("empty"), shown.isEmpty()},
            {QStringLiteral("total_credit"), printed(credits)},
            {QStringLiteral("total_versement"), printed(payments)},
            {QStringLiteral("solde"), printed(balance)},
            {QStringLiteral("periode"), !period.isOpen()},
            {QStringLiteral("reporte"), !period.from.isNull()},
            {QStringLiteral("du"), report::text(period.from)},
            {QStringLiteral("au"), report::text(period.to)},
            {QStringLiteral("solde_reporte"), printed(broughtForward)}};
}

// The tiers's balance once the entry of that key is counted, in the statement's order (every entry
// when no entry has that key).
double balanceAfter(const fb::Rows& entries, int entryKey) {
    const int key = entries.columnIndex(QStringLiteral("NUM_CREDIT_AUTO"));
    const int credit = entries.columnIndex(QStringLiteral("SOMME_CREDIT"));
    const int payment = entries.columnIndex(QStringLiteral("SOMME_VSERMENT"));
    double balance = 0;
    for (const auto& line : entries.values) {
        // Added before the key is compared, so the entry itself is counted: with 100 credited, 50
        // credited and 30 paid, the key of the second entry gives 150.
        balance += line[credit].toDouble() - line[payment].toDouble();
        if (line[key].toInt() == entryKey)
            break;
    }
    return balance;
}

// A column the list lacks gives a null value instead of an error. The row is not checked here:
// callers make sure that it is in range.
QVariant valueOf(const ShownList& list, int row, const QString& column) {
    const int c = list.rows.columnIndex(column);
    return c < 0 ? QVariant() : list.rows.values[size_t(row)].value(c);
}

QVariantMap entryList(const ShownList& list, bool listed, const fb::Rows& entries,
                      const QString& amountColumn, Language language) {
    QVariantMap values = listOf(list.rows, list.current, listed);
    const int current = list.current;
    // With no selected entry, "current" stays the empty map made by listOf, with no amount or
    // words.
    if (current < 0 || current >= int(list.rows.values.size()))
        return values;
    QVariantMap entry = values[QStringLiteral("current")].toMap();
    // Taken from the list's row, not from the entry map, where the amount is already text.
    const double amount = valueOf(list, current, amountColumn).toDouble();
    entry.insert(QStringLiteral("montant"), printed(amount));
    entry.insert(QStringLiteral("montant_lettres_fr"), amountInWords(amount, Language::French));
    entry.insert(QStringLiteral("montant_lettres_ar"), amountInWords(amount, Language::Arabic));
    // The two texts above are there in both languages for a bilingual template; this one follows
    // the language of the print.
    entry.insert(QStringLiteral("montant_lettres"), amountInWords(amount, language));
    entry.insert(
        QStringLiteral("solde_apres"),
        printed(balanceAfter(entries, valueOf(list, current, QStringLiteral("NUM_CREDIT_AUTO")).toInt())));
    values.insert(QStringLiteral("current"), entry);
    return values;
}

} // namespace

ShownList ShownList::of(const Dataset& list) {
    return {list.rows(), list.currentRow()};
}

// Nothing when no row is selected or when the selected row has no key.
std::optional<int> ShownList::currentKey() const {
    if (current < 0 || current >= int(rows.values.size()))
        return std::nullopt;
    const QVariant key = valueOf(*this, current, QStringLiteral("NUM_CREDIT_AUTO"));
    return key.isNull() ? std::nullopt : std::optional<int>(key.toInt());
}

// Every entry of one tiers, with the tiers's columns repeated on each row. Time and key settle the
// order of entries of the same day, so the running balance is the same at each print.
QString statementSql() {
    return QStringLiteral(
               "SELECT %1, %2 FROM CREDIT C JOIN TIERS T ON C.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO "
               "WHERE T.NUM_CLIENT_AUTO = ? ORDER BY C.DATE_CREDIT, C.TIME_CREDIT, C.NUM_CREDIT_AUTO")
        .arg(kEntryColumns, kTiersColumns);
}

// The four columns that the sums need, in the same order as statementSql. They are enough for
// reportValues when the statement's rows are not listed, since statementOf and balanceAfter then
// read no others.
QString balancesSql() {
    return QStringLiteral(
        "SELECT C.NUM_CREDIT_AUTO, C.SOMME_CREDIT, C.SOMME_VSERMENT, C.DATE_CREDIT FROM CREDIT C "
        "WHERE C.NUM_CLIENT_AUTO = ? ORDER BY C.DATE_CREDIT, C.TIME_CREDIT, C.NUM_CREDIT_AUTO");
}

Listed Listed::by(const QString& templateText) {
    // A list's rows are named "NAME.rows", or "rows" inside a section of the list.
    const bool anyRows = templateText.contains(QLatin1String("{{#rows}}"));
    auto names = [&](const char* list) {
        // A bare rows section does not say which list it belongs to, so it asks for both credits
        // and payments. Building rows that go unused costs time; leaving them out would print an
        // empty list.
        return anyRows || templateText.contains(QLatin1String(list) + QLatin1String(".rows"));
    };
    return {templateText.contains(QLatin1String("etat_client1")), names("CREDIT_SEL"),
            names("VERSSEMENT_SEL")};
}

QVariantMap reportValues(DataModule1& dm, const fb::Rows& entries, const Listed& listed,
                         const ShownList& credits, const ShownList& payments, int tiers, Language language,
                         const Period& period) {
    QVariantMap values;
    values.insert(QStringLiteral("etat_client1"), statementOf(entries, listed.statement, period));
    // -1 stands for no entry, so every entry is added up. Unlike the statement's "solde", this
    // balance ignores the period.
    values.insert(QStringLiteral("solde_actuel"), printed(balanceAfter(entries, -1)));
    values.insert(QStringLiteral("CREDIT_SEL"),
                  entryList(credits, listed.credits, entries, QStringLiteral("SOMME_CREDIT"), language));
    values.insert(QStringLiteral("VERSSEMENT_SEL"),
                  entryList(payments, listed.payments, entries, QStringLiteral("SOMME_VSERMENT"), language));
    const Dataset& header = dm.ENTETE_ENTREPRISE_SEL();
    QVariantMap headerValues = listOf(header.rows(), header.currentRow());
    // The address and phone texts are added to the row after listOf has isolated each column;
    // printedRow takes those marks off again before joining.
    headerValues.insert(QStringLiteral("current"),
                        company_header::printedRow(headerValues.value(QStringLiteral("current")).toMap()));
    values.insert(QStringLiteral("ENTETE_ENTREPRISE"), headerValues);
    // Read at each print with all its columns, so a template can name any column of TIERS. An
    // unknown key gives an empty map.
    const fb::Rows tiersRow =
        dm.connection().query(QStringLiteral("SELECT * FROM TIERS WHERE NUM_CLIENT_AUTO = ?"), {tiers});
    values.insert(QStringLiteral("tiers"), tiersRow.values.empty() ? QVariantMap() : rowOf(tiersRow, 0));
    // Taken once, so that the date and the time agree even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    values.insert(QStringLiteral("aujourdhui"), report::text(now.date()));
    values.insert(QStringLiteral("heure"), now.time().toString(QStringLiteral("HH:mm")));
    // The two flags let a template keep or drop a section by language; "langue" gives the same
    // choice as a code.
    values.insert(QStringLiteral("arabic"), language == Language::Arabic);
    values.insert(QStringLiteral("french"), language == Language::French);
    values.insert(QStringLiteral("langue"),
                  language == Language::Arabic ? QStringLiteral("ar") : QStringLiteral("fr"));
    return values;
}

} // namespace print_values

/*
 * Stores the company header through its insert or update procedure, and shapes the stored row for
 * printing by joining its address and phone columns into two ready texts.
 */
#include "reports/company_header.h"

#include "data/data_module.h"

#include "platform/text_isolation.h"

#include <QRegularExpression>
#include <QVariantList>

namespace company_header {

void save(DataModule1& dm, std::optional<int> key, const QStringList& texts) {
    QVariantList params{key ? QVariant(*key) : QVariant()};
    // A null text is sent as an empty one, so the column never receives NULL from an untouched
    // box.
    for (const QString& text : texts)
        params << QVariant(text.isNull() ? QStringLiteral("") : text);
    dm.callProcedure(key ? QStringLiteral("ENTETE_ENTREPRISE_UPD") : QStringLiteral("ENTETE_ENTREPRISE_INS"),
                     params);
}

namespace {
// A column's text without the isolation marks a print may have put around it.
QString plain(const QVariantMap& row, const QString& column) {
    static const QRegularExpression marks(QStringLiteral("[\u2066-\u2069]"));
    // The marks go first: the joined text gets a single pair around it, and a column holding
    // nothing but marks counts as empty.
    return row.value(column).toString().remove(marks).trimmed();
}
} // namespace

QVariantMap printedRow(QVariantMap row) {
    if (row.isEmpty())
        return row;
    // Empty columns are dropped before joining, so no separator is left hanging: a wilaya without
    // an address gives "Oran", not " - Oran".
    QStringList place;
    for (const QString& column : {QStringLiteral("ADRESSE_ENTREPRISE"), QStringLiteral("WILAYA_ENTREPRISE")})
        if (const QString text = plain(row, column); !text.isEmpty())
            place << text;
    QStringList phones;
    for (const QString& column : {QStringLiteral("TEL_ENTREPRISE"), QStringLiteral("TEL1_ENTREPRISE")})
        if (const QString text = plain(row, column); !text.isEmpty())
            phones << text;
    row.insert(QStringLiteral("ADRESSE_WILAYA"),
               text_isolation::ownDirection(place.join(QStringLiteral(" - "))));
    row.insert(QStringLiteral("TELEPHONES"), text_isolation::leftToRight(phones.join(QStringLiteral(" / "))));
    return row;
}

std::optional<int> keyOf(const QString& typed) {
    bool ok = false;
    const int key = typed.trimmed().toInt(&ok);
    // An empty box also fails the conversion and gives no key.
    return ok ? std::optional<int>(key) : std::nullopt;
}

} // namespace company_header

#include "reports/company_header.h"

#include "data/data_module.h"

#include <QVariantList>

namespace company_header {

void save(DataModule1& dm, std::optional<int> key, const QStringList& texts) {
    QVariantList params{key ? QVariant(*key) : QVariant()};
    for (const QString& text : texts)
        params << QVariant(text.isNull() ? QStringLiteral("") : text);
    dm.callProcedure(key ? QStringLiteral("ENTETE_ENTREPRISE_UPD") : QStringLiteral("ENTETE_ENTREPRISE_INS"),
                     params);
}

std::optional<int> keyOf(const QString& typed) {
    bool ok = false;
    const int key = typed.trimmed().toInt(&ok);
    return ok ? std::optional<int>(key) : std::nullopt;
}

} // namespace company_header

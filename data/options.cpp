/*
 * Reads and writes named option texts through the data module's shared dataset, which is opened at
 * first use and left open. Reads look the key up in that dataset, while writes go to the table by
 * SQL.
 */
#include "data/options.h"

#include "data/data_module.h"

QString ReadString(DataModule1& dm, const QString& key) {
    Dataset& options = dm.OPTION_KORVAL();
    if (!options.isOpen())
        options.open();
    options.first();
    if (!options.locate(QStringLiteral("OPTI"), key))
        return {};
    const QVariant value = options.field(QStringLiteral("PARAM"));
    return value.isNull() ? QString() : value.toString();
}

void writeString(DataModule1& dm, const QString& key, const QString& value) {
    Dataset& options = dm.OPTION_KORVAL();
    if (!options.isOpen())
        options.open();
    options.first();
    if (options.locate(QStringLiteral("OPTI"), key))
        dm.connection().execute(QStringLiteral("UPDATE OPTION_KORVAL SET PARAM = ? WHERE OPTI = ?"),
                                {value, key});
    else
        dm.connection().execute(QStringLiteral("INSERT INTO OPTION_KORVAL (OPTI, PARAM) VALUES (?, ?)"),
                                {key, value});
    // The statements above bypass the dataset, so it is refreshed for the next ReadString to find
    // the new value.
    options.refresh(QStringLiteral("OPTI"));
}

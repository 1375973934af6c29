/*
 * Builds the tiers list's statements and puts one in force. Each statement carries its SQL and
 * parameters, and also the filter and typed text, so that apply can answer the same request from
 * the cache's rows instead of running the query.
 */
#include "ledger/tiers_search.h"

#include "data/data_module.h"
#include "data/tiers_cache.h"
#include "platform/dataset.h"

namespace tiers_search {

Statement allTiers() {
    return {Filter::None, DataModule1::tiersSelectSql(), {}};
}

Statement byName(const QString& text) {
    if (text.isEmpty())
        return allTiers();
    return {Filter::Name, DataModule1::tiersByNameSql(), {DataModule1::tiersNamePattern(text)}, text};
}

Statement byFamily(int familyKey) {
    return {
        Filter::Family, DataModule1::tiersSelectSql(QStringLiteral("T.CLE_FAMILLE_TIERS = ?")), {familyKey}};
}

void apply(Dataset& tiersList, const Statement& statement, const TiersCache* cache) {
    const bool wasOpen = tiersList.isOpen();
    // A list not yet open takes the query path below, even with a searchable cache.
    if (wasOpen && cache && cache->isSearchable()) {
        tiersList.setStatement(statement.sql, statement.params);
        // Only a family needs its own lookup; the whole list goes through the search below with
        // its empty text.
        if (statement.filter == Filter::Family) {
            tiersList.setRows(cache->family(statement.params.value(0).toInt()));
            return;
        }
        // The tiers found are shown from the rows held: tens of thousands for a first key.
        if (std::optional<std::vector<int>> found = cache->searchRows(statement.text)) {
            tiersList.setRows(cache->shared(), std::move(*found));
        } else {
            tiersList.setRows(cache->search(statement.text));
        }
        return;
    }
    tiersList.setSql(statement.sql, statement.params);
    if (!wasOpen)
        tiersList.open();
}

} // namespace tiers_search

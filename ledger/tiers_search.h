#pragma once

#include <QString>
#include <QVariantList>

class Dataset;
class TiersCache;

// The statements of the tiers list (TIERS_SEL): all tiers, a name search, or one family. A statement
// stays in force for every later re-read of the list, by any window.
namespace tiers_search {

enum class Filter { None, Name, Family };

struct Statement {
    Filter filter = Filter::None;
    QString sql;
    QVariantList params;
    QString text; // the typed text of a name search
};

Statement allTiers();
// Names containing the text, compared as stored (the search box types upper case); "%" and "_"
// typed act as wildcards, every other character, a quote included, stands for itself. The text is a
// bound parameter. An empty text gives all tiers.
Statement byName(const QString& text);
// The tiers of one family (CLE_FAMILLE_TIERS).
Statement byFamily(int familyKey);

// Puts the statement on the tiers list; an open list is read again at once and its first row
// becomes current. With the tiers held in memory (a loaded cache), a name search, a family or the
// whole list takes its rows from there: the same rows the statement returns, without a query per key.
void apply(Dataset& tiersList, const Statement& statement, const TiersCache* cache = nullptr);

} // namespace tiers_search

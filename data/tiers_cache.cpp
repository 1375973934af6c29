#include "data/tiers_cache.h"

#include "data/data_module.h"
#include "platform/firebird/fb_error.h"

namespace {

// Longer than any name: such a text can only match through wildcards, and the database's own
// statement (with its width limit) decides.
constexpr int kLongestName = 60;

// Matches `pattern` against the whole of `name`, code point by code point: "%" any run, "_" one.
bool likeMatch(const std::u32string& name, const std::u32string& pattern) {
    size_t n = 0, p = 0, starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'_' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'%') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'%')
        ++p;
    return p == pattern.size();
}

} // namespace

TiersCache::TiersCache(fb::Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

void TiersCache::start() {
    start(connection_.query(DataModule1::tiersSelectSql()));
}

void TiersCache::start(fb::Rows everyTiers) {
    adopt(std::move(everyTiers));
    if (listening_)
        return;
    // The first call back comes at once with the present counts: the list was just read.
    bool first = true;
    connection_.listen({QStringLiteral("TIERS_CHANGED")}, this, [this, first]() mutable {
        if (first) {
            first = false;
            return;
        }
        try {
            reload();
        } catch (const fb::Error&) {
            // Unreadable now: the search goes back to the statements, which report the error.
            loaded_ = false;
        }
    });
    listening_ = true;
}

void TiersCache::restart() {
    listening_ = false; // the event was queued on the attachment that was lost
    start();
}

void TiersCache::reload() {
    adopt(connection_.query(DataModule1::tiersSelectSql()));
}

void TiersCache::adopt(fb::Rows rows) {
    const int nameColumn = rows.columnIndex(QStringLiteral("NOM_PRENOM"));
    QStringList names;
    std::vector<bool> hasName;
    names.reserve(qsizetype(rows.values.size()));
    hasName.reserve(rows.values.size());
    for (const auto& row : rows.values) {
        const QVariant& v = row.at(nameColumn);
        names << v.toString();
        hasName.push_back(!v.isNull());
    }
    rows_ = std::move(rows);
    names_ = std::move(names);
    hasName_ = std::move(hasName);
    loaded_ = true;
    ++reloads_;
    emit reloaded();
}

bool TiersCache::contains(const QString& name, const QString& text) {
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('_')))
        return name.contains(text, Qt::CaseSensitive);
    std::u32string pattern = U"%";
    pattern += text.toStdU32String();
    pattern += U"%";
    return likeMatch(name.toStdU32String(), pattern);
}

fb::Rows TiersCache::family(int familyKey) const {
    const int column = rows_.columnIndex(QStringLiteral("CLE_FAMILLE_TIERS"));
    fb::Rows found;
    found.columns = rows_.columns;
    for (const auto& row : rows_.values)
        if (!row[column].isNull() && row[column].toInt() == familyKey)
            found.values.push_back(row);
    return found;
}

fb::Rows TiersCache::search(const QString& text) const {
    if (text.isEmpty())
        return rows_;
    if (text.size() > kLongestName)
        return connection_.query(DataModule1::tiersByNameSql(), {DataModule1::tiersNamePattern(text)});
    fb::Rows found;
    found.columns = rows_.columns;
    for (size_t r = 0; r < rows_.values.size(); ++r)
        if (hasName_[r] && contains(names_[qsizetype(r)], text))
            found.values.push_back(rows_.values[r]);
    return found;
}

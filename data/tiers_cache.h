#pragma once

#include "platform/firebird/fb_connection.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

// The whole tiers list (the statement of TIERS_SEL without condition) held in memory, so that the name
// search at every keystroke filters names here instead of re-reading 100,000 rows. It gives exactly
// the rows of the name search statement (tiers_search::byName): same columns, same order, the same
// LIKE matching ("%" any run of characters, "_" any one character, case respected).
//
// Freshness: the database posts TIERS_CHANGED when a tiers or a family is added, changed or deleted
// (triggers of the schema), by this workstation or another; the cache reads the list again as soon as
// the event reaches the event loop. A workstation's own change is committed before the operation
// returns, and its event comes later: call expectChange() then, so the searches until the event go to
// the statements.
class TiersCache : public QObject {
    Q_OBJECT
public:
    explicit TiersCache(fb::Connection& connection, QObject* parent = nullptr);

    // Reads the list and starts listening for changes. Throws fb::Error.
    void start();
    // The same, from every tiers as the statement without condition has just returned them.
    void start(fb::Rows everyTiers);
    void reload();
    // Filled while the list is read, from its first rows on: until finishFilling() the tiers held so
    // far are searched (a key typed meanwhile finds among them), and isLoaded() stays false. Starts
    // listening for changes at once, so none made meanwhile is missed: one reads the list anew.
    void beginFilling(const QStringList& columns);
    // The next rows of the list, in its order (shared, not copied).
    void append(const std::vector<QVector<QVariant>>& rows, size_t from, size_t to);
    // The rows after those held are read here, in steps while the application is idle, then the list
    // is whole (readWhole() is emitted): for a list shown that stopped being read (a key typed).
    void readRest();
    // Every tiers is held.
    void finishFilling();
    bool isFilling() const { return filling_; }
    // Whether a search may be answered here: the whole list, or the part of it read so far.
    bool isSearchable() const { return loaded_ || filling_; }
    // After the connection was made again: the list read anew and the event listened to again.
    void restart();
    // Until the next change event (or reload), the list held is not to be trusted.
    void expectChange() {
        loaded_ = false;
        stopFilling();
    }
    bool isLoaded() const { return loaded_; }
    int reloadCount() const { return reloads_; }

    // Every tiers, as the statement without condition returns them.
    const fb::Rows& all() const { return *rows_; }
    // The same rows, shared with a list that shows some of them (Dataset::setRows by their indexes):
    // a list read again later keeps the rows it shows.
    const std::shared_ptr<fb::Rows>& shared() const { return rows_; }
    // Whether the tiers of that number (NUM_CLIENT_AUTO) is among every tiers held.
    bool holds(int number) const;
    // The rows of the name search for `text`; an empty text gives every tiers.
    fb::Rows search(const QString& text) const;
    // The same rows, as their indexes in all(); nullopt for a text longer than any name (the
    // statement decides, search() reads it).
    std::optional<std::vector<int>> searchRows(const QString& text) const;
    // The rows of the family filter (tiers_search::byFamily): the tiers of that family, in key order.
    fb::Rows family(int familyKey) const;

    // LIKE as the database applies it to "%" + text + "%" on a non-null name.
    static bool contains(QStringView name, const QString& text);

signals:
    void reloaded();
    // The rest read by readRest(): every tiers is held now.
    void readWhole();

private:
    void adopt(fb::Rows rows);
    void listen();
    void readRestStep();
    void stopFilling();
    void appendName(const QVariant& name);
    QStringView nameOf(int row) const;
    // The rows (indexes) whose name contains the text, searched among `among` when given.
    std::vector<int> matching(const QString& text, const std::vector<int>* among) const;

    fb::Connection& connection_;
    std::shared_ptr<fb::Rows> rows_ = std::make_shared<fb::Rows>();
    // The rows whose name holds that character (UTF-16 unit), in row order: a text of one character
    // is answered by them, a longer one looks only at the rows of its rarest character.
    const std::vector<int>& rowsWith(QChar c) const;

    // Every name one after another, each followed by a separator, in one block; nameStart_[r] is
    // where row r's name begins (and nameStart_[rows] the end).
    // A row without a name has an empty one and hasName_ false.
    QString names_;
    std::vector<int> nameStart_;
    std::vector<bool> hasName_;
    // rowsWith: the rows of each character met (charRows_[charSlot_[unit]], -1 for none).
    std::vector<int> charSlot_;
    std::vector<std::vector<int>> charRows_;
    // One bit per character of a row's name (64 bits shared by hashing): a row lacking one of the
    // text's bits cannot hold the text, and is passed over without reading its name.
    std::vector<quint64> nameBits_;
    // The last search, which the next narrows when its text contains this one (a key typed more).
    mutable QString lastText_;
    mutable std::vector<int> lastFound_;
    bool loaded_ = false;
    bool filling_ = false;
    // Reading the rest of the list while filling, a step at a time.
    std::unique_ptr<fb::Cursor> rest_;
    QTimer restStep_;
    bool listening_ = false;
    int reloads_ = 0;
};

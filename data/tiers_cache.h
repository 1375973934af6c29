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
// (triggers of the schema), by this workstation or another; the event names no tiers. On it the cache
// reads the list anew in its own snapshot, in steps of a few milliseconds while the application is
// idle (100,000 tiers read at once held the interface thread for over half a second); meanwhile the
// names held answer, and once the new list is whole it takes their place at once. A change posted
// during a reading is followed by another. A workstation's own change is committed before the
// operation returns, and its event comes later: call expectChange() then, so the searches until a
// list read after it is whole go to the statements.
class TiersCache : public QObject {
    Q_OBJECT
public:
    explicit TiersCache(fb::Connection& connection, QObject* parent = nullptr);

    // Reads the list and starts listening for changes. Throws fb::Error.
    void start();
    // The same, from every tiers as the statement without condition has just returned them.
    void start(fb::Rows everyTiers);
    // The list read anew at once (the interface thread waits for every row). Throws fb::Error.
    void reload();
    // The list read anew in steps while the application is idle, as on a change event; the rows held
    // answer until it is whole, then reloaded() is emitted, or readWhole() when a search was answered
    // meanwhile (to be made again among the new rows).
    void reloadInSteps();
    bool isReloading() const { return bool(reread_); }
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
    // Until a list read after this is whole (or reload()), the list held is not to be trusted.
    void expectChange() {
        loaded_ = false;
        ++changes_;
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
    // Every tiers is held now, after searches answered from part of the list (readRest()) or from the
    // list before a change (reloadInSteps()): they are to be made again.
    void readWhole();

private:
    // The names of the rows held, in row order, and what the search needs to find among them.
    struct Names {
        // Every name one after another, each followed by a separator, in one block; start[r] is
        // where row r's name begins (and start[rows] the end). A row without a name has an empty one
        // and hasName false.
        QString text;
        std::vector<int> start = {0};
        std::vector<bool> hasName;
        // The rows whose name holds that character (UTF-16 unit), in row order
        // (charRows[charSlot[unit]], -1 for none): a text of one character is answered by them, a
        // longer one looks only at the rows of its rarest character.
        std::vector<int> charSlot;
        std::vector<std::vector<int>> charRows;
        // One bit per character of a row's name (64 bits shared by hashing): a row lacking one of
        // the text's bits cannot hold the text, and is passed over without reading its name.
        std::vector<quint64> bits;
        // The next row's name.
        void append(const QVariant& name);
    };

    void adopt(fb::Rows rows);
    void listen();
    // The cursor's next rows into `rows` and their names into `names` for one step; true once its
    // last row is read. Throws fb::Error.
    static bool readOneStep(fb::Cursor& cursor, fb::Rows& rows, Names& names);
    void readRestStep();
    void stopFilling();
    void beginReread();
    void rereadStep();
    void finishReread();
    void stopReread();
    // Rows no list shows any more are let go of while the application is idle.
    void replaceRows(std::shared_ptr<fb::Rows> rows, Names names);
    void appendName(const QVariant& name) { names_.append(name); }
    QStringView nameOf(int row) const;
    // The rows (indexes) whose name contains the text, searched among `among` when given.
    std::vector<int> matching(const QString& text, const std::vector<int>* among) const;
    const std::vector<int>& rowsWith(QChar c) const;
    // A search answered during a reading anew is to be made again when it ends.
    void noteSearch() const { searchedMeanwhile_ = searchedMeanwhile_ || reread_ || filling_; }

    fb::Connection& connection_;
    std::shared_ptr<fb::Rows> rows_ = std::make_shared<fb::Rows>();
    Names names_;
    // The last search, which the next narrows when its text contains this one (a key typed more).
    mutable QString lastText_;
    mutable std::vector<int> lastFound_;
    bool loaded_ = false;
    bool filling_ = false;
    // Reading the rest of the list while filling, a step at a time.
    std::unique_ptr<fb::Cursor> rest_;
    QTimer restStep_;
    // Reading the list anew after a change, a step at a time, into rows and names of its own.
    std::unique_ptr<fb::Cursor> reread_;
    std::shared_ptr<fb::Rows> nextRows_;
    Names nextNames_;
    QTimer rereadStep_;
    // Changes told (events, expectChange()) in all, and when the reading under way began.
    int changes_ = 0;
    int rereadFrom_ = 0;
    mutable bool searchedMeanwhile_ = false;
    bool listening_ = false;
    int reloads_ = 0;
};

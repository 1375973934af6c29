#include "data/tiers_cache.h"
#include "ledger/tiers_search.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

fb::Rows statementRows(TestDatabase& db, const QString& text) {
    const tiers_search::Statement statement = tiers_search::byName(text);
    return db.connection().query(statement.sql, statement.params);
}

bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(TiersCache, GivesExactlyTheRowsOfTheNameSearchStatement) {
    TestDatabase db;
    const int family = db.addFamily("GRS", "GROSSISTES");
    for (const char* name : {"BENALI MOHAMED", "BOUZID ALI", "ALIBABA", "A_B", "A%B", "AXB", "benali",
                             "O'NEIL", "بن علي محمد", "حميدي علي", "ÉPICERIE ÉLAN", "ZZ"})
        db.addTiers(QString::fromUtf8(name), "CLIENT", family);
    db.connection().execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS) VALUES (NULL, 'CLIENT')");
    TiersCache cache(db.connection());
    cache.start();
    const QString texts[] = {"",    "A",   "ALI",   "BEN", "benali", "%",   "_",      "A_B", "A%B",
                             "%B",  "A__", "'",     "O'N", "QXZ",    "علي", "بن علي", "É",   "ÉL",
                             "Z%Z", "%%",  "ALI%M", "_L",  "M_",     "ED ", " "};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const fb::Rows expected = statementRows(db, text);
        const fb::Rows found = cache.search(text);
        EXPECT_EQ(found.columns, expected.columns);
        EXPECT_EQ(found.values, expected.values);
    }
    EXPECT_FALSE(statementRows(db, "%").values.empty());
    // The family filter too, a family without tiers and a tiers without family included.
    const int empty = db.addFamily("VID", "VIDE");
    db.addTiers("SANS FAMILLE", "CLIENT", 0);
    cache.reload();
    for (const int key : {family, empty, 0}) {
        const tiers_search::Statement statement = tiers_search::byFamily(key);
        const fb::Rows expected = db.connection().query(statement.sql, statement.params);
        EXPECT_EQ(cache.family(key).values, expected.values) << key;
    }
}

TEST(TiersCache, ReadsTheListAgainWhenAnotherWorkstationChangesATiersOrAFamily) {
    TestDatabase db;
    const int family = db.addFamily("GRS", "GROSSISTES");
    const int ali = db.addTiers("ALI", "CLIENT", family);
    TiersCache cache(db.connection());
    cache.start();
    ASSERT_EQ(cache.search("OMAR").values.size(), 0u);

    fb::Connection other;
    fb::ConnectionSettings settings;
    settings.database = db.databaseFile();
    other.open(settings);
    const int before = cache.reloadCount();
    other.execute(
        "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) VALUES ('OMAR', 'CLIENT', 0)");
    ASSERT_TRUE(waitFor([&] { return cache.search("OMAR").values.size() == 1; }));
    EXPECT_GT(cache.reloadCount(), before);

    // A renamed family shows in every row of its tiers.
    other.execute("UPDATE FAMILLE_TIERS SET NOM_FAMILLE_TIERS = 'DETAILLANTS' WHERE CLE_FAMILLE_TIERS = ?",
                  {family});
    ASSERT_TRUE(waitFor([&] { return cache.search("ALI").values == statementRows(db, "ALI").values; }));
    EXPECT_EQ(cache.search("ALI").values.at(0).last().toString(), "DETAILLANTS");

    other.execute("DELETE FROM TIERS WHERE NUM_CLIENT_AUTO = ?", {ali});
    ASSERT_TRUE(waitFor([&] { return cache.search("ALI").values.empty(); }));

    // A change rolled back posts nothing that changes the rows.
    {
        fb::Transaction undone(other);
        other.execute("UPDATE TIERS SET NOM_PRENOM = 'KARIM'");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(cache.search("OMAR").values.size(), 1u);
}

// Each key narrows the rows the previous key found; a key taken back, another text, a wildcard or a
// list read again starts from every name.
TEST(TiersCache, TypingKeyAfterKeyGivesTheRowsOfTheStatementAtEachKey) {
    TestDatabase db;
    for (const char* name : {"BENALI", "BENAMAR", "ABEN", "BEL", "BXEN", "NEB", "B", "بن علي", "بنت"})
        db.addTiers(QString::fromUtf8(name));
    TiersCache cache(db.connection());
    cache.start();
    const char* const typed[] = {"B",  "BE", "BEN", "BENA", "BENAL", "BEN", "BE", "B%N", "B%NA", "E",
                                 "EN", "X",  "XE",  "ب",    "بن",    "بن ", "بن",  "بنت"};
    for (const char* text : typed) {
        const QString t = QString::fromUtf8(text);
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(cache.search(t).values, statementRows(db, t).values);
    }
    // After "BEN", a tiers added and the list read again: the next key sees it.
    ASSERT_EQ(cache.search("BEN").values.size(), 3u);
    db.addTiers("BENZEMA");
    cache.reload();
    EXPECT_EQ(cache.search("BENZ").values.size(), 1u);
}

// Enough names that each character has rows of its own to answer from: every character met, two
// characters side by side and apart, words of both scripts, letters that differ only by case or by
// an accent (compared as stored, as the statement does), marks on Arabic letters, a character outside
// the first plane; each compared with the statement, from every name and typed key after key.
TEST(TiersCache, TheCharactersIndexAnswersAsTheStatementDoes) {
    TestDatabase db;
    const QStringList first = {"BENALI", "BOUZID", "ÉLAN", "ELAN", "Élan", "HADJ", "QASSIM", "محمد",
                               "مُحَمَّد", "أحمد", "إيمان", "علي", "سعيدي", "ZOÉ 🌿"};
    const QStringList second = {"KARIM", "AÏCHA", "RACHID", "بن علي", "رياض", "ة", "12", "O'NEIL"};
    for (int i = 0; i < first.size(); ++i)
        for (int j = 0; j < second.size(); ++j)
            if ((i + j) % 3 != 0)
                db.addTiers(first[i] + QLatin1Char(' ') + second[j]);
    TiersCache cache(db.connection());
    cache.start();
    QStringList texts = {"BE", "EN", "NA", "LI", "ÉL", "EL", "él", "É", "Ï", "AÏ", "AI", "مح", "مُ", "حَمَّ",
                         "بن ع", "ي ر", "ة", "🌿", "É 🌿", "12", "2 ", " 1", "'", "O'", "QXZ", "ZZ", "ب"};
    for (const QString& name : first + second)
        for (const QChar c : name)
            if (!c.isSurrogate() && !texts.contains(QString(c))) // half a character is not typed
                texts << QString(c);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        cache.reload(); // from every name, not from the key before
        EXPECT_EQ(cache.search(text).values, statementRows(db, text).values);
    }
    for (const QString& word : {QStringLiteral("BENALI KARIM"), QStringLiteral("مُحَمَّد بن علي"),
                                QStringLiteral("ZOÉ 🌿 12")}) {
        cache.reload();
        for (int n = 1; n <= word.size(); ++n) {
            if (word[n - 1].isHighSurrogate())
                continue; // half a character is not typed
            SCOPED_TRACE(word.left(n).toStdString());
            EXPECT_EQ(cache.search(word.left(n)).values, statementRows(db, word.left(n)).values);
        }
    }
}

// The characters' rows follow a tiers added, renamed or deleted on another workstation, from the
// first key typed.
TEST(TiersCache, TheCharactersIndexFollowsEveryChangeOfTheNames) {
    TestDatabase db;
    const int ali = db.addTiers("ALI");
    db.addTiers("OMAR");
    TiersCache cache(db.connection());
    cache.start();
    fb::Connection other;
    fb::ConnectionSettings settings;
    settings.database = db.databaseFile();
    other.open(settings);
    const auto sameAsTheStatement = [&] {
        for (const char* text : {"Q", "A", "X", "L", "ع", "QA", "AL", "عل"})
            if (cache.search(QString::fromUtf8(text)).values != statementRows(db, QString::fromUtf8(text)).values)
                return false;
        return true;
    };
    ASSERT_TRUE(sameAsTheStatement());
    ASSERT_TRUE(cache.search("Q").values.empty());

    const int qadir = other.execute("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS) VALUES ('QADIR', 'CLIENT') "
                                    "RETURNING NUM_CLIENT_AUTO")
                          .value(0)
                          .toInt();
    ASSERT_TRUE(waitFor([&] { return cache.search("Q").values.size() == 1; }));
    EXPECT_TRUE(sameAsTheStatement());
    other.execute("UPDATE TIERS SET NOM_PRENOM = 'علي X' WHERE NUM_CLIENT_AUTO = ?", {ali});
    ASSERT_TRUE(waitFor([&] { return cache.search("X").values.size() == 1; }));
    EXPECT_TRUE(sameAsTheStatement());
    EXPECT_EQ(cache.search("L").values.size(), 0u) << "the old name's letters are gone";
    other.execute("DELETE FROM TIERS WHERE NUM_CLIENT_AUTO = ?", {qadir});
    ASSERT_TRUE(waitFor([&] { return cache.search("Q").values.empty(); }));
    EXPECT_TRUE(sameAsTheStatement());
}

// After a change elsewhere the list is read anew in steps: until it is whole the names held answer,
// then they are replaced at once; a search answered meanwhile is told to be made again, and a change
// made during a reading is followed by another reading.
TEST(TiersCache, AChangeElsewhereIsReadInStepsWhileTheNamesHeldAnswer) {
    TestDatabase db;
    db.load("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
            "INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) "
            "VALUES ('CLIENT ' || LPAD(:I, 5, '0'), 'CLIENT', 0); I = I + 1; END END");
    const int ali = db.addTiers("ALI");
    TiersCache cache(db.connection());
    cache.start();
    int reloaded = 0, searchAgain = 0;
    QObject::connect(&cache, &TiersCache::reloaded, [&] { ++reloaded; });
    QObject::connect(&cache, &TiersCache::readWhole, [&] { ++searchAgain; });
    const auto passUntil = [](const std::function<bool()>& condition) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(); // one pass at a time: a step is seen between two
        return condition();
    };
    fb::Connection other;
    other.open({db.databaseFile()});

    other.execute("UPDATE TIERS SET NOM_PRENOM = 'OMAR' WHERE NUM_CLIENT_AUTO = ?", {ali});
    ASSERT_TRUE(passUntil([&] { return cache.isReloading(); }));
    EXPECT_TRUE(cache.isLoaded());
    EXPECT_EQ(cache.search("ALI").values.size(), 1u) << "the names held answer meanwhile";
    EXPECT_TRUE(cache.search("OMAR").values.empty());
    ASSERT_TRUE(cache.isReloading()) << "read in one step: too few tiers for this case";
    ASSERT_TRUE(passUntil([&] { return !cache.isReloading(); }));
    EXPECT_EQ(searchAgain, 1);
    EXPECT_EQ(reloaded, 0);
    EXPECT_EQ(cache.search("OMAR").values, statementRows(db, "OMAR").values);
    EXPECT_TRUE(cache.search("ALI").values.empty());
    EXPECT_EQ(cache.all().values.size(), 20001u);

    // No search meanwhile: only the list changed. A second change during the reading: read again.
    other.execute("UPDATE TIERS SET NOM_PRENOM = 'KARIM' WHERE NUM_CLIENT_AUTO = ?", {ali});
    ASSERT_TRUE(passUntil([&] { return cache.isReloading(); }));
    other.execute("DELETE FROM TIERS WHERE NOM_PRENOM = 'CLIENT 00007'");
    ASSERT_TRUE(passUntil([&] { return !cache.isReloading() && cache.all().values.size() == 20000u; }));
    EXPECT_EQ(searchAgain, 1);
    EXPECT_GE(reloaded, 2);
    EXPECT_EQ(cache.search("KARIM").values, statementRows(db, "KARIM").values);
    EXPECT_TRUE(cache.search("00007").values.empty());

    // This workstation's own change: the names are not trusted until a reading begun after it ends.
    db.connection().execute("UPDATE TIERS SET NOM_PRENOM = 'YASMINE' WHERE NUM_CLIENT_AUTO = ?", {ali});
    cache.expectChange();
    EXPECT_FALSE(cache.isLoaded());
    ASSERT_TRUE(passUntil([&] { return cache.isLoaded(); }));
    EXPECT_EQ(cache.search("YASMINE").values.size(), 1u);
}

TEST(TiersCache, ALongPatternIsLeftToTheDatabase) {
    TestDatabase db;
    db.addTiers("ALI");
    TiersCache cache(db.connection());
    cache.start();
    const QString manyWildcards(70, QLatin1Char('%'));
    EXPECT_EQ(cache.search(manyWildcards).values, statementRows(db, manyWildcards).values);
    EXPECT_EQ(cache.search(manyWildcards).values.size(), 1u);
}

} // namespace

namespace {

// A window (and its cache) may close while the connection lives on: a change posted afterwards must
// reach nobody, and closing the connection with a notification pending must not call anyone either.
TEST(TiersCache, NoCallBackAfterTheCacheOrTheConnectionIsGone) {
    TestDatabase db;
    db.addTiers("ALI");
    fb::Connection other;
    other.open({db.databaseFile()});
    int reloads = 0;
    {
        TiersCache cache(db.connection());
        cache.start();
        QObject::connect(&cache, &TiersCache::reloaded, [&] { ++reloads; });
    }
    other.execute("INSERT INTO TIERS (NOM_PRENOM) VALUES ('OMAR')");
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(reloads, 0);

    TiersCache second(db.connection());
    second.start();
    other.execute("INSERT INTO TIERS (NOM_PRENOM) VALUES ('KARIM')");
    db.connection().close(); // the notification may already be on its way to the GUI thread
    timer.restart();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(second.all().values.size(), 2u); // the rows read at start, untouched
}

} // namespace

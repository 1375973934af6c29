/*
 * Checks fb::Cursor, which hands out a statement's rows one fetch at a time over a connection that
 * other statements share. The tests follow a cursor through a normal reading to its end, through
 * the closing of its connection midway, and through a statement the engine rejects.
 */
#include "platform/firebird/fb_connection.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Ordering by key gives the names in insertion order, which the expected lists rely on.
const QString kNames = QStringLiteral("SELECT NOM_PRENOM FROM TIERS ORDER BY NUM_CLIENT_AUTO");

// Reads from wherever the cursor stands, so rows already fetched are not in the result, and leaves
// it at its end.
QStringList fetchAll(fb::Cursor& cursor) {
    QStringList names;
    QVector<QVariant> row;
    while (cursor.fetch(row))
        names << row[0].toString();
    return names;
}

// A list read a few rows at a time stays open while the window goes on using the connection.
TEST(Cursor, ReadsItsSnapshotWhileOtherStatementsRunBetweenItsRows) {
    TestDatabase db;
    for (const char* name : {"ALI", "BAYA", "CHERIF"})
        db.addTiers(QString::fromLatin1(name));
    fb::Connection& connection = db.connection();

    fb::Cursor cursor(connection, kNames);
    EXPECT_EQ(cursor.columns(), QStringList{"NOM_PRENOM"});
    QVector<QVariant> row;
    ASSERT_TRUE(cursor.fetch(row));
    EXPECT_EQ(row[0].toString(), "ALI");

    // The same statement read whole, a write committed, and a second cursor of the same text.
    EXPECT_EQ(connection.query(kNames).values.size(), 3u);
    db.addTiers(QStringLiteral("DJAMEL"));
    // Opened after DJAMEL was committed, this cursor lists four names where the first one, with
    // the same text, keeps to its three.
    fb::Cursor second(connection, kNames);

    QStringList rest;
    while (cursor.fetch(row))
        rest << row[0].toString();
    EXPECT_EQ(rest, (QStringList{"BAYA", "CHERIF"})) << "a tiers added after the cursor opened is not in it";
    EXPECT_TRUE(cursor.atEnd());
    // Fetching past a normal end returns false again and does not throw, unlike a fetch after the
    // connection closed.
    EXPECT_FALSE(cursor.fetch(row));
    EXPECT_EQ(fetchAll(second), (QStringList{"ALI", "BAYA", "CHERIF", "DJAMEL"}));
}

TEST(Cursor, ClosingTheConnectionEndsAnOpenCursor) {
    TestDatabase db;
    db.addTiers(QStringLiteral("ALI"));
    db.addTiers(QStringLiteral("BAYA"));
    fb::Connection& connection = db.connection();
    // Copied before the close, so that the same database can be opened again below.
    const fb::ConnectionSettings settings = connection.settings();
    fb::Cursor cursor(connection, kNames);
    QVector<QVariant> row;
    // Only one of the two rows is read, so the connection closes with BAYA still to come.
    ASSERT_TRUE(cursor.fetch(row));

    connection.close();
    EXPECT_FALSE(connection.isOpen()) << "an open cursor must not keep the database attached";
    EXPECT_THROW(cursor.fetch(row), fb::Error) << "rows cut short are not taken for the end of the list";
    // atEnd() is true although BAYA was never read: it alone does not tell a complete list from
    // one cut short, the exception does.
    EXPECT_TRUE(cursor.atEnd());
    connection.open(settings);
    EXPECT_EQ(connection.query(kNames).values.size(), 2u);
}

TEST(Cursor, AFailingStatementThrowsTheEnginesText) {
    TestDatabase db;
    try {
        // No fetch follows, so the error has to come from the constructor itself.
        fb::Cursor cursor(db.connection(), QStringLiteral("SELECT NO_SUCH_COLUMN FROM TIERS"));
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains("NO_SUCH_COLUMN")) << e.text().toStdString();
    }
    // The table is empty, hence zero rows; what counts is that the query runs without throwing.
    EXPECT_EQ(db.connection().query(kNames).values.size(), 0u) << "the connection stays usable";
}

} // namespace

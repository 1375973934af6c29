// Imported rows go to the database many at a time: the rows of one statement, the rows of the next,
// the last rows fewer than a block, a fault or a cancel in the middle of a block.
#include "ledger/opening_balance.h"
#include "platform/firebird/fb_error.h"
#include "tests/support/test_database.h"
#include "tiers/tiers_import.h"
#include "tiers/tiers_import_block.h"
#include "tiers/tiers_import_writer.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tiers_import;

namespace {

const QDate kToday(2026, 12, 31);

// `count` rows "CLIENT n": every third owes n, every fifth has an advance of n / 2 (unless it owes),
// every seventh (counting from 4) has no name and is left out.
QString shopFile(int count) {
    QString text = QStringLiteral("Nom;Type;Solde;Date Solde\r\n");
    for (int n = 1; n <= count; ++n) {
        const QString name = n % 7 == 4 ? QString() : QStringLiteral("CLIENT %1").arg(n);
        QString balance;
        if (n % 3 == 0)
            balance = QString::number(n);
        else if (n % 5 == 0)
            balance = QString::number(-n / 2.0, 'f', 1).replace(u'.', u',');
        text += QStringLiteral("%1;%2;%3;%4\r\n")
                    .arg(name, n % 10 == 0 ? QStringLiteral("F") : QStringLiteral("C"), balance,
                         QStringLiteral("%1/11/2026").arg(1 + n % 28));
    }
    return text;
}

Preview previewOf(const QString& text) {
    const ReadFile file = readFile(text.toUtf8());
    EXPECT_EQ(file.fault, FileFault::None);
    return makePreview(file, guessColumns(file.header), {}, kToday);
}

// Every good row's tiers, its type and its balance as the books hold them, against the row's.
void expectEveryRowInTheBooks(TestDatabase& db, const Preview& p) {
    const fb::Rows rows = db.connection().query(
        "SELECT T.NOM_PRENOM, T.TYPE_TIERS, "
        "(SELECT COALESCE(SUM(C.SOMME_CREDIT - C.SOMME_VSERMENT), 0) FROM CREDIT C "
        " WHERE C.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO), "
        "(SELECT COUNT(*) FROM CREDIT C WHERE C.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO AND "
        " C.TYPE_TIERS = T.TYPE_TIERS), "
        "(SELECT MIN(C.DATE_CREDIT) FROM CREDIT C WHERE C.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO) "
        "FROM TIERS T ORDER BY T.NUM_CLIENT_AUTO");
    std::vector<const PreviewRow*> good;
    for (const PreviewRow& row : p.rows)
        if (row.ok())
            good.push_back(&row);
    ASSERT_EQ(rows.values.size(), good.size());
    for (size_t i = 0; i < good.size(); ++i) {
        const PreviewRow& row = *good[i];
        SCOPED_TRACE(row.tiers.name.toStdString());
        EXPECT_EQ(rows.values[i][0].toString(), row.tiers.name.toUpper());
        EXPECT_EQ(rows.values[i][1].toString(), row.tiers.type);
        EXPECT_DOUBLE_EQ(rows.values[i][2].toDouble(), row.balance);
        EXPECT_EQ(rows.values[i][3].toInt(), row.balance == 0 ? 0 : 1) << "the entry has its tiers's type";
        if (row.balance != 0)
            EXPECT_EQ(rows.values[i][4].toDate(), row.balanceDate);
    }
}

// Rows that fill two blocks and leave some over (100 rows, 86 good: 32 + 32 + 16 + 4 + 2), rows left
// out between them: each balance on its own tiers, each tiers logged before its balance.
TEST(ImportInBlocks, EveryRowOnItsOwnTiersWhateverTheBlockItFallsIn) {
    TestDatabase db;
    const Preview p = previewOf(shopFile(100));
    ASSERT_EQ(p.goodRows, 86);
    ASSERT_NE(p.goodRows % kMostBlockRows, 0);
    const int logBefore = db.count("ACTION_UTILISATEUR");

    const ImportCounts counts = importAll(db.dm(), "ADMIN", p, openingBalanceEntry);
    EXPECT_EQ(counts.tiers, 86);
    expectEveryRowInTheBooks(db, p);
    int balances = 0;
    for (const PreviewRow& row : p.rows)
        balances += row.ok() && row.balance != 0;
    EXPECT_EQ(counts.credits + counts.payments, balances);
    EXPECT_EQ(db.count("CREDIT"), balances);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR") - logBefore, 86 + balances + 1);

    // The log of each balance follows its tiers's.
    const fb::Rows log = db.connection().query(
        "SELECT ACTION_UTILISATEUR, NOM_CLIENT FROM ACTION_UTILISATEUR ORDER BY CODE_ACTION_AUTO");
    QString tiersBefore;
    for (const auto& row : log.values) {
        if (row[0].toString() == QStringLiteral("Ajouter Nouveau Client"))
            tiersBefore = row[1].toString();
        else if (row[0].toString() != QStringLiteral("Importer des tiers"))
            EXPECT_EQ(row[1].toString(), tiersBefore) << row[0].toString().toStdString();
    }
    // The sums the database keeps agree with the entries, tiers by tiers.
    EXPECT_EQ(db.count("TIERS T", "COALESCE((SELECT SUM(S.SUM_C) - SUM(S.SUM_V) FROM CREDIT_TIERS_SUMS S "
                                  "WHERE S.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO), 0) <> "
                                  "COALESCE((SELECT SUM(C.SOMME_CREDIT - C.SOMME_VSERMENT) FROM CREDIT C "
                                  "WHERE C.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO), 0)"),
              0);
}

// Steps of any size: a step ends where it was asked to, inside a block, and the next goes on from
// there; a cancel (the writer destroyed) after a step that ended inside a block leaves nothing.
TEST(ImportInBlocks, StepsEndWhereAskedAndACancelLeavesNothing) {
    TestDatabase db;
    const Preview p = previewOf(shopFile(60));
    const int logBefore = db.count("ACTION_UTILISATEUR");
    {
        ImportWriter writer(db.dm(), "ADMIN", p, openingBalanceEntry, kOpeningBalance);
        EXPECT_FALSE(writer.step(20));
        EXPECT_EQ(db.count("TIERS"), 20) << "the transaction's own rows";
        EXPECT_FALSE(writer.step(1));
        EXPECT_EQ(db.count("TIERS"), 21);
    }
    EXPECT_EQ(db.count("TIERS"), 0);
    EXPECT_EQ(db.count("CREDIT"), 0);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), logBefore);

    ImportWriter writer(db.dm(), "ADMIN", p, openingBalanceEntry, kOpeningBalance);
    for (int step = 1; !writer.step(7); ++step)
        ASSERT_EQ(db.count("TIERS"), std::min(7 * step, p.goodRows));
    EXPECT_EQ(writer.written(), writer.total());
    EXPECT_EQ(writer.commit().tiers, p.goodRows);
    expectEveryRowInTheBooks(db, p);
}

// A row the database refuses in the middle of the second block (a name longer than its column, past
// the checks): the statement fails, and the rows of the first block, committed by no one, go too.
TEST(ImportInBlocks, AFaultInTheMiddleOfABlockLeavesNothing) {
    TestDatabase db;
    Preview p = previewOf(shopFile(60));
    ASSERT_GT(p.goodRows, kMostBlockRows + 8);
    int good = 0;
    for (PreviewRow& row : p.rows)
        if (row.ok() && ++good == kMostBlockRows + 5)
            row.tiers.name = QString(61, QChar(0x0645));
    const int logBefore = db.count("ACTION_UTILISATEUR");
    try {
        importAll(db.dm(), "ADMIN", p, openingBalanceEntry);
        ADD_FAILURE() << "a name of 61 letters was written";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("truncation"))) << e.text().toStdString();
    }
    EXPECT_EQ(db.count("TIERS"), 0);
    EXPECT_EQ(db.count("CREDIT"), 0);
    EXPECT_EQ(db.count("CREDIT_TIERS_SUMS", "SUM_C <> 0 OR SUM_V <> 0"), 0);
    EXPECT_EQ(db.count("ACTION_UTILISATEUR"), logBefore);
}

// Arabic texts as long as their columns, in every row of a full block: each stored whole, in its row.
TEST(ImportInBlocks, ArabicTextsAtTheirColumnsWidthInAFullBlock) {
    TestDatabase db;
    QString text = QStringLiteral("Nom;Téléphone;Observation;Solde\r\n");
    const QString letters = QStringLiteral("محمدعليفاطمةبنسعيد");
    auto arabic = [&](int n, int width) {
        QString out;
        for (int i = 0; out.size() < width; ++i)
            out += letters[(n + i) % letters.size()];
        return out;
    };
    // 58 letters and the row's number in Arabic digits: names that differ.
    auto name = [&](int n) { return arabic(n, 58) + QChar(0x0660 + n / 10) + QChar(0x0660 + n % 10); };
    for (int n = 0; n < kMostBlockRows; ++n)
        text += name(n) + QStringLiteral(";") + arabic(n, 20) + QStringLiteral(";") + arabic(n, 100) +
                QStringLiteral(";%1\r\n").arg(n + 1);
    const Preview p = previewOf(text);
    ASSERT_EQ(p.goodRows, kMostBlockRows);

    importAll(db.dm(), "ADMIN", p, openingBalanceEntry, QStringLiteral("الرصيد الافتتاحي"));
    const fb::Rows rows = db.connection().query(
        "SELECT T.NOM_PRENOM, T.TELEPHONE, T.OBSERVATION, C.SOMME_CREDIT, C.OBSERVATION_CREDIT FROM TIERS T "
        "JOIN CREDIT C ON C.NUM_CLIENT_AUTO = T.NUM_CLIENT_AUTO ORDER BY T.NUM_CLIENT_AUTO");
    ASSERT_EQ(rows.values.size(), size_t(kMostBlockRows));
    for (int n = 0; n < kMostBlockRows; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(rows.values[n][0].toString(), name(n));
        EXPECT_EQ(rows.values[n][1].toString(), arabic(n, 20));
        EXPECT_EQ(rows.values[n][2].toString(), arabic(n, 100));
        EXPECT_DOUBLE_EQ(rows.values[n][3].toDouble(), n + 1);
        EXPECT_EQ(rows.values[n][4].toString(), QStringLiteral("الرصيد الافتتاحي"));
    }
}

// Rows whose entries differ in what a block passes once for all (here the observation, as if the
// user's language changed between rows): each row is written with its own.
TEST(ImportInBlocks, RowsThatCannotShareABlockGoInBlocksOfTheirOwn) {
    TestDatabase db;
    const Preview p = previewOf(shopFile(40));
    const BalanceEntry alternating = [](const QString& user, const PreviewRow& row, const QString&,
                                        const QTime& time) {
        return openingBalanceEntry(user, row,
                                   row.line % 2 ? QStringLiteral("impair") : QStringLiteral("pair"), time);
    };
    importAll(db.dm(), "ADMIN", p, alternating);
    expectEveryRowInTheBooks(db, p);
    for (const PreviewRow& row : p.rows) {
        if (!row.ok() || row.balance == 0)
            continue;
        SCOPED_TRACE(row.line);
        const fb::Rows entry = db.connection().query(
            "SELECT C.OBSERVATION_CREDIT FROM CREDIT C JOIN TIERS T ON T.NUM_CLIENT_AUTO = C.NUM_CLIENT_AUTO "
            "WHERE T.NOM_PRENOM = ?",
            {row.tiers.name.toUpper()});
        ASSERT_EQ(entry.values.size(), 1u);
        EXPECT_EQ(entry.values[0][0].toString(), row.line % 2 ? "impair" : "pair");
    }
}

// Two full blocks of the widest rows: every text at its column's width in characters of three bytes,
// a due date and a balance on every row (the largest message a block sends).
TEST(ImportInBlocks, TheWidestRowsInFullBlocks) {
    TestDatabase db;
    const QChar euro(0x20AC);
    Preview p;
    for (int n = 0; n < 2 * kMostBlockRows; ++n) {
        PreviewRow row;
        row.line = n + 2;
        row.tiers.code = QString(17, euro) + QString::number(100 + n);
        row.tiers.name = QString(56, euro) + QString::number(1000 + n);
        row.tiers.telephone = QString(20, euro);
        row.tiers.observation = QString(100, euro);
        row.tiers.telephone2 = QString(30, euro);
        row.tiers.fax = QString(30, euro);
        row.tiers.dueDate = kToday;
        row.balance = n + 1;
        row.balanceDate = kToday;
        p.rows.push_back(row);
    }
    p.goodRows = 2 * kMostBlockRows;
    importAll(db.dm(), "ADMIN", p, openingBalanceEntry, QString(30, euro));
    EXPECT_EQ(db.count("TIERS", "CHAR_LENGTH(NOM_PRENOM) = 60 AND CHAR_LENGTH(OBSERVATION) = 100 AND "
                                "CHAR_LENGTH(FAX) = 30"),
              2 * kMostBlockRows);
    EXPECT_EQ(db.count("CREDIT", "CHAR_LENGTH(OBSERVATION_CREDIT) = 30"), 2 * kMostBlockRows);
}

} // namespace

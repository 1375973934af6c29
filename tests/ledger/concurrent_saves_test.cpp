#include "data/data_module.h"
#include "entry/entry_kind.h"
#include "entry/entry_operations.h"
#include "ledger/account_view.h"
#include "tests/support/test_database.h"

#include <QDate>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// The database as the workstations reach it: through the tests' own server when there is one (the
// embedded engine of this process otherwise), the test's own attachment closed so the server can
// open the file.
fb::ConnectionSettings workstationSettings(TestDatabase& db) {
    fb::ConnectionSettings s;
    const std::optional<TestServer> server = testServer();
    s.database = server ? server->address + ':' + db.databaseFile() : db.databaseFile();
    s.password = server ? server->password : QString();
    return s;
}

struct KeptAgainstEntries {
    qint64 keptCount, entryCount;
    double keptSum, entrySum;
};

KeptAgainstEntries keptAgainstEntries(fb::Connection& c, int tiers) {
    const auto one = [&](const char* sql) {
        return c.query(QString::fromLatin1(sql), {tiers}).values.front();
    };
    const auto kept = one("SELECT COALESCE(SUM(N_ROWS), 0), COALESCE(SUM(SUM_C), 0) FROM CREDIT_TIERS_SUMS "
                          "WHERE NUM_CLIENT_AUTO = ?");
    const auto entries =
        one("SELECT COUNT(*), COALESCE(SUM(SOMME_CREDIT), 0) FROM CREDIT WHERE NUM_CLIENT_AUTO = ?");
    return {kept[0].toLongLong(), entries[0].toLongLong(), kept[1].toDouble(), entries[1].toDouble()};
}

// Many workstations saving credits on one tiers at the same moment, each folding the tiers's kept sums
// after every save as the main window does: the kept sums are those of the entries, whatever folded
// what. Each amount differs, so a row counted twice or lost shows in the sum as in the count.
TEST(ConcurrentSaves, KeptSumsEqualTheEntriesWhenManyWorkstationsSaveOnOneTiers) {
    TestDatabase db;
    const int tiers = db.addTiers("PARTAGE");
    const int other = db.addTiers("VOISIN");
    const fb::ConnectionSettings settings = workstationSettings(db);
    if (!qEnvironmentVariableIsEmpty("LEDGER_TEST_SERVER"))
        db.connection().close();
    constexpr int kWorkstations = 24;
    constexpr int kSaves = 200;
    std::atomic<int> failures = 0;
    std::vector<std::thread> workstations;
    for (int w = 0; w < kWorkstations; ++w)
        workstations.emplace_back([&, w] {
            try {
                DataModule1 dm;
                dm.openDatabase(settings);
                for (int i = 0; i < kSaves; ++i) {
                    EntryValues v;
                    v.amount = 1.25 + w * kSaves + i;
                    v.date = QDate(2024, 1 + i % 12, 1 + w % 28);
                    // Most on the shared tiers, a few on its neighbour, whose folds run beside.
                    const int on = i % 10 == 9 ? other : tiers;
                    saveNewEntry(dm, QStringLiteral("POSTE%1").arg(w),
                                 {on, QString(), QStringLiteral("CLIENT")}, EntryKind::credit(), v);
                    account_view::foldKeptTotalsIfMany(dm.connection(), on);
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "workstation " << w << ": " << e.what();
                ++failures;
            }
        });
    for (auto& t : workstations)
        t.join();
    ASSERT_EQ(failures, 0);

    fb::Connection check;
    check.open(settings);
    for (int t : {tiers, other}) {
        SCOPED_TRACE(t);
        account_view::foldKeptTotals(check, t); // and once more, with nobody else saving
        const KeptAgainstEntries k = keptAgainstEntries(check, t);
        EXPECT_EQ(k.keptCount, k.entryCount);
        EXPECT_DOUBLE_EQ(k.keptSum, k.entrySum);
    }
    EXPECT_EQ(keptAgainstEntries(check, tiers).entryCount, kWorkstations * kSaves * 9 / 10);
    // The period sums of the statistics, folded as the statistics window does.
    check.execute("EXECUTE PROCEDURE CREDIT_SUMS_FOLD");
    const auto periods =
        check.query("SELECT SUM(N_C), SUM(SUM_C) FROM CREDIT_SUMS WHERE SPAN_MONTHS = 12").values;
    const auto entries = check.query("SELECT COUNT(*), SUM(SOMME_CREDIT) FROM CREDIT").values;
    EXPECT_EQ(periods[0][0].toLongLong(), entries[0][0].toLongLong());
    EXPECT_DOUBLE_EQ(periods[0][1].toDouble(), entries[0][1].toDouble());
}

} // namespace

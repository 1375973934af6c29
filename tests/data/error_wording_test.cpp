/*
 * Checks the sentence a user sees for a database error against the engine's full text, which stays
 * in fb::Error. Some errors are provoked in a real database through failureOf, others are built by
 * hand with a given kind. error_wording::french gives the French sentence, while shown picks
 * French or Arabic from the application's layout direction.
 */
#include "data/row_checks.h"
#include "platform/error_wording.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Runs the script and hands back the error it throws. If nothing fails, the test is marked as
// failed and an empty error is returned, so the caller's checks can go on.
fb::Error failureOf(fb::Connection& c, const QString& sql) {
    try {
        c.executeScript(sql);
    } catch (const fb::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no failure";
    return fb::Error({});
}

// The user reads the sentence; the engine's frame stays in the error for whoever looks into it.
TEST(ErrorWording, AnExceptionOfAProcedureIsShownAsItsOwnSentence) {
    TestDatabase db;
    const int tiers = db.addTiers("ALI");
    // With an entry to its name the tiers cannot be deleted, which makes TIERS_DEL raise its
    // exception.
    db.addEntry(tiers, "CREDIT", 10, QDate(2024, 1, 1));
    const fb::Error e =
        failureOf(db.connection(), QStringLiteral("EXECUTE PROCEDURE TIERS_DEL(%1);").arg(tiers));
    EXPECT_EQ(e.kind(), fb::Error::Kind::UserException);
    EXPECT_EQ(e.name(), "TIERS_HAS_ENTRIES");
    EXPECT_TRUE(e.text().contains("At procedure")) << e.text().toStdString();
    EXPECT_EQ(error_wording::french(e), row_checks::kTiersHasEntries);

    // Another procedure's exception: its message alone, without "exception N" nor "At ...".
    db.connection().executeScript("CREATE EXCEPTION NOT_TODAY 'Pas aujourd''hui';\n"
                                  "SET TERM ^ ;\nCREATE PROCEDURE REFUSE AS BEGIN EXCEPTION NOT_TODAY; END^\n"
                                  "SET TERM ; ^\n");
    const fb::Error refused = failureOf(db.connection(), "EXECUTE PROCEDURE REFUSE;");
    EXPECT_EQ(error_wording::french(refused), "Pas aujourd'hui");
    // An engine failure of no known kind keeps the engine's words, without the frame.
    const fb::Error other = failureOf(db.connection(), "SELECT 1 FROM NO_SUCH_TABLE;");
    EXPECT_EQ(other.kind(), fb::Error::Kind::Other);
    EXPECT_TRUE(error_wording::french(other).contains("NO_SUCH_TABLE"));
}

TEST(ErrorWording, SentencesFollowTheLanguageOfTheMessageBoxes) {
    // The layout direction belongs to the whole application, so it is put back at the end for the
    // tests that follow. The checks between are EXPECTs, which do not return early.
    const Qt::LayoutDirection kept = QApplication::layoutDirection();
    const fb::Error busy("lock time-out on wait transaction", fb::Error::Kind::LockConflict);
    const fb::Error lost("Error reading data from the connection.", fb::Error::Kind::ConnectionLost);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(error_wording::shown(busy), error_wording::kRowBusy);
    EXPECT_EQ(error_wording::shown(lost), error_wording::kConnectionLost);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(error_wording::shown(busy), "جهاز آخر بصدد تعديل هذه البيانات. أعد المحاولة بعد لحظة.");
    EXPECT_TRUE(error_wording::shown(lost).startsWith("انقطع الاتصال بالخادم"));
    // Fails for a sentence that comes back unchanged, that is, one with no Arabic counterpart. A
    // new sentence in row_checks should be added to this list.
    for (const QString& french :
         {row_checks::kTiersDeletedElsewhere, row_checks::kEntryDeletedElsewhere,
          row_checks::kEntryChangedElsewhere, row_checks::kEntryBusy, row_checks::kTiersBusy})
        EXPECT_NE(error_wording::shown(french), french) << french.toStdString();
    QApplication::setLayoutDirection(kept);
}

} // namespace

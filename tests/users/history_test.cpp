#include "data/data_module.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/date_box.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/test_database.h"
#include "tests/tiers/test_hub.h"
#include "tests/tiers/window_support.h"
#include "users/THisto.h"
#include "users/history.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

namespace {

const QDate kToday = QDate::currentDate();

void log(TestDatabase& db, const QString& tiersName, const QDate& date, const QString& user = "ADMIN") {
    db.dm().callProcedure("ACTION_UTILISATEUR_INS", {QVariant(), QVariant(), "Nouveau Crédit", date,
                                                     QTime(9, 0), user, tiersName, "CREDIT"});
}

// Log rows of three days, logged out of date order: the history puts the later day first and keeps
// each day's rows in the order they were logged.
void logThreeDays(TestDatabase& db) {
    const QDate d1 = kToday.addDays(-2), d2 = kToday.addDays(-1);
    log(db, "B1", d2);
    log(db, "A1", d1);
    log(db, "C1", kToday, "CAISSIER");
    log(db, "B2", d2);
    log(db, "A2", d1);
    log(db, "C2", kToday);
    log(db, "B3", d2, "CAISSIER");
}

struct HistoryWindow {
    explicit HistoryWindow(TestDatabase& db) : hub(db.dm()), w(hub, &hub.window) {
        window_support::showActive(w);
    }
    QStringList listed() const {
        QStringList out;
        for (int row = 0; row < w.grid()->view()->model()->rowCount(); ++row)
            out << w.grid()->view()->model()->index(row, 4).data().toString();
        return out;
    }
    void filter(std::optional<QDate> from, std::optional<QDate> to) {
        w.fromBox()->setDate(from);
        w.toBox()->setDate(to);
        window_support::child<QPushButton>(w, "Filtrage")->click();
    }
    QString footer() const { return w.grid()->footerText(0); }

    DialogAnswerer answers;
    TestHub hub;
    THisto w;
};

TEST(THisto, OpensOnTodayWithAnEmptyListAndFiltrageListsTodaysActions) {
    TestDatabase db;
    logThreeDays(db);
    HistoryWindow h(db);
    EXPECT_EQ(h.w.windowTitle(), "Historique des Actions des utilisateurs");
    EXPECT_EQ(h.w.fromBox()->date(), kToday);
    EXPECT_EQ(h.w.toBox()->date(), kToday);
    EXPECT_EQ(window_support::focusName(), "Du");
    EXPECT_TRUE(h.listed().isEmpty());
    window_support::child<QPushButton>(h.w, "Filtrage")->click();
    EXPECT_EQ(h.listed(), (QStringList{"C1", "C2"}));
    EXPECT_EQ(h.footer(), "2");
    EXPECT_TRUE(h.answers.shown.empty());
}

struct PeriodCase {
    const char* what;
    std::optional<int> from; // days from today; nullopt: the box emptied
    std::optional<int> to;
    QStringList listed; // after a first "Filtrage" over the whole three days
    QString message;    // empty: none
    QString focus;      // the box focused afterwards, when a message is shown
};

TEST(THisto, FiltrageChecksThePeriodThenListsItLatestDayFirst) {
    const QStringList all{"C1", "C2", "B1", "B2", "B3", "A1", "A2"};
    const PeriodCase cases[] = {
        {"the three days", -2, 0, all, {}, {}},
        {"one day", -1, -1, {"B1", "B2", "B3"}, {}, {}},
        {"two days", -2, -1, {"B1", "B2", "B3", "A1", "A2"}, {}, {}},
        {"a day without actions", -10, -10, {}, {}, {}},
        {"reversed dates", 0, -1, all, history::kReversedMessage, "Du"},
        {"\"Du\" emptied", std::nullopt, 0, all, history::kNoStartMessage, "Du"},
        {"both emptied", std::nullopt, std::nullopt, all, history::kNoStartMessage, "Du"},
        {"\"Au\" emptied", -1, std::nullopt, all, history::kNoEndMessage, "Au"},
    };
    for (const PeriodCase& c : cases) {
        TestDatabase db;
        logThreeDays(db);
        HistoryWindow h(db);
        h.filter(kToday.addDays(-2), kToday);
        ASSERT_EQ(h.listed(), all);
        const auto day = [](std::optional<int> offset) {
            return offset ? std::optional<QDate>(kToday.addDays(*offset)) : std::nullopt;
        };
        h.filter(day(c.from), day(c.to));
        EXPECT_EQ(h.listed(), c.listed) << c.what;
        EXPECT_EQ(h.footer(), QString::number(c.listed.size())) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(h.answers.shown.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(h.answers.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(h.answers.shown.front().kind, "information") << c.what;
        EXPECT_EQ(window_support::focusName(), c.focus) << c.what;
    }
}

TEST(THisto, TheFilterRowNarrowsWhatWasReadAndTheCountFollows) {
    TestDatabase db;
    logThreeDays(db);
    HistoryWindow h(db);
    h.filter(kToday.addDays(-2), kToday);
    QLineEdit* user = h.w.grid()->filterBox(1);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->placeholderText(), "Recherche");
    QTest::keyClicks(user, "cais");
    EXPECT_EQ(h.listed(), (QStringList{"C1", "B3"}));
    EXPECT_EQ(h.footer(), "2");
    user->clear();
    EXPECT_EQ(h.footer(), "7");
}

TEST(THisto, EnterInEitherDateBoxGoesToAu) {
    TestDatabase db;
    HistoryWindow h(db);
    for (DateBox* box : {h.w.fromBox(), h.w.toBox()}) {
        box->lineEdit()->setFocus();
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(window_support::focusName(), "Au");
    }
}

// A long period shows its first rows (to the end of a day) at once and reads the rest while idle,
// in the same order as if read at once.
TEST(THisto, ALongPeriodShowsItsFirstDayAtOnceAndTheRestWhileIdle) {
    TestDatabase db;
    {
        fb::Transaction transaction(db.connection());
        for (int i = 0; i < 600; ++i)
            log(db, QString::number(i), kToday.addDays(-(i % 4)));
        transaction.commit();
    }
    HistoryWindow h(db);
    // An order chosen on an earlier list gives way to the period's own.
    h.filter(kToday, kToday);
    h.w.grid()->sortBy({{4, Qt::AscendingOrder}});
    h.filter(kToday.addDays(-3), kToday);
    Dataset& list = h.w.historyList();
    EXPECT_TRUE(list.isLoading());
    QHeaderView* header = h.w.grid()->view()->horizontalHeader();
    EXPECT_FALSE(header->sectionsClickable()); // no sorting at each step
    EXPECT_EQ(list.loadedRowCount(), 150);     // today's rows: the first day whole
    EXPECT_EQ(h.listed().size(), 150);
    while (list.isLoading())
        QCoreApplication::processEvents();
    ASSERT_EQ(h.listed().size(), 600);
    EXPECT_EQ(h.footer(), "600");
    EXPECT_TRUE(header->sectionsClickable());
    for (int row = 1; row < list.rowCount(); ++row) {
        const QDate before = list.value(row - 1, "DATE_ACTION").toDate();
        const QDate date = list.value(row, "DATE_ACTION").toDate();
        ASSERT_GE(before, date) << row;
        if (before == date) {
            ASSERT_LT(list.value(row - 1, "CODE_ACTION_AUTO").toInt(),
                      list.value(row, "CODE_ACTION_AUTO").toInt())
                << row;
        }
    }
}

} // namespace

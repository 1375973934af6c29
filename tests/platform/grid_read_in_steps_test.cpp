// A grid showing a list read in steps while the application is idle: after every step it shows what
// the same list read at once shows (order, footers, current row), and the rows in view are repainted
// only when a step changed them.
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kEntries = 2600; // three steps after the first rows
constexpr int kPerDay = 10;
constexpr int kFirstRows = 50;
const QString kListSql = QStringLiteral("SELECT NUM_CREDIT_AUTO, DATE_CREDIT, SOMME_CREDIT FROM CREDIT WHERE "
                                        "NUM_CLIENT_AUTO = ? ORDER BY DATE_CREDIT");

// kEntries credits of one tiers, kPerDay a day, amounts in quarters (their sum is exact in any order).
int addCredits(TestDatabase& db) {
    const int tiers = db.addTiers(QStringLiteral("ALI"));
    db.connection().execute(
        QStringLiteral(
            "EXECUTE BLOCK (T INTEGER = ?, N INTEGER = ?, PER_DAY INTEGER = ?) AS DECLARE I INTEGER = 0; "
            "BEGIN WHILE (I < N) DO BEGIN "
            "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, TYPE_VERSEMENT, "
            "TYPE_TIERS) VALUES (:T, 0.25 * MOD(:I * 7, 41) + 1, 0, DATEADD(:I / :PER_DAY DAY TO DATE "
            "'2024-01-01'), 'CREDIT', 'CLIENT'); I = I + 1; END END"),
        {tiers, kEntries, kPerDay});
    return tiers;
}

// The next step of the lists being read, told to the grids at once: the steps are told to the
// views at most once a frame, and a test reads faster than that.
void readNextStep() {
    QThread::msleep(20);
    QCoreApplication::processEvents();
}

// The areas of a widget painted.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRect> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent*>(event)->rect());
        return QObject::eventFilter(watched, event);
    }
};

// A grid as the entry lists have it: number, date, amount; count and sum footers.
struct ShownList {
    explicit ShownList(TestDatabase& db, int height = 300)
        : list(db.connection(), QStringLiteral("LIST"), kListSql),
          model(list, {{QStringLiteral("NUM_CREDIT_AUTO"), QStringLiteral("N°"), {}, Qt::AlignCenter},
                       {QStringLiteral("DATE_CREDIT"), QStringLiteral("Date"), {}, Qt::AlignCenter},
                       {QStringLiteral("SOMME_CREDIT"),
                        QStringLiteral("Montant"),
                        {},
                        Qt::AlignRight | Qt::AlignVCenter}}) {
        grid.setModel(&model);
        grid.setFooter(1, DataGrid::Summary::Count);
        grid.setFooter(2, DataGrid::Summary::Sum);
        grid.resize(420, height);
        grid.show();
        QApplication::setActiveWindow(&grid);
        QCoreApplication::processEvents(); // the window shown and made active, then painted
        settle();
    }

    static void settle() {
        // The layouts, then the repaints they post.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    // The numbers of the rows as the grid shows them, top to bottom.
    std::vector<int> shownNumbers() const {
        std::vector<int> numbers;
        for (int r = 0; r < grid.view()->model()->rowCount(); ++r)
            numbers.push_back(list.loadedValue(grid.datasetRow(r), 0).toInt());
        return numbers;
    }

    // The footers and order a grid shows for the rows loaded so far, worked out here from the rows.
    struct Expected {
        QString count;
        QString sum;
        std::vector<int> numbers;
    };
    Expected expectedNewestFirst(const QString& dateFilter = {}) const {
        struct Row {
            QDate date;
            int number;
            double amount;
        };
        std::vector<Row> rows;
        for (int r = 0; r < list.loadedRowCount(); ++r) {
            const QDate date = list.loadedValue(r, 1).toDate();
            if (date.toString(Qt::ISODate).contains(dateFilter))
                rows.push_back({date, list.loadedValue(r, 0).toInt(), list.loadedValue(r, 2).toDouble()});
        }
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.date != b.date ? a.date > b.date : a.number > b.number;
        });
        Expected e;
        double sum = 0;
        for (const Row& row : rows) {
            sum += row.amount;
            e.numbers.push_back(row.number);
        }
        e.count = QString::number(rows.size());
        e.sum = QString::number(sum, 'f', 2);
        return e;
    }

    Dataset list;
    DatasetModel model;
    DataGrid grid;
};

void expectShows(const ShownList& shown, const ShownList::Expected& expected) {
    EXPECT_EQ(shown.grid.footerText(1), expected.count);
    EXPECT_EQ(shown.grid.footerText(2), expected.sum);
    EXPECT_EQ(shown.shownNumbers(), expected.numbers);
}

// Newest first, as the entry lists: each step is put above the rows in view, which stay in place
// with the current row (the oldest entry, at the bottom); footers and order are those of the rows
// read so far, and at the end those of the list read at once; a heading then still sorts.
TEST(GridReadInSteps, NewestFirstFootersOrderAndCurrentRowAfterEveryStep) {
    TestDatabase db;
    const int tiers = addCredits(db);
    ShownList whole(db);
    whole.grid.sortBy({{1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}});
    whole.list.setParams({tiers});
    whole.list.refresh();
    ASSERT_EQ(whole.list.loadedRowCount(), kEntries);

    ShownList shown(db);
    shown.grid.sortBy({{1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}});
    shown.list.setParams({tiers});
    shown.list.refreshInSteps(kFirstRows, QStringLiteral("DATE_CREDIT"));
    ShownList::settle();
    QTableView* view = shown.grid.view();
    ASSERT_TRUE(shown.list.isLoading());
    ASSERT_EQ(shown.list.currentRow(), 0);
    const auto currentPlace = [&] { return view->visualRect(view->currentIndex()); };
    const QRect place = currentPlace();
    ASSERT_TRUE(view->viewport()->rect().contains(place)) << "the current row is in view";

    int steps = 0;
    while (shown.list.isLoading()) {
        const int before = shown.list.loadedRowCount();
        readNextStep();
        if (shown.list.loadedRowCount() == before)
            continue;
        ++steps;
        SCOPED_TRACE(steps);
        expectShows(shown, shown.expectedNewestFirst());
        EXPECT_EQ(view->currentIndex().row(), shown.grid.gridRow(0));
        EXPECT_EQ(currentPlace(), place) << "the rows in view stay where they were";
    }
    EXPECT_GE(steps, 3);
    expectShows(shown, whole.expectedNewestFirst());
    EXPECT_EQ(shown.grid.footerText(2), whole.grid.footerText(2));
    EXPECT_EQ(shown.shownNumbers(), whole.shownNumbers());

    // A click on the heading "N°" still sorts every row read, smallest number first.
    view->horizontalHeader()->sectionClicked(0);
    std::vector<int> ascending = whole.shownNumbers();
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(shown.shownNumbers(), ascending);
    EXPECT_EQ(shown.grid.footerText(2), whole.grid.footerText(2));
}

// A filter typed while the list is read: the footers and rows after the steps are those of the
// filtered list read at once.
TEST(GridReadInSteps, AFilterTypedWhileReadingKeepsFootersOfTheRowsShown) {
    TestDatabase db;
    const int tiers = addCredits(db);
    ShownList shown(db);
    shown.grid.setFilterRowVisible(true);
    shown.grid.sortBy({{1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}});
    shown.list.setParams({tiers});
    shown.list.refreshInSteps(kFirstRows, QStringLiteral("DATE_CREDIT"));
    readNextStep();
    ASSERT_TRUE(shown.list.isLoading());
    const QString january = QStringLiteral("-01-");
    shown.grid.filterBox(1)->setText(january);
    expectShows(shown, shown.expectedNewestFirst(january));
    while (shown.list.isLoading())
        readNextStep();
    expectShows(shown, shown.expectedNewestFirst(january));
    EXPECT_LT(shown.shownNumbers().size(), size_t(kEntries));
    shown.grid.filterBox(1)->clear();
    expectShows(shown, shown.expectedNewestFirst());
}

// A step whose rows land outside the view repaints none of the rows in view; one whose rows come
// into view (a view taller than the first rows) repaints them. The footers here are given from
// outside, as the entry lists give the totals the database keeps while they are read. The first
// step also delivers what the new read left to do (its timers), so the steps after it are looked at.
TEST(GridReadInSteps, RowsInViewAreRepaintedOnlyWhenAStepChangesThem) {
    const struct {
        const char* name;
        bool newestFirst;
        int height;
        bool rowsComeIntoView; // by the first step
    } cases[] = {{"newest first, steps put above the rows in view", true, 300, false},
                 {"in the list's order, steps put below the rows in view", false, 300, false},
                 {"in the list's order, a view taller than the first rows", false, 2600, true}};
    TestDatabase db;
    const int tiers = addCredits(db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownList shown(db, c.height);
        shown.grid.setFooterValue(1, kEntries);
        shown.grid.setFooterValue(2, 12345.5);
        if (c.newestFirst)
            shown.grid.sortBy({{1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}});
        shown.list.setParams({tiers});
        shown.list.refreshInSteps(kFirstRows, QStringLiteral("DATE_CREDIT"));
        ShownList::settle();
        ASSERT_TRUE(shown.list.isLoading());
        QTableView* view = shown.grid.view();
        PaintRecorder recorder(view->viewport());
        std::vector<bool> repainted;
        std::vector<int> topRows;
        while (shown.list.isLoading()) {
            const int before = shown.list.loadedRowCount();
            readNextStep();
            ShownList::settle();
            if (shown.list.loadedRowCount() == before)
                continue;
            repainted.push_back(!recorder.painted.empty());
            recorder.painted.clear();
            topRows.push_back(shown.grid.datasetRow(view->rowAt(0)));
        }
        ASSERT_GE(repainted.size(), size_t(3));
        if (c.rowsComeIntoView)
            EXPECT_TRUE(repainted.front());
        else
            EXPECT_EQ(std::vector<bool>(repainted.begin() + 1, repainted.end()),
                      std::vector<bool>(repainted.size() - 1, false));
        EXPECT_EQ(shown.list.loadedRowCount(), kEntries);
        if (!c.rowsComeIntoView)
            EXPECT_EQ(topRows.back(), topRows.front()) << "the same rows in view";
        if (c.newestFirst)
            EXPECT_EQ(shown.shownNumbers().front(), shown.list.loadedValue(kEntries - 1, 0).toInt());
    }
}

// The views over a list are told of a new read before its rows change.
TEST(GridReadInSteps, AModelBeginsItsResetBeforeTheRowsChange) {
    TestDatabase db;
    const int tiers = addCredits(db);
    const int other = db.addTiers(QStringLiteral("BAYA"));
    db.addEntry(other, "CREDIT", 7, QDate(2025, 1, 1));
    Dataset list(db.connection(), QStringLiteral("LIST"), kListSql);
    DatasetModel model(list, {{QStringLiteral("NUM_CREDIT_AUTO"), QStringLiteral("N°")}});
    list.setParams({tiers});
    list.refresh();
    std::vector<int> rowsSeenBeforeReset;
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset,
                     [&] { rowsSeenBeforeReset.push_back(list.loadedRowCount()); });
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    list.setParams({other});
    list.refresh();
    list.setParams({tiers});
    list.refreshInSteps(kFirstRows, QStringLiteral("DATE_CREDIT"));
    const int firstRows = list.loadedRowCount();
    list.setRows({});
    list.close();
    EXPECT_EQ(rowsSeenBeforeReset, (std::vector<int>{kEntries, 1, firstRows, 0}));
    EXPECT_EQ(resets, 4);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace

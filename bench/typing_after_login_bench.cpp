// Typing at once after the login, while the program still reads the rest of the tiers list and the
// first tiers's lists, and the housekeeping thread sweeps: from "Entrer", the words of the Typing
// cases and "A" typed one after another for the first 30 seconds (LEDGER_BENCH_AFTER_LOGIN_SECONDS),
// eight keys a second, the box emptied between two words. Each key is timed as a user waits for it:
// from the moment it is due (a timer due then; an idle step running at that moment delays it) to the
// window painted with the tiers found and the first one selected. The figure of a run is its slowest
// key. What held the interface thread meanwhile (each event the event loop delivered, but the keys)
// is written to the error output: the slowest kinds, by name.
#include "app/login_window.h"
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "bench/event_timing.h"
#include "data/data_module.h"
#include "data/kept_sums_housekeeper.h"
#include "ledger/TMenu_principale.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kBetweenKeysMs = 125;

int typingSeconds() {
    const int given = qEnvironmentVariableIntValue("LEDGER_BENCH_AFTER_LOGIN_SECONDS");
    return given > 0 ? given : 30;
}

void typeKey(QLineEdit& box, QChar ch) {
    const Qt::Key key =
        ch.isLetter() && ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&box, &press);
    QApplication::sendEvent(&box, &release);
}

struct Word {
    QString text;
    const char* counter;
};
const Word kWords[] = {{QStringLiteral("BEN"), "slowest_BEN_ms"},
                       {QStringLiteral("محمد"), "slowest_arabic_ms"},
                       {QStringLiteral("QXZW"), "slowest_QXZW_ms"},
                       {QStringLiteral("A"), "slowest_A_ms"}};

// Types the words in turn until the time is up (the word begun is finished), each key or emptying
// of the box due kBetweenKeysMs after the one before.
class Typist : public QObject {
public:
    Typist(QLineEdit& box, const QElapsedTimer& sinceLogin, int forMs)
        : box_(box), sinceLogin_(sinceLogin), forMs_(forMs) {
        timer_.setParent(this);
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { act(); });
    }

    void run() {
        due_ = sinceLogin_.nsecsElapsed();
        timer_.start(0);
        loop_.exec();
    }

    std::vector<double> keys; // ms
    double slowestByWord[std::size(kWords)] = {};
    double slowestClear = 0;
    QString slowestKey;

private:
    void act() {
        const Word& word = kWords[word_ % std::size(kWords)];
        const bool clearing = key_ == word.text.size();
        const qint64 began = sinceLogin_.nsecsElapsed();
        if (clearing)
            box_.clear();
        else
            typeKey(box_, word.text[key_]);
        const qint64 typed = sinceLogin_.nsecsElapsed();
        bench::paintPending();
        const double ms = double(sinceLogin_.nsecsElapsed() - due_) / 1e6;
        if (ms > 33)
            std::fprintf(stderr,
                         "  %s %s at %.1f s: %.1f ms (%.1f late, %.1f the key, %.1f its events and paint; "
                         "monotonic clock %.3f s at the key)\n",
                         clearing ? "emptying after" : "key of", qPrintable(word.text), double(due_) / 1e9,
                         ms, double(began - due_) / 1e6, double(typed - began) / 1e6,
                         double(sinceLogin_.nsecsElapsed() - typed) / 1e6,
                         double(sinceLogin_.msecsSinceReference() + began / 1000000) / 1000);
        if (clearing) {
            slowestClear = std::max(slowestClear, ms);
            key_ = 0;
            ++word_;
            if (sinceLogin_.elapsed() >= forMs_) {
                loop_.quit();
                return;
            }
        } else {
            keys.push_back(ms);
            double& slowest = slowestByWord[word_ % std::size(kWords)];
            slowest = std::max(slowest, ms);
            if (ms >= *std::max_element(keys.begin(), keys.end()))
                slowestKey = QStringLiteral("key %1 of \"%2\" at %3 s")
                                 .arg(key_ + 1)
                                 .arg(word.text)
                                 .arg(double(due_) / 1e9, 0, 'f', 1);
            ++key_;
        }
        due_ += qint64(kBetweenKeysMs) * 1000000;
        const qint64 wait = (due_ - sinceLogin_.nsecsElapsed()) / 1000000;
        timer_.start(int(std::max<qint64>(0, wait)));
    }

    QLineEdit& box_;
    const QElapsedTimer& sinceLogin_;
    const int forMs_;
    QTimer timer_;
    QEventLoop loop_;
    qint64 due_ = 0; // ns after the login
    int word_ = 0;
    int key_ = 0;
};

bool backgroundDone(DataModule1& dm, TMenu_principale& main) {
    KeptSumsHousekeeper* housekeeper = dm.keptSumsHousekeeper();
    return !dm.TIERS_SEL().isLoading() && main.everyTiers() && !main.creditList().isLoading() &&
           !main.paymentList().isLoading() && (!housekeeper || housekeeper->jobsDone() > 0);
}

void typingAfterLogin(benchmark::State& state) {
    double slowest = 0, slowestClear = 0, keysTotal = 0, longestEvent = 0, busyUntil = 0;
    int keys = 0, run = 0;
    double slowestByWord[std::size(kWords)] = {};
    for (auto _ : state) {
        auto [dm, main, login] = bench::loginReady();

        QElapsedTimer sinceLogin;
        sinceLogin.start();
        login->EntrerClick();
        bench::paintPending();
        if (!main->isVisible()) {
            state.SkipWithError("the main window is not shown (wrong password? LEDGER_ADMIN_PASSWORD)");
            return;
        }
        auto* box = main->findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"));
        box->setFocus(Qt::OtherFocusReason);
        Typist typist(*box, sinceLogin, typingSeconds() * 1000);
        // When the reading and the sweep are over, as the keys see it.
        double doneAt = -1;
        QTimer watchDone;
        watchDone.setObjectName(QStringLiteral("bench: lists read?"));
        QObject::connect(&watchDone, &QTimer::timeout, [&] {
            if (doneAt < 0 && backgroundDone(*dm, *main))
                doneAt = double(sinceLogin.elapsed());
        });
        watchDone.start(20);
        {
            bench::EventWatch watch(&typist);
            typist.run();
            watchDone.stop();
            ++run;
            const double runSlowest = *std::max_element(typist.keys.begin(), typist.keys.end());
            std::fprintf(stderr,
                         "TypingAfterLogin run %d: %zu keys, slowest %.1f ms (%s); lists read and swept "
                         "%.1f s after Entrer; the interface thread held by events over 4 ms %d times, "
                         "over 16 ms %d; slowest:\n",
                         run, typist.keys.size(), runSlowest, qPrintable(typist.slowestKey), doneAt / 1000,
                         watch.over(4), watch.over(16));
            for (const bench::EventTime& e : watch.slowest(6))
                std::fprintf(stderr, "    %8.1f ms (%d over 4 ms, %.0f ms in all)  %s\n", e.ms, e.over4ms,
                             e.totalMs, qPrintable(e.what));
            const auto events = watch.slowest(1);
            if (!events.empty())
                longestEvent = std::max(longestEvent, events.front().ms);
            state.SetIterationTime(runSlowest / 1000);
            slowest = std::max(slowest, runSlowest);
        }
        for (const double k : typist.keys)
            keysTotal += k;
        keys += int(typist.keys.size());
        slowestClear = std::max(slowestClear, typist.slowestClear);
        for (size_t w = 0; w < std::size(kWords); ++w)
            slowestByWord[w] = std::max(slowestByWord[w], typist.slowestByWord[w]);
        busyUntil = std::max(busyUntil, doneAt);
        // The rest read before the window goes, so that the next run starts as a login does.
        QElapsedTimer waiting;
        waiting.start();
        while (!backgroundDone(*dm, *main) && waiting.elapsed() < 120'000)
            QCoreApplication::processEvents();
        if (KeptSumsHousekeeper* housekeeper = dm->keptSumsHousekeeper())
            housekeeper->waitUntilIdle();
        login.reset();
        main.reset();
        dm.reset();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_key_ms"] = keys ? keysTotal / keys : 0;
    state.counters["keys"] = keys;
    for (size_t w = 0; w < std::size(kWords); ++w)
        state.counters[kWords[w].counter] = slowestByWord[w];
    state.counters["slowest_emptying_ms"] = slowestClear;
    state.counters["longest_other_event_ms"] = longestEvent;
    state.counters["read_and_swept_s"] = busyUntil / 1000;
}

const int registered = [] {
    bench::setGoal(QStringLiteral("TypingAfterLogin"),
                   QStringLiteral("slowest key <= 33 ms at L, typed from the login on (the figure: a run's "
                                  "slowest key)"));
    bench::registerTimedCase("TypingAfterLogin", 1, 3, typingAfterLogin);
    return 0;
}();

} // namespace

// Typing in the search box of the shown main window as a user types: one key after another, about
// eight a second, the event loop running between them (the lists of the first tiers found come from
// their reading thread meanwhile). Each key is timed from its press to the window painted with the
// tiers found and the first one selected (its lists too when they came by then); the figure is the
// time of one key.
#include "bench/bench_case.h"
#include "bench/bench_support.h"
#include "ledger/TMenu_principale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBetweenKeysMs = 125;

QLineEdit& searchBox(TMenu_principale& window) {
    return *window.findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"));
}

void typeKey(QLineEdit& box, QChar ch) {
    const Qt::Key key =
        ch.isLetter() && ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&box, &press);
    QApplication::sendEvent(&box, &release);
}

void typingPath(benchmark::State& state, const QString& text) {
    TMenu_principale& window = bench::mainWindow();
    QLineEdit& box = searchBox(window);
    box.setFocus(Qt::OtherFocusReason);
    double slowest = 0;
    int painted = 0;
    for (auto _ : state) {
        box.clear();
        bench::waitUntilListsRead(window);
        bench::runEventLoopFor(kBetweenKeysMs);
        double total = 0;
        for (const QChar ch : text) {
            QElapsedTimer clock;
            clock.start();
            typeKey(box, ch);
            painted = bench::paintPending();
            const double seconds = double(clock.nsecsElapsed()) / 1e9;
            total += seconds;
            slowest = std::max(slowest, seconds);
            bench::runEventLoopFor(kBetweenKeysMs);
        }
        state.SetIterationTime(total / double(text.size()));
    }
    if (box.text() != text)
        state.SkipWithError("the search box did not take the keys");
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["painted"] = painted;
    box.clear();
    bench::waitUntilListsRead(window);
}

const int registered = [] {
    const std::pair<const char*, QString> cases[] = {
        {"Typing/BEN", QStringLiteral("BEN")},
        {"Typing/ArabicWord", QStringLiteral("محمد")},
        {"Typing/NoMatch", QStringLiteral("QXZW")},
    };
    for (const auto& [name, text] : cases) {
        bench::setGoal(QString::fromLatin1(name), QStringLiteral("<= 16 ms a key at L, while typing"));
        bench::registerTimedCase(name, 1, 5, typingPath, text);
    }
    return 0;
}();

} // namespace

/*
 * Times outermost event deliveries by wrapping QApplication's notify, and sums them up by kind of
 * event. The constructor of a watch puts it in the file-wide pointer that notify reads; with none
 * set, events pass straight through. Each timed delivery goes to record, whose kept list slowest
 * and over read afterwards.
 */
#include "bench/event_timing.h"

#include "platform/dataset.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMetaEnum>
#include <algorithm>
#include <map>

namespace bench {

namespace {
EventWatch* watch = nullptr;
// Above zero while a timed or ignored event is being delivered, so events sent from inside it are
// not counted a second time.
int depth = 0;

QString nameOf(const QObject* object) {
    if (!object)
        return QStringLiteral("-");
    if (const auto* list = qobject_cast<const Dataset*>(object))
        return QStringLiteral("Dataset ") + list->name();
    QString name = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        name += QLatin1Char(' ') + object->objectName();
    return name;
}

QString describe(const QObject* receiver, const QEvent* event) {
    // An event type with no name in the enum, such as one an application registers, gives a null
    // key and so an empty type here.
    const QString type = QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
    // An idle step or a timer is told by what owns its timer.
    if (qstrcmp(receiver->metaObject()->className(), "QTimer") == 0 && receiver->parent())
        return nameOf(receiver->parent()) + QStringLiteral(" (timer)");
    return nameOf(receiver) + QLatin1Char(' ') + type;
}
} // namespace

bool TimedApplication::notify(QObject* receiver, QEvent* event) {
    if (!watch || depth > 0 || event->type() == QEvent::DeferredDelete)
        return QApplication::notify(receiver, event);
    if (watch->ignores(receiver)) {
        // What the ignored event sends is part of it.
        ++depth;
        const struct Leave {
            ~Leave() { --depth; }
        } leave;
        return QApplication::notify(receiver, event);
    }
    EventWatch* const current = watch;
    // Told before the delivery: the event may delete its receiver.
    const QString what = describe(receiver, event);
    QElapsedTimer clock;
    clock.start();
    bool result = false;
    {
        ++depth;
        const struct Leave {
            ~Leave() { --depth; }
        } leave;
        result = QApplication::notify(receiver, event);
    }
    // The delivery may run code that ends or replaces the watch, so the pointer is compared before
    // it is used.
    if (watch == current)
        current->record(what, double(clock.nsecsElapsed()) / 1e6);
    return result;
}

EventWatch::EventWatch(const QObject* ignored) : ignored_(ignored) {
    watch = this;
}

EventWatch::~EventWatch() {
    if (watch == this)
        watch = nullptr;
}

bool EventWatch::ignores(const QObject* receiver) const {
    return ignored_ && (receiver == ignored_ || receiver->parent() == ignored_);
}

void EventWatch::record(const QString& what, double ms) {
    busyMs_ += ms;
    // Every duration counts in the busy total, but over() sees nothing of 1 ms or less.
    if (ms > 1.0)
        slow_.push_back({what, ms});
}

std::vector<EventTime> EventWatch::slowest(int count) const {
    std::map<QString, EventTime> byKind;
    for (const EventTime& e : slow_) {
        // A kind's first event starts from zeros: events of 3 and 6 ms give a longest of 6, a
        // total of 9 and one over 4 ms.
        EventTime& kept = byKind[e.what];
        kept.what = e.what;
        kept.ms = std::max(kept.ms, e.ms);
        kept.totalMs += e.ms;
        if (e.ms > 4)
            ++kept.over4ms;
    }
    std::vector<EventTime> all;
    for (auto& [what, e] : byKind)
        all.push_back(e);
    std::sort(all.begin(), all.end(), [](const EventTime& a, const EventTime& b) { return a.ms > b.ms; });
    if (int(all.size()) > count)
        all.resize(size_t(count));
    return all;
}

int EventWatch::over(double ms) const {
    return int(std::count_if(slow_.begin(), slow_.end(), [ms](const EventTime& e) { return e.ms > ms; }));
}

} // namespace bench

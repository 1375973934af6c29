#pragma once

#include <QObject>
#include <functional>

class QEvent;
class QWidget;

// An application-wide event filter sees a key press once for each widget it travels up through,
// and a window opened by that key may move the focus before the press travels on. This tells the
// press's first receiver in a window apart from the others, so that one press does one thing.
class FirstKeyDelivery : public QObject {
    Q_OBJECT
public:
    explicit FirstKeyDelivery(QWidget* window);

    // Runs `action` when `event`, a key press seen at `watched`, reaches the window for the first
    // time: at its focused widget, or at the window itself when nothing has the focus.
    void onFirst(QObject* watched, QEvent* event, const std::function<void()>& action);
    // A key release in the window ends the press: presses sent one after the other, with no return
    // to the event loop between them, may share one address.
    void released(QObject* watched);

private:
    QWidget* window_;
    const QEvent* seen_ = nullptr; // the press being delivered, forgotten once delivered
};

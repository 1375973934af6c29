#include "platform/first_key_delivery.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

FirstKeyDelivery::FirstKeyDelivery(QWidget* window) : QObject(window), window_(window) {}

void FirstKeyDelivery::onFirst(QObject* watched, QEvent* event, const std::function<void()>& action) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (widget != (focus ? focus : window_) || event == seen_)
        return;
    seen_ = event;
    action();
    // Scheduled once any window the action opened has closed: it runs after the press has travelled
    // on, and a later press made at the same address then counts again.
    QTimer::singleShot(0, this, [this, event] {
        if (seen_ == event)
            seen_ = nullptr;
    });
}

void FirstKeyDelivery::released(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == window_)
        seen_ = nullptr;
}

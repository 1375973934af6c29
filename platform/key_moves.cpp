#include "platform/key_moves.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

void KeyMoves::move(QWidget* from, QWidget* to) {
    QPointer<QWidget> target(to);
    run(from, [target] {
        if (!target)
            return;
        target->setFocus(Qt::TabFocusReason);
        // A box reached by Enter is ready to be typed over, as one reached by Tab.
        if (auto* edit =
                qobject_cast<QLineEdit*>(target->focusProxy() ? target->focusProxy() : target.data()))
            edit->selectAll();
    });
}

void KeyMoves::focus(QWidget* from, QWidget* to) {
    QPointer<QWidget> target(to);
    run(from, [target] {
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    });
}

void KeyMoves::run(QWidget* from, std::function<void()> action) {
    actions_.insert(from, std::move(action));
    from->installEventFilter(this);
}

void KeyMoves::press(QAbstractButton* button) {
    QPointer<QAbstractButton> target(button);
    run(button, [target] {
        if (target && target->isEnabled() && target->isVisible())
            target->click();
    });
}

void KeyMoves::tabOrder(const QList<QWidget*>& widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool KeyMoves::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto it = actions_.find(watched);
    if (it == actions_.end())
        return false;
    const auto action = it.value(); // the action may close the window and destroy this filter
    action();
    return true;
}

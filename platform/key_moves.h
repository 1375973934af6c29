#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

// The Enter key of a window: in a box it moves the focus to the box the shop types next (it never
// presses a button from a box), or runs what that box's Enter does; on a focused button it presses
// that button.
class KeyMoves : public QObject {
    Q_OBJECT
public:
    explicit KeyMoves(QObject* parent) : QObject(parent) {}

    // Enter in `from` puts the focus on `to`, its text selected as when Tab reaches it.
    void move(QWidget* from, QWidget* to);
    // Enter in `from` puts the focus on `to` as it stands, nothing selected.
    void focus(QWidget* from, QWidget* to);
    // Enter in `from` runs `action` (a save from the last box of a short form).
    void run(QWidget* from, std::function<void()> action);
    // Enter on a focused button presses it.
    void press(QAbstractButton* button);

    // Chains the Tab order through the widgets in the order given.
    static void tabOrder(const QList<QWidget*>& widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, std::function<void()>> actions_;
};

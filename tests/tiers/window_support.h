#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << texts.join(", ").toStdString();
}

// Small helpers for driving a tiers window with the keyboard.
namespace window_support {

inline void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

template <class T = QWidget> T* child(QWidget& w, const QString& name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// The name a test uses for the focused widget: its own object name, or that of the box it belongs to
// (the date box's line, for instance).
inline QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
            return w->objectName();
    return "(none)";
}

inline void press(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
}

// Pressing Tab from the first widget visits the others in this order.
inline QStringList tabWalk(QWidget& first, int steps) {
    first.setFocus(Qt::TabFocusReason);
    QStringList visited{focusName()};
    for (int i = 0; i < steps; ++i) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    return visited;
}

} // namespace window_support

#pragma once

#include "platform/dataset_combo.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <ostream>

// Readable values in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join("|").toStdString() << ']';
}

// Shows a window and makes it the active one, so that focus moves and keys behave as for a user.
inline void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

// Types a text as a user would, accented and Arabic letters included (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// What a click on a label of the drop-down list does.
inline void chooseLabel(DatasetComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline int addCreditLabel(TestDatabase& db, const QString& label, const QString& text = {}) {
    return db.connection()
        .execute(
            "INSERT INTO BIB_OBSERVATION_CREDIT (OBSERVATION1_CREDIT, OBSERVATION2_CREDIT) VALUES (?, ?) "
            "RETURNING CLE_OBSERVATION_CREDIT",
            {label, text})
        .value(0)
        .toInt();
}

inline int addPaymentLabel(TestDatabase& db, const QString& label, const QString& text = {}) {
    return db.connection()
        .execute("INSERT INTO BIB_OBSERVATION_VERSEMENT (OBSERVATION1_VERSEMENT, OBSERVATION2_VERSEMENT) "
                 "VALUES (?, ?) RETURNING CLE_OBSERVATION_VERSEMENT",
                 {label, text})
        .value(0)
        .toInt();
}

// One row of a table as a map column -> value.
inline QVariantMap rowOf(TestDatabase& db, const QString& sql, const QVariantList& params = {}) {
    const fb::Rows rows = db.connection().query(sql, params);
    QVariantMap map;
    if (rows.values.empty())
        return map;
    for (int c = 0; c < rows.columns.size(); ++c)
        map.insert(rows.columns[c], rows.values.front()[c]);
    return map;
}

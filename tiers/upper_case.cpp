/*
 * Rewrites a line edit's text after each user edit; setText() does not emit textEdited, so the
 * handler does not call itself again.
 */
#include "tiers/upper_case.h"

#include <QLineEdit>

void forceUpperCase(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = box->cursorPosition();
        // Upper case can be longer than the typed text ("ß" becomes "SS"), hence the cut and the
        // bounded cursor.
        box->setText(upper.left(box->maxLength()));
        box->setCursorPosition(qMin(cursor, box->text().size()));
    });
}

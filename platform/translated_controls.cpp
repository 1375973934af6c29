/*
 * Makes labels and buttons that start with their French caption and register it with the window's
 * translator; a button is also handed to the window's key handling.
 */
#include "platform/translated_controls.h"

#include "platform/key_moves.h"
#include "platform/window_translator.h"

#include <QLabel>
#include <QPushButton>

namespace translated {

QLabel* label(QWidget* owner, WindowTranslator& translator, const QString& french) {
    auto* l = new QLabel(french, owner);
    translator.add(l, "text", french);
    return l;
}

QPushButton* button(QWidget* owner, const char* objectName, const QString& french,
                    WindowTranslator& translator, KeyMoves& keys) {
    auto* b = new QPushButton(french, owner);
    b->setObjectName(QString::fromLatin1(objectName));
    // As an auto-default button of a dialog it could answer Enter typed in a box.
    b->setAutoDefault(false);
    translator.add(b, "text", french);
    keys.press(b);
    return b;
}

} // namespace translated

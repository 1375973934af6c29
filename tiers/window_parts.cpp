/*
 * Builds captions and buttons that are already registered with the window's translator, the French
 * text serving both as the first caption and as the text handed to the translator. The owner is
 * the Qt parent and deletes them, so callers keep plain pointers.
 */
#include "tiers/window_parts.h"

#include "platform/key_moves.h"
#include "platform/window_translator.h"

#include <QLabel>
#include <QPushButton>

QLabel* translatedLabel(QWidget* owner, WindowTranslator& translator, const QString& french) {
    auto* label = new QLabel(french, owner);
    translator.add(label, "text", french);
    return label;
}

QPushButton* translatedButton(QWidget* owner, const char* objectName, const QString& french,
                              WindowTranslator& translator, KeyMoves& keys) {
    auto* button = new QPushButton(french, owner);
    button->setObjectName(QString::fromLatin1(objectName));
    // Enter presses the focused button only; it never presses a button from a box.
    button->setAutoDefault(false);
    translator.add(button, "text", french);
    keys.press(button);
    return button;
}

#pragma once

#include <QString>

class KeyMoves;
class QLabel;
class QPushButton;
class QWidget;
class WindowTranslator;

// Captions and buttons a window lists among its texts, so that they follow its language.
namespace translated {

QLabel* label(QWidget* owner, WindowTranslator& translator, const QString& french);
// A button that Enter presses when it has the focus, never from a box.
QPushButton* button(QWidget* owner, const char* objectName, const QString& french,
                    WindowTranslator& translator, KeyMoves& keys);

} // namespace translated

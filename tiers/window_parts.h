#pragma once

#include <QString>

class KeyMoves;
class QLabel;
class QPushButton;
class QWidget;
class WindowTranslator;

// Pieces the tiers windows build alike: a translated caption and a button that Enter presses.
QLabel* translatedLabel(QWidget* owner, WindowTranslator& translator, const QString& french);
QPushButton* translatedButton(QWidget* owner, const char* objectName, const QString& french,
                              WindowTranslator& translator, KeyMoves& keys);

#pragma once

#include <QColor>

class QLabel;

// Makes a label a window's heading: bold, `extraPoints` above the window's font size, in `color`
// when one is given.
void styleAsHeading(QLabel* label, int extraPoints, const QColor& color = QColor());

#pragma once

#include <Qt>

class QWidget;

// Aligns a window's boxes to its reading side. A box left at the leading side shows its text at the
// right in a right-to-left window and at the left otherwise, whatever the text's own direction (a
// Latin code in an Arabic window, an Arabic name in a French one); a box aligned right stays right
// in both (amounts, numbers); a centred box stays centred.
void alignBoxesToReadingSide(QWidget* window, Qt::LayoutDirection direction);

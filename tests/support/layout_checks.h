#pragma once

#include <QStringList>

class DataGrid;
class QLineEdit;
class QWidget;

// Checks of how a window is laid out at its present size, as a user sees it. Each returns what is
// wrong, one line per fault, empty when nothing is:
//   EXPECT_TRUE(layout_checks::faults(window).isEmpty()) << layout_checks::faults(window).join('\n');
namespace layout_checks {

// The grid's shown columns end within its width (no column past the edge, no horizontal scroll bar),
// and its number, amount and date columns (those not aligned left) show their heading and the values
// in view whole.
QStringList columnsNotFitting(const DataGrid& grid);
// A box showing dates is wide enough for every date and for its empty mask "__/__/____".
QStringList dateNotFitting(const QLineEdit& box);
// The grid's footers (counts, sums) show their text on the side of their column's values: amounts at
// the right, texts at the reading side.
QStringList footersNotAligned(const DataGrid& grid);
// The grid's headings are as high as their text (as drawn, in the window's language) and the style's
// margins above and below it.
QStringList headingsCramped(const DataGrid& grid);
// The window, with its frame, lies within the free area of its screen (the screen less its panels).
QStringList outsideScreen(const QWidget& window);
// The window's push buttons leave their text the style's margins and do not touch one another.
QStringList buttonsCramped(const QWidget& window);
// Every check over the window: where it lies on its screen, every grid it holds, every date box, every
// box showing a date, every button.
QStringList faults(const QWidget& window);

} // namespace layout_checks

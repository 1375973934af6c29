#pragma once

#include <QString>

// A text kept in its own direction inside a line of the other direction (Unicode isolates), so that
// a right-to-left window or report cannot reorder its parts. An empty text stays empty.
namespace text_isolation {

// Left to right whatever it holds: amounts, codes, phone numbers, dates (LRI … PDI).
inline QString leftToRight(const QString& text) {
    return text.isEmpty() ? text : QChar(0x2066) + text + QChar(0x2069);
}

// In the direction of its first letter: names and addresses typed in either script (FSI … PDI).
inline QString ownDirection(const QString& text) {
    return text.isEmpty() ? text : QChar(0x2068) + text + QChar(0x2069);
}

} // namespace text_isolation

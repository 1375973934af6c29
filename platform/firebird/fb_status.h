#pragma once

#include <QString>
#include <firebird/Interface.h>

namespace fb {

// The engine's own text of a failed call, as its tools print it.
inline QString statusText(Firebird::IUtil* util, Firebird::IStatus* status) {
    char buffer[2048];
    util->formatStatus(buffer, sizeof buffer, status);
    return QString::fromUtf8(buffer).trimmed();
}

} // namespace fb

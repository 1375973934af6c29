#pragma once

#include "platform/firebird/fb_error.h"

#include <cmath>

// An amount that is no number (NaN) or infinite is refused before it reaches the database, where it
// would be kept and shown as "nan" in every balance.
inline void requireFiniteAmount(double amount) {
    if (!std::isfinite(amount))
        throw fb::Error(QStringLiteral("Montant non valide : rien n'est enregistré."));
}

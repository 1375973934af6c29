#pragma once

#include "platform/firebird/fb_error.h"

#include <QString>
#include <functional>
#include <optional>

// What the user reads of a database failure: a sentence in the interface language, never the
// engine's frame ("exception 2 / -NAME / ... / -At procedure ..."). The engine's text stays in the
// error itself (and in the program's output) for whoever looks into it.
namespace error_wording {

// The sentences every workstation may meet, in French.
inline const QString kConnectionLost =
    QStringLiteral("La connexion au serveur est perdue. Vérifiez le serveur et le réseau, puis réessayez : "
                   "ce que vous avez saisi est gardé.");
inline const QString kRowBusy =
    QStringLiteral("Un autre poste est en train de modifier ces données. Réessayez dans un instant.");

// A layer above that knows some of its database's refusals gives their sentences (in French).
using Rule = std::function<std::optional<QString>(const fb::Error&)>;
void addRule(Rule rule);

// The French sentence: a rule's, the general one of its kind, a user exception's own message, or the
// engine's text without its frame.
QString french(const fb::Error& error);
// The same in the language of the application's message boxes (Arabic while they read right to left).
QString shown(const QString& french);
QString shown(const fb::Error& error);

} // namespace error_wording

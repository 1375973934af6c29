#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The keyboard layout the tiers search box switches to, from the writing-language marker.
namespace keyboard_layout {

// Windows language identifiers of the two layouts.
enum class Layout : unsigned { ArabicAlgeria = 0x1401, FrenchFrance = 0x040C };

// "Arabic_ecreture" gives the Arabic (Algeria) layout, "Francais_ecreture" the French (France) one;
// any other marker leaves the layout as it is.
std::optional<Layout> forMarker(const QString& marker);

// The XKB group (0-based) of a layout, from the keyboard's symbols description (e.g.
// "pc+fr+ara:2+inet(evdev)") or, failing that, the groups' names ("French", "Arabic").
std::optional<int> xkbGroupOf(Layout layout, const QString& symbols, const QStringList& groupNames);

// Makes the layout the application's input layout and leaves it active. Under X11 the matching XKB
// group is locked; on Windows the layout is loaded and activated; elsewhere nothing happens.
// Returns false when the layout is not available.
bool activate(Layout layout);

// activate() for the layout of a marker; nothing for any other marker.
void activateForMarker(const QString& marker);

} // namespace keyboard_layout

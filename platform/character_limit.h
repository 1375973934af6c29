#pragma once

#include <QString>

class QLineEdit;

// Lengths as the database counts them: in characters (Unicode code points). A QString counts UTF-16
// units, two for an emoji or a rare ideograph; cutting between the two leaves half a character, which
// the database stores as "?".
int characterCount(const QString& text);
// The first `characters` characters of the text, never half of one.
QString firstCharacters(const QString& text, int characters);

// Limits what can be typed or pasted into a box to `characters` characters, the box keeping the
// validator it has (upper case, ...). Call it after the box's own validator is set.
void limitCharacters(QLineEdit* box, int characters);

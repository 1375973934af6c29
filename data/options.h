#pragma once

#include <QString>

class DataModule1;

// Named options of the installation, kept in OPTION_KORVAL. Keys are compared exactly.
// An option without a row, or with a null value, reads as an empty text.
QString ReadString(DataModule1& dm, const QString& key);
// Replaces the value of the option or adds its row; committed at once.
void writeString(DataModule1& dm, const QString& key, const QString& value);

#pragma once

#include <QString>

enum class Language { Arabic, French };

// Values of the options "interface" and "interface_ecreture", and of the writing-language marker.
namespace language_option {
inline const QString kInterfaceKey = QStringLiteral("interface");
inline const QString kWritingKey = QStringLiteral("interface_ecreture");
inline const QString kArabic = QStringLiteral("Arabic");
inline const QString kFrench = QStringLiteral("Francais");
inline const QString kArabicWriting = QStringLiteral("Arabic_ecreture");
inline const QString kFrenchWriting = QStringLiteral("Francais_ecreture");
} // namespace language_option

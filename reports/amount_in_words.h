#pragma once

#include "platform/language.h"

#include <QString>

// An amount written out in words as a voucher states it: "douze mille cinq cents dinars",
// "... et cinquante centimes"; in Arabic "... دينار" and "... سنتيم". The dinars and the centimes
// are spelled apart (ICU's spell-out rules of each language).
QString amountInWords(double amount, Language language);

#pragma once

#include "platform/language.h"

#include <QString>

// An amount written out in words as a receipt states it, the dinars and the centimes apart:
// "douze mille trois cent quarante-cinq dinars et soixante-sept centimes", "un dinar", "un million de
// dinars", "cinquante centimes"; in Arabic the number in words then "دينار جزائري", and "و" the centimes
// then "سنتيم" (the receipt's form: the unit does not change with the number):
// "اثنا عشر ألفا وثلاثمائة وخمسة وأربعون دينار جزائري وسبعة وستون سنتيم".
QString amountInWords(double amount, Language language);

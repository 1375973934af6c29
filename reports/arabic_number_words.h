#pragma once

#include <QString>
#include <QtGlobal>

// A whole number written in Arabic words as a shop writes it on a receipt: the hundreds as one word
// (مائة، مائتان، ثلاثمائة … تسعمائة), the thousands, millions and milliards agreeing with their number
// (ألف، ألفان، ثلاثة آلاف … عشرة آلاف، أحد عشر ألفا، مائة ألف، مائتا ألف), the parts joined by "و"
// from the largest down: 12345 is "اثنا عشر ألفا وثلاثمائة وخمسة وأربعون". 0 is "صفر"; negative
// numbers are written as their size.
QString arabicNumberWords(qint64 number);

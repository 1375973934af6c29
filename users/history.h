#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

class DataModule1;
class Dataset;

// The action log over a period of days, as the history window lists it: latest day first, the rows
// of one day in the order they were logged (their keys).
namespace history {

// The log rows dated from the first parameter to the second, both included, read from the latest
// day down through the descending index on the date, so a year's first rows come without sorting the
// year; each day's rows are put in key order by orderLatestDayFirst.
QString periodSql();
void orderLatestDayFirst(fb::Rows& rows);

// A new, empty history list over the data module's connection; it reads nothing until showPeriod.
std::unique_ptr<Dataset> makeList(DataModule1& dm);

// The rows read at once; the rest of a longer period is read while the application is idle.
inline constexpr int kFirstRows = 100;
// Reads the period: its first rows (to the end of a day) now, the rest in steps. Throws fb::Error.
void showPeriod(Dataset& list, const QDate& from, const QDate& to);

// The checks of "Filtrage", in their order; the messages are the same in both languages.
enum class PeriodCheck { Ok, NoStart, NoEnd, Reversed };
PeriodCheck checkPeriod(const std::optional<QDate>& from, const std::optional<QDate>& to);
inline const QString kNoStartMessage = QStringLiteral("أدخل تاريخ البداية");
inline const QString kNoEndMessage = QStringLiteral("أدخل تاريخ النهاية");
inline const QString kReversedMessage = QStringLiteral("التاريخ خاطئ إعكس التاريخ");

} // namespace history

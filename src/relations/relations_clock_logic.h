#pragma once
// The one clock of goods lent to customers: the bill numbers, the day a line is picked,
// the dates the windows start from and the date presets read today's date here, so that
// tests can set the day.

#include <QDate>
#include <QString>

namespace jxc {

// Today's date, or the day set by SetRelationsToday.
QDate RelationsToday();
// Sets the day (tests); an invalid date returns to the system clock.
void SetRelationsToday(const QDate& day);
// Today as "yyyy-mm-dd".
QString RelationsTodayText();

}  // namespace jxc

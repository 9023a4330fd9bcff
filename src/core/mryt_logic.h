#pragma once
// Tips of the day (jxc_mryt): which tip to show, moving through them, and the
// start-up switch t_mryt of jxc_txdisp.

#include <QDate>
#include <QString>

namespace jxc {

struct DailyTip {
    QString id = QStringLiteral("0");  // "0" when there is no tip at all
    QString text;
};

// The tip for a new showing: the first of the tips not shown last (by id) when it
// has no date or today's, else the one after it, else the first tip by id.
DailyTip PickTipOfTheDay(const QDate& today);
// The tip after / before the one shown, wrapping round at the ends.
DailyTip NextTip(const QString& currentId);
DailyTip PreviousTip(const QString& currentId);
// Marks the tip as the one shown last, on that day.
void MarkTipShown(const QString& id, const QDate& today);

// t_mryt: "1" shows the tip of the day at start-up.
bool TipAtStartupOn();
void SaveTipAtStartup(bool on);

}  // namespace jxc

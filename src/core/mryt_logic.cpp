/*
 * Chooses tips by SQL and records which one was shown. MarkTipShown keeps at most one row with
 * mr_state '1', and PickTipOfTheDay relies on that to sort this row behind the others. The id "0"
 * stands for "no row" throughout, so the moving functions use it to notice an end of the table and
 * wrap round.
 */
#include "mryt_logic.h"

#include "datamodule.h"

namespace jxc {

namespace {

// MarkTipShown stores this text and PickTipOfTheDay compares with it, so both must keep the same
// format.
QString DayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The first row of a select of id and mr_ts ("0" and "" when there is none).
DailyTip FirstTip(const QString& sql, const Params& params = {}) {
    QSqlQuery& q = OpenSelect(sql, params);
    DailyTip tip;
    if (q.next()) {
        tip.id = ValueText(q.value(0));
        tip.text = ValueText(q.value(1));
    }
    // The values are already copied into tip; finishing releases the statement.
    q.finish();
    return tip;
}

}  // namespace

DailyTip PickTipOfTheDay(const QDate& today) {
    // Tips not shown last come first, by id.
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select id, mr_ts, mr_rq from jxc_mryt order by mr_state, id "
                                  "limit 2"));
    DailyTip first, second;
    QString firstDate;
    bool haveFirst = false, haveSecond = false;
    if (q.next()) {
        haveFirst = true;
        first = {ValueText(q.value(0)), ValueText(q.value(1))};
        firstDate = ValueText(q.value(2));
        if (q.next()) {
            haveSecond = true;
            second = {ValueText(q.value(0)), ValueText(q.value(1))};
        }
    }
    q.finish();
    if (!haveFirst) return {};
    // Example: tips 1, 2 and 3, where 2 was shown last and 1 carries yesterday's date. The order
    // is 1, 3, 2; tip 1 has another day's date, so 3 is returned.
    if (firstDate.isEmpty() || firstDate == DayText(today)) return first;
    if (haveSecond) return second;
    // Reached when the table holds a single tip dated another day, which is then shown again.
    return FirstTip(QStringLiteral("select id, mr_ts from jxc_mryt order by id limit 1"));
}

// Comparing with > copes with gaps: with ids 1, 4 and 9, the tip after 4 is 9, and after 9 nothing
// is found, so 1 follows.
DailyTip NextTip(const QString& currentId) {
    DailyTip tip =
        FirstTip(QStringLiteral("select id, mr_ts from jxc_mryt where id>? order by id limit 1"),
                 {currentId.toLongLong()});
    if (tip.id == QLatin1String("0"))
        tip = FirstTip(QStringLiteral("select id, mr_ts from jxc_mryt order by id limit 1"));
    return tip;
}

// From "0" no smaller positive id exists, so the last tip is taken.
DailyTip PreviousTip(const QString& currentId) {
    DailyTip tip = FirstTip(
        QStringLiteral("select id, mr_ts from jxc_mryt where id<? order by id desc limit 1"),
        {currentId.toLongLong()});
    if (tip.id == QLatin1String("0"))
        tip = FirstTip(QStringLiteral("select id, mr_ts from jxc_mryt order by id desc limit 1"));
    return tip;
}

// The mark is cleared from all rows before it is set on one; the transaction keeps a failure
// between the two from leaving no tip marked.
void MarkTipShown(const QString& id, const QDate& today) {
    Transaction tx;
    ExecSql(QStringLiteral("update jxc_mryt set mr_state='0'"));
    ExecSql(QStringLiteral("update jxc_mryt set mr_state='1', mr_rq=? where id=?"),
            {DayText(today), id.toLongLong()});
    tx.commit();
}

bool TipAtStartupOn() {
    return GetFirstValue(QStringLiteral("select t_mryt from jxc_txdisp")) == QLatin1String("1");
}

// The update has no condition and inserts nothing, so it needs an existing row to keep the switch.
void SaveTipAtStartup(bool on) {
    ExecSql(QStringLiteral("update jxc_txdisp set t_mryt=?"),
            {on ? QStringLiteral("1") : QStringLiteral("0")});
}

}  // namespace jxc

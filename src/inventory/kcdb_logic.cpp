/*
 * Checks and posts a stock transfer between two warehouses. PostTransfer opens a transaction, runs
 * TransferRefusal inside it, writes the header, secures the month rows and then moves the lines
 * one by one, each at the source warehouse's cost. The lines are not passed in: they must already
 * stand in jxc_dbsp under the bill number, where both the checks and the posting read them through
 * ReadLines.
 */
#include "kcdb_logic.h"

#include <QSqlQuery>

#include "globals.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

struct TransferLine {
    QString goodsSn;
    double qty = 0;
};

// Copies the bill's lines into a list and finishes the query before returning, so callers can run
// other statements while they walk the lines. A null quantity becomes 0, which TransferRefusal
// turns down.
QList<TransferLine> ReadLines(const QString& billNo) {
    QList<TransferLine> lines;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select g_sn,db_sl from jxc_dbsp where gl_djh=? order by id"), {billNo});
    while (q.next()) lines.append({ValueText(q.value(0)), q.value(1).toDouble()});
    q.finish();
    return lines;
}

}  // namespace

QString TransferRefusal(const TransferEntry& e) {
    // The checks stop at the first refusal, so the order decides which message the user sees. The
    // stock row check needs ckOut and therefore follows the test for an empty warehouse.
    const StockBillKind& kind = TransferBillKind();
    if (StockBillLineCount(kind, e.billNo) == 0) return QStringLiteral("没有调拨商品，不能保存！");
    if (e.userSn.isEmpty()) return QStringLiteral("请选择经办人！");
    if (e.ckOut.isEmpty()) return QStringLiteral("请选择调出仓库！");
    if (e.ckIn.isEmpty()) return QStringLiteral("请选择调入仓库！");
    if (e.ckOut == e.ckIn) return QStringLiteral("调出仓库与调入仓库不能相同！");
    // Lines from the import are not tied to the source warehouse's stock: a goods item
    // without a stock row there has no cost to move at.
    const QString missing = GetFirstValue(
        QStringLiteral("select coalesce(g.g_name,a.g_sn) from jxc_dbsp a left join jxc_goods g "
                       "on g.g_sn=a.g_sn where a.gl_djh=? and not exists (select 1 from jxc_kcsp "
                       "k where k.ck_sn=? and k.g_sn=a.g_sn) order by a.id limit 1"),
        {e.billNo, e.ckOut});
    if (!missing.isEmpty())
        return QStringLiteral("商品[") + missing +
               QStringLiteral("]在调出仓库中没有库存记录，不能调拨！");
    for (const TransferLine& l : ReadLines(e.billNo))
        if (l.qty <= 0) return kTransferQtyRefusal;
    if (StockBillSaved(kind, e.billNo))
        return QStringLiteral("单号") + e.billNo + QStringLiteral("已经保存，不能再次保存！");
    return {};
}

// The number is that of the bill's lines as PostTransfer read them, not of distinct goods codes.
QString TransferLogNote(const QString& billNo, int lines) {
    return QStringLiteral("增加库存调拨单") + billNo + QStringLiteral("，共") +
           QString::number(lines) + QStringLiteral("种商品");
}

void PostTransfer(const TransferEntry& e) {
    Transaction tx;
    // Checked within the transaction and before the first insert. StockBillSaved has to be asked
    // now, since the header written below would itself make the number count as saved.
    const QString refusal = TransferRefusal(e);
    if (!refusal.isEmpty()) throw DbError(refusal);
    const QString month = StockBillMonth(e.date);
    ExecSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,db_note,"
                           "a_name) values (?,?,?,?,?,?,?)"),
            {e.billNo, e.ckOut, e.ckIn, e.date, e.userSn, StockBillNote(e.note), curAdminName});
    // The month's rows of both warehouses hold the stock before the bill moves it.
    EnsureStockSnapshotRow(month, e.ckOut);
    EnsureStockSnapshotRow(month, e.ckIn);
    const QList<TransferLine> lines = ReadLines(e.billNo);
    for (const TransferLine& l : lines) {
        // A null stock counts as 0, so 3 taken from it leave -3. Rounding to 4 decimals keeps
        // binary fractions from piling up in the stored quantity.
        ExecSql(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)-?,4) "
                               "where ck_sn=? and g_sn=?"),
                {l.qty, e.ckOut, l.goodsSn});
        // The update above changes only kc_sl, so the cost is still the one from before this line.
        // A null cost counts as 0 and the goods then move at no value.
        const double cost =
            GetFirstValue(QStringLiteral("select coalesce(kc_cbj,0) from jxc_kcsp where ck_sn=? "
                                         "and g_sn=? order by id limit 1"),
                          {e.ckOut, l.goodsSn})
                .toDouble();
        // Rounded once and used for both warehouses, so their month rows cancel out: 3 at 1.25
        // gives -3.75 for the source and +3.75 for the target.
        const double value = RoundMoney(l.qty * cost);
        // The arriving goods are averaged into the target row as a purchase would be, so
        // that moving goods neither makes nor loses stock value.
        ReceiveStockAtAverageCost(e.ckIn, l.goodsSn, l.qty, cost, value);
        MonthFigures out;
        out.stockQty = -l.qty;
        out.stockValue = -value;
        AddMonthFigures(month, e.ckOut, out);
        MonthFigures in;
        in.stockQty = l.qty;
        in.stockValue = value;
        AddMonthFigures(month, e.ckIn, in);
    }
    // Logged before the commit, so the entry belongs to the same transaction as the posting.
    WriteLog(TransferLogNote(e.billNo, lines.size()));
    tx.commit();
}

}  // namespace jxc

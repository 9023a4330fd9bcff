/*
 * Checks a loss or overflow bill, previews its effect on stock and posts it. A StockBillKind
 * chosen by the kind supplies the table and column names, so one set of statements serves both
 * kinds and only the sign differs. FillLossOverflowConfirm writes the preview rows that
 * LossOverflowConfirmSql reads, so it must run first. PostLossOverflow then moves warehouse stock,
 * goods stock and monthly figures and books the value, all before a single commit.
 */
#include "bsby_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "globals.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

// The quantity is positive for both kinds; the direction is added only when the bill is posted.
struct PricedLine {
    QString goodsSn;
    double qty = 0, price = 0, amount = 0;
};

// Copies the lines into a list and finishes the query, so callers can run other statements while
// they loop. Table and column names have to be joined into the text because SQL cannot bind them;
// the bill number is bound.
QList<PricedLine> ReadLines(const StockBillKind& k, const QString& billNo) {
    QList<PricedLine> lines;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select g_sn,") + k.qtyColumn + QLatin1Char(',') + k.priceColumn +
                       QLatin1Char(',') + k.amountColumn + QStringLiteral(" from ") + k.lineTable +
                       QStringLiteral(" where gl_djh=? order by id"),
                   {billNo});
    while (q.next())
        lines.append({ValueText(q.value(0)), q.value(1).toDouble(), q.value(2).toDouble(),
                      q.value(3).toDouble()});
    q.finish();
    return lines;
}

}  // namespace

const StockBillKind& LossOverflowKind(LossOverflow kind) {
    return kind == LossOverflow::Loss ? LossBillKind() : OverflowBillKind();
}

QString LossOverflowName(LossOverflow kind) {
    return kind == LossOverflow::Loss ? QStringLiteral("商品报损") : QStringLiteral("商品报溢");
}

// Returns the first reason found, or an empty text when the bill may be saved. The quantity test
// is written as "not above 0", which refuses 0 and also a value that is not a number.
QString LossOverflowRefusal(const LossOverflowEntry& e) {
    const StockBillKind& k = LossOverflowKind(e.kind);
    if (StockBillLineCount(k, e.billNo) == 0) return QStringLiteral("请选择商品！");
    if (e.userSn.isEmpty()) return QStringLiteral("请选择经办人！");
    if (e.ckSn.isEmpty()) return QStringLiteral("请选择仓库！");
    // A quantity below 0 would turn a loss into a gain.
    for (const PricedLine& l : ReadLines(k, e.billNo))
        if (!(l.qty > 0)) return kLossQtyRefusal;
    if (StockBillSaved(k, e.billNo))
        return QStringLiteral("单号") + e.billNo + QStringLiteral("已经保存，不能再次保存！");
    return {};
}

QString LossOverflowConfirmSql() {
    return QStringLiteral("select * from jxc_cfsptmp order by id");
}

// Replaces the preview rows with those of this bill and returns its rounded total. The stock shown
// is the goods' own total g_kc, with null taken as 0: from 10, a quantity of 3 shows 7 for a loss
// and 13 for an overflow.
double FillLossOverflowConfirm(LossOverflow kind, const QString& billNo) {
    const StockBillKind& k = LossOverflowKind(kind);
    const QString sign = kind == LossOverflow::Loss ? QStringLiteral("-") : QStringLiteral("+");
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_cfsptmp"));
    ExecSql(QStringLiteral("insert into jxc_cfsptmp (g_sn,g_name,tmp_cksl,tmp_ckje,tmp_currkc,"
                           "tmp_kc) select a.g_sn,b.g_name,a.") +
                k.qtyColumn + QStringLiteral(",a.") + k.priceColumn +
                QStringLiteral(",coalesce(b.g_kc,0),round(coalesce(b.g_kc,0)") + sign +
                QStringLiteral("a.") + k.qtyColumn + QStringLiteral(",4) from ") + k.lineTable +
                QStringLiteral(" a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id"),
            {billNo});
    const double total = GetFirstValue(QStringLiteral("select coalesce(sum(") + k.amountColumn +
                                           QStringLiteral("),0) from ") + k.lineTable +
                                           QStringLiteral(" where gl_djh=?"),
                                       {billNo})
                             .toDouble();
    tx.commit();
    return RoundMoney(total);
}

QString LossOverflowLogNote(LossOverflow kind, const QString& billNo, int lines) {
    return QStringLiteral("增加") + LossOverflowName(kind) + QStringLiteral("单") + billNo +
           QStringLiteral("，共") + QString::number(lines) + QStringLiteral("种商品");
}

void PostLossOverflow(const LossOverflowEntry& e) {
    const StockBillKind& k = LossOverflowKind(e.kind);
    const bool loss = e.kind == LossOverflow::Loss;
    const double sign = loss ? -1.0 : 1.0;
    Transaction tx;
    // Checked again inside the transaction, since the bill may have been saved or its lines
    // changed after the window's own check. The throw leaves before the commit.
    const QString refusal = LossOverflowRefusal(e);
    if (!refusal.isEmpty()) throw DbError(refusal);
    const QString month = StockBillMonth(e.date);
    ExecSql(QStringLiteral("insert into ") + k.headerTable + QStringLiteral(" (gl_djh,ck_sn,") +
                k.dateColumn + QStringLiteral(",u_sn,") +
                (loss ? QStringLiteral("bs_note") : QStringLiteral("by_note")) +
                QStringLiteral(",a_name) values (?,?,?,?,?,?)"),
            {e.billNo, e.ckSn, e.date, e.userSn, StockBillNote(e.note), curAdminName});
    // The month's row of the warehouse holds the stock before the bill moves it.
    EnsureStockSnapshotRow(month, e.ckSn);
    double total = 0;
    const QList<PricedLine> lines = ReadLines(k, e.billNo);
    for (const PricedLine& l : lines) {
        total += l.amount;
        // A quantity of 3 becomes -3 for a loss and 3 for an overflow, and this one signed value
        // moves every stock figure below.
        const double delta = sign * l.qty;
        // A missing stock row starts at the line's price as its cost.
        const int n = ExecSql(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,"
                                             "4) where ck_sn=? and g_sn=?"),
                              {delta, e.ckSn, l.goodsSn});
        // No row was updated, so one is inserted whose stock is the signed quantity itself.
        if (n == 0)
            ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                                   "values (?,?,0,?,?)"),
                    {delta, l.price, l.goodsSn, e.ckSn});
        ExecSql(
            QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,4) where g_sn=?"),
            {delta, l.goodsSn});
        // Read after the insert above, so a row just created already answers with the line's
        // price.
        const double cost =
            GetFirstValue(QStringLiteral("select coalesce(kc_cbj,0) from jxc_kcsp where ck_sn=? "
                                         "and g_sn=? order by id limit 1"),
                          {e.ckSn, l.goodsSn})
                .toDouble();
        MonthFigures f;
        f.stockQty = delta;
        // The month is valued at the warehouse's cost, not at the line's price: -3 at a cost of
        // 12.5 adds -37.5.
        f.stockValue = RoundMoney(delta * cost);
        AddMonthFigures(month, e.ckSn, f);
    }
    total = RoundMoney(total);
    const QString note = (loss ? QStringLiteral("报损单") : QStringLiteral("报溢单")) + e.billNo +
                         QStringLiteral("成本差额");
    // A total that rounds to nothing gets no entry in jxc_yyfy. Otherwise a loss of 120 is booked
    // as -120 under "费用" and an overflow of 120 as 120 under "收入".
    if (std::fabs(total) >= 0.00005)
        ExecSql(QStringLiteral("insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) "
                               "values (?,?,?,?,?,?,?)"),
                {e.date, loss ? QStringLiteral("商品报损支出") : QStringLiteral("商品报溢收入"),
                 sign * total, e.userSn, note, curAdminName,
                 loss ? QStringLiteral("费用") : QStringLiteral("收入")});
    WriteLog(LossOverflowLogNote(e.kind, e.billNo, lines.size()));
    tx.commit();
}

}  // namespace jxc

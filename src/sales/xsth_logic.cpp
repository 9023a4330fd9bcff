/*
 * Posts a customer return in one transaction and builds the SQL for the return window, its print
 * and its picker. The check and the posting both turn the return into a header through headerOf
 * and leave the common steps to the shared return routines. In the posting the header comes first,
 * because the value it gives back feeds the day and month figures and its op the movement journal.
 * Movement rows, stock and the closing step follow, and the commit comes last.
 */
#include "xsth_logic.h"

#include <QSqlQuery>
#include <vector>

#include "bill_lines_logic.h"
#include "bill_logic.h"
#include "globals.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

const BillKindSpec& kind() {
    return CustomerReturnKind();
}

BillHeader headerOf(const CustomerReturn& bill) {
    return ReturnHeader(CustomerReturnSource(), bill, bill.khSn, bill.khName, bill.refund);
}

}  // namespace

double CustomerReturnValue(const QString& billNo) {
    return StoredReturnValue(CustomerReturnSource(), billNo);
}

QString CustomerReturnRefusal(const CustomerReturn& bill) {
    return ReturnPostRefusal(CustomerReturnSource(), headerOf(bill), bill.sourceBillNo);
}

void PostCustomerReturn(const CustomerReturn& bill) {
    // An exception anywhere below leaves before the commit, so a half-posted return is not kept.
    Transaction tx;
    const BillHeader header = headerOf(bill);
    const ReturnPosting p = PostReturnHeader(CustomerReturnSource(), header, bill.sourceBillNo);
    const QString& op = p.op;
    const double value = p.value;

    // Q: every line's quantity (a discount line adds 0); C: its cost at g_jj.
    double qty = 0, cost = 0;
    {
        // Over no rows sum() gives null, which coalesce turns into 0.
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select coalesce(sum(a.th_sl),0),coalesce(sum(a.th_sl*b.g_jj),0) "
                           "from jxc_xsthsp a join jxc_goods b on b.g_sn=a.g_sn "
                           "where a.gl_djh=?"),
            {bill.billNo});
        if (q.next()) {
            qty = RoundMoney(q.value(0).toDouble());
            cost = RoundMoney(q.value(1).toDouble());
        }
        // Ends the read before the writes below start.
        q.finish();
    }
    // The sales figures fall by the full value whatever was refunded; the stock value
    // comes back at cost.
    DailyFigures day;
    // Example: 2 pieces returned for 100 in all with g_jj 30 give qty 2, cost 60 and value 100.
    // The day then gets quantity -2, cost -60, amount -100 and profit -40, while the month's stock
    // rises by 2 pieces worth 60.
    day.salesQty = -qty;
    day.salesCost = -cost;
    day.salesAmount = -value;
    day.salesProfit = -(value - cost);
    AddDailyFigures(bill.date, day);
    MonthFigures month;
    month.stockQty = qty;
    month.stockValue = cost;
    month.salesQty = -qty;
    month.salesAmount = -value;
    month.salesProfit = -(value - cost);
    month.salesCost = -cost;
    // The month key is the first 7 characters of the date: yyyy-MM when it is written yyyy-MM-dd.
    AddMonthFigures(bill.date.left(7), bill.ckSn, month);

    WriteReturnMovementRows(CustomerReturnSource(), header, p, true);

    // The discount item gets no stock: ReadGoodsLines leaves it out.
    const std::vector<PostedLine> lines = ReadGoodsLines(kind(), bill.billNo);
    for (const PostedLine& line : lines) {
        // A sale of the negative quantity: the stock row and g_kc rise, the quantity sold
        // falls, the sales counter counts one more; a missing row starts at g_jj.
        IssueSoldStock(bill.ckSn, line.goodsSn, -line.qty);
        // The journal takes the quantity as a positive number, unlike the stock call above; a line
        // of zero or less gets no journal row.
        if (line.qty > 0)
            WriteMovementJournal(bill.date, line.goodsSn, line.goodsName, kind().movementKind,
                                 line.qty, op);
    }

    FinishReturnPosting(CustomerReturnSource(), bill.billNo, static_cast<int>(lines.size()),
                        bill.sourceBillNo);
    tx.commit();
}

PreparedReturn HandOverToCustomerReturn(const QString& saleNo, qint64 lineId,
                                        const ReturnInto& target) {
    return HandOverBillToReturn(CustomerReturnSource(), saleNo, lineId, target);
}

QString XsthWindowLinesSql() {
    return QStringLiteral(
        "select b.id,a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,"
        "a.g_bz,b.th_sl,b.th_dj,b.th_zje,b.th_dzl,b.gl_djh from jxc_goods a,jxc_xsthsp b "
        "where a.g_sn=b.g_sn and b.gl_djh=? order by b.id");
}

QString XsthPrintLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_xsthsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

// The parameters are bound by position, so they must be appended in the order of the question
// marks: warehouse, discount item, then the customer if soldOnly, then the class if given. The
// list is not cleared here, so the caller must pass an empty one.
QString XsthPickerGoodsSql(bool soldOnly, const QString& khSn, const QString& ckSn,
                           const QString* classSn, Params* params) {
    QString sql = QStringLiteral(
        "select a.*,d.kc_sl from jxc_goods a join jxc_kcsp d on d.g_sn=a.g_sn and d.ck_sn=? "
        "where a.g_sn<>? and exists (select 1 from jxc_lsxssp b join jxc_lsxsd c "
        "on c.gl_djh=b.gl_djh where b.g_sn=a.g_sn");
    params->append(ckSn);
    params->append(kDiscountGoodsSn);
    if (soldOnly) {
        sql += QStringLiteral(" and c.kh_sn=?");
        params->append(khSn);
    }
    // Closes the exists subquery only now, because the customer condition names c, which is known
    // only inside it. Using exists lists an item once however often it was sold.
    sql += QLatin1Char(')');
    if (classSn) {
        sql += QStringLiteral(" and a.g_jy=0 and a.gc_sn=? order by a.g_xspl desc,a.id");
        params->append(*classSn);
    } else {
        sql += QStringLiteral(" order by a.id");
    }
    return sql;
}

}  // namespace jxc

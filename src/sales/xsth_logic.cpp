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

BillHeader headerOf(const CustomerReturn& bill, double value) {
    BillHeader h;
    static_cast<BillHeaderBase&>(h) = bill;
    h.partnerSn = bill.khSn;
    h.partnerName = bill.khName;
    h.due = value;
    h.paid = bill.refund;
    return h;
}

QString storedName(const char* sql, const QString& key) {
    return GetFirstValue(QString::fromLatin1(sql), {key});
}

}  // namespace

double CustomerReturnValue(const QString& billNo) {
    return StoredReturnValue(CustomerReturnSource(), billNo);
}

QString CustomerReturnRefusal(const CustomerReturn& bill) {
    return ReturnPostRefusal(CustomerReturnSource(),
                             headerOf(bill, CustomerReturnValue(bill.billNo)), bill.sourceBillNo);
}

void PostCustomerReturn(const CustomerReturn& bill) {
    Transaction tx;
    if (const QString why = CustomerReturnRefusal(bill); !why.isEmpty()) throw DbError(why);
    const QString op = bill.enteredBy.isEmpty() ? curAdminName : bill.enteredBy;
    const double value = RoundMoney(CustomerReturnValue(bill.billNo));
    const double refund = RoundMoney(bill.refund);
    const QString khName =
        storedName("select kh_name from jxc_khxx where kh_sn=? limit 1", bill.khSn);
    const QString ckName =
        storedName("select ck_name from jxc_ckxx where ck_sn=? limit 1", bill.ckSn);
    const QString userName =
        storedName("select u_name from jxc_user where u_sn=? limit 1", bill.userSn);

    kind().raiseHandlerCount(bill.userSn);

    ExecSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,"
                           "u_sn,th_note,a_name,th_qk) values (?,?,?,?,?,?,?,?,?,0)"),
            {bill.billNo, bill.khSn, bill.ckSn, bill.date, -value, -refund, bill.userSn, bill.note,
             op});

    MoneyJournalEntry money;
    money.date = bill.date;
    money.billNo = bill.billNo;
    money.kind = kind().cashKind;
    money.amount = kind().cashSign * refund;
    money.handlerName = userName;
    money.partnerName = khName;
    money.partnerSn = bill.khSn;
    money.warehouseName = ckName;
    money.account = bill.account;
    money.note = bill.note;
    money.operatorName = op;
    PostMoneyJournal(money);

    // What is not paid back of the return lowers what the customer owes.
    ExecSql(QStringLiteral("update jxc_khxx set kh_pl=coalesce(kh_pl,0)+1,"
                           "kh_lwje=round(coalesce(kh_lwje,0)+?,4) where kh_sn=?"),
            {kind().partnerBalanceSign * (value - refund), bill.khSn});

    // Q: every line's quantity (a discount line adds 0); C: its cost at g_jj.
    double qty = 0, cost = 0;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select coalesce(sum(a.th_sl),0),coalesce(sum(a.th_sl*b.g_jj),0) "
                           "from jxc_xsthsp a join jxc_goods b on b.g_sn=a.g_sn "
                           "where a.gl_djh=?"),
            {bill.billNo});
        if (q.next()) {
            qty = RoundMoney(q.value(0).toDouble());
            cost = RoundMoney(q.value(1).toDouble());
        }
        q.finish();
    }
    // The sales figures fall by the full value whatever was refunded; the stock value
    // comes back at cost.
    DailyFigures day;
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
    AddMonthFigures(bill.date.left(7), bill.ckSn, month);

    // Movement rows: one per stored line whose goods item exists, a discount line
    // included, with the exact quantity.
    ExecSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,"
                "gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,"
                "color_name,gl_sysl,gl_fdmc,gl_dqkc) "
                "select 'xt',l.gl_djh,?,l.g_sn,g.g_name,g.g_jm,g.dw_name,l.th_dj,"
                "round(-coalesce(l.th_sl,0),4),round(-coalesce(l.th_zje,0),4),"
                "round(coalesce(l.th_sl,0)*coalesce(g.g_jj,0)-coalesce(l.th_zje,0),4),?,?,?,?,?,"
                "?,g.gg_name,g.color_name,round(coalesce(l.th_sl,0),4),'',0 "
                "from jxc_xsthsp l join jxc_goods g on g.g_sn=l.g_sn where l.gl_djh=? "
                "order by l.id"),
            {bill.date, userName, op, bill.ckSn, ckName, bill.khSn, khName.trimmed(), bill.billNo});

    // The discount item gets no stock: ReadGoodsLines leaves it out.
    const std::vector<PostedLine> lines = ReadGoodsLines(kind(), bill.billNo);
    for (const PostedLine& line : lines) {
        // A sale of the negative quantity: the stock row and g_kc rise, the quantity sold
        // falls, the sales counter counts one more; a missing row starts at g_jj.
        IssueSoldStock(bill.ckSn, line.goodsSn, -line.qty);
        if (line.qty > 0)
            WriteMovementJournal(bill.date, line.goodsSn, line.goodsName, kind().movementKind,
                                 line.qty, op);
    }

    WriteLog(QStringLiteral("增加") + kind().name + bill.billNo +
             GoodsCountText(static_cast<int>(lines.size())));

    if (!bill.sourceBillNo.isEmpty())
        ExecSql(QStringLiteral("update jxc_lsxsd set ls_th=1 where gl_djh=?"), {bill.sourceBillNo});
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

#include "cgth_logic.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

#include "globals.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

const BillKindSpec& kind() {
    return PurchaseReturnKind();
}

BillHeader headerOf(const PurchaseReturn& bill, double value) {
    BillHeader h;
    static_cast<BillHeaderBase&>(h) = bill;
    h.partnerSn = bill.ghsSn;
    h.partnerName = bill.ghsName;
    h.due = value;
    h.paid = bill.refund;
    return h;
}

QString storedName(const char* sql, const QString& key) {
    return GetFirstValue(QString::fromLatin1(sql), {key});
}

}  // namespace

double ReturnValue(const QString& billNo) {
    return StoredReturnValue(PurchaseReturnSource(), billNo);
}

QString PurchaseReturnRefusal(const PurchaseReturn& bill) {
    return ReturnPostRefusal(PurchaseReturnSource(), headerOf(bill, ReturnValue(bill.billNo)),
                             bill.sourceBillNo);
}

void PostPurchaseReturn(const PurchaseReturn& bill) {
    Transaction tx;
    if (const QString why = PurchaseReturnRefusal(bill); !why.isEmpty()) throw DbError(why);
    const QString op = bill.enteredBy.isEmpty() ? curAdminName : bill.enteredBy;
    const double value = RoundMoney(ReturnValue(bill.billNo));
    const double refund = RoundMoney(bill.refund);
    const QString ghsName =
        storedName("select ghs_name from jxc_ghsxx where ghs_sn=? limit 1", bill.ghsSn);
    const QString ckName =
        storedName("select ck_name from jxc_ckxx where ck_sn=? limit 1", bill.ckSn);
    const QString userName =
        storedName("select u_name from jxc_user where u_sn=? limit 1", bill.userSn);

    kind().raiseHandlerCount(bill.userSn);

    ExecSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn,"
                           "th_note,a_name,th_qk) values (?,?,?,?,?,?,?,?,?,0)"),
            {bill.billNo, bill.ghsSn, bill.ckSn, bill.date, -value, -refund, bill.userSn, bill.note,
             op});

    MoneyJournalEntry money;
    money.date = bill.date;
    money.billNo = bill.billNo;
    money.kind = kind().cashKind;
    money.amount = kind().cashSign * refund;
    money.handlerName = userName;
    money.partnerName = ghsName;
    money.partnerSn = bill.ghsSn;
    money.warehouseName = ckName;
    money.account = bill.account;
    money.note = bill.note;
    money.operatorName = op;
    PostMoneyJournal(money);

    // What the supplier has not paid back of the return is owed by it.
    ExecSql(QStringLiteral("update jxc_ghsxx set ghs_pl=coalesce(ghs_pl,0)+1,"
                           "ghs_lwje=round(coalesce(ghs_lwje,0)+?,4) where ghs_sn=?"),
            {kind().partnerBalanceSign * (value - refund), bill.ghsSn});

    // Q: every line's quantity (a discount line adds 0). The purchase amounts fall by the
    // return's value, as a receipt raises them by its payable.
    const double qty = GetFirstValue(QStringLiteral("select coalesce(sum(th_sl),0) from jxc_thsp "
                                                    "where gl_djh=?"),
                                     {bill.billNo})
                           .toDouble();
    DailyFigures day;
    day.purchaseQty = -qty;
    day.purchaseAmount = -value;
    AddDailyFigures(bill.date, day);
    MonthFigures month;
    month.stockQty = -qty;
    month.stockValue = -value;
    month.purchaseQty = -qty;
    month.purchaseAmount = -value;
    AddMonthFigures(bill.date.left(7), bill.ckSn, month);

    // Movement rows: one per stored line whose goods item exists, a discount line
    // included, with the exact quantity.
    ExecSql(
        QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,"
                       "dw_name,gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,"
                       "ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc) "
                       "select 'ct',l.gl_djh,?,l.g_sn,g.g_name,g.g_jm,g.dw_name,l.th_dj,"
                       "round(-coalesce(l.th_sl,0),4),round(-coalesce(l.th_zje,0),4),0,?,?,?,?,"
                       "?,?,g.gg_name,g.color_name,round(coalesce(l.th_sl,0),4),'',0 "
                       "from jxc_thsp l join jxc_goods g on g.g_sn=l.g_sn where l.gl_djh=? "
                       "order by l.id"),
        {bill.date, userName, op, bill.ckSn, ckName, bill.ghsSn, ghsName.trimmed(), bill.billNo});

    const std::vector<PostedLine> lines = ReadGoodsLines(kind(), bill.billNo);
    for (const PostedLine& line : lines) {
        IssueReturnedStock(bill.ckSn, line.goodsSn, line.qty, line.price);
        ExecSql(QStringLiteral("update jxc_goods set g_cgpl=coalesce(g_cgpl,0)+1,g_scjj=?,"
                               "ghs_sn=? where g_sn=?"),
                {line.price, bill.ghsSn, line.goodsSn});
        WriteMovementJournal(bill.date, line.goodsSn, line.goodsName, kind().movementKind, line.qty,
                             op);
    }

    WriteLog(QStringLiteral("增加") + kind().name + bill.billNo +
             GoodsCountText(static_cast<int>(lines.size())));

    if (!bill.sourceBillNo.isEmpty())
        ExecSql(QStringLiteral("update jxc_jhd set j_th=1 where j_sn=?"), {bill.sourceBillNo});
    tx.commit();
}

ReturnHandOver HandOverToReturn(const QString& receiptNo, qint64 lineId, const ReturnTarget& into) {
    const PreparedReturn p =
        HandOverBillToReturn(PurchaseReturnSource(), receiptNo, lineId,
                             {into.returnNo, into.ghsSn, into.ckSn, into.sourceBillNo});
    ReturnHandOver out;
    out.returnNo = p.returnNo;
    out.ghsSn = p.partnerSn;
    out.ghsName = p.partnerName;
    out.ckSn = p.ckSn;
    out.ckName = p.ckName;
    out.userSn = p.userSn;
    out.userName = p.userName;
    out.note = p.note;
    out.value = p.value;
    out.refund = p.refund;
    out.sourceBillNo = p.sourceBillNo;
    return out;
}

}  // namespace jxc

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

const NumberField kRefundField{QStringLiteral("实收金额")};
const NumberField kValueField{QStringLiteral("应收金额")};

BillHeader headerOf(const PurchaseReturn& bill, double value) {
    BillHeader h;
    static_cast<BillHeaderBase&>(h) = bill;
    h.partnerSn = bill.ghsSn;
    h.partnerName = bill.ghsName;
    h.due = value;
    h.paid = bill.refund;
    // A return knows no settlement choice.
    h.choice.clear();
    return h;
}

// The first row of a select as text, empty when there is none.
QStringList firstRow(const QString& sql, const Params& params) {
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i) out << ValueText(q.value(i));
    q.finish();
    return out;
}

QString storedName(const char* sql, const QString& key) {
    return GetFirstValue(QString::fromLatin1(sql), {key});
}

// The posted receipt a return is drawn from: its supplier, warehouse and marks.
struct SourceReceipt {
    bool found = false;
    QString ghsSn, ckSn;
    bool returned = false;      // j_th = 1
    bool fromTransfer = false;  // j_dhbz = 1
};

SourceReceipt readReceipt(const QString& receiptNo) {
    SourceReceipt r;
    const QStringList row = firstRow(QStringLiteral("select ghs_sn,ck_sn,coalesce(j_th,0),"
                                                    "coalesce(j_dhbz,0) from jxc_jhd "
                                                    "where j_sn=? limit 1"),
                                     {receiptNo});
    if (row.isEmpty()) return r;
    r.found = true;
    r.ghsSn = row.value(0);
    r.ckSn = row.value(1);
    r.returned = row.value(2).toInt() == 1;
    r.fromTransfer = row.value(3).toInt() == 1;
    return r;
}

// The refusal of a receipt as the source of a return, empty when it may be returned.
QString sourceRefusal(const QString& receiptNo, const SourceReceipt& r) {
    if (!r.found)
        return QStringLiteral("进货单") + receiptNo + QStringLiteral("不存在，不能退货！");
    if (r.fromTransfer)
        return QStringLiteral("该单据是调货销售产生的采购单，其商品没有入库，不能退货！");
    if (r.returned) return ReturnedTwiceText();
    return {};
}

int workingLineCount(const QString& returnNo) {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_thsp where gl_djh=?"), {returnNo})
        .toInt();
}

}  // namespace

QString ReturnedTwiceText() {
    return QStringLiteral("该单据已经进行过整单退货，不能重复退货！");
}

double ReturnValue(const QString& billNo) {
    return GetFirstValue(
               QStringLiteral("select coalesce(sum(th_zje),0) from jxc_thsp where gl_djh=?"),
               {billNo})
        .toDouble();
}

QString PurchaseReturnRefusal(const PurchaseReturn& bill) {
    if (const QString why = CheckNumber(bill.refund, kRefundField); !why.isEmpty()) return why;
    if (bill.refund < 0) return QStringLiteral("实收金额不能为负数！");
    const double value = ReturnValue(bill.billNo);
    if (const QString why = CheckNumber(value, kValueField); !why.isEmpty()) return why;
    if (const QString why = BillPostRefusal(kind(), headerOf(bill, value)); !why.isEmpty())
        return why;
    if (!bill.sourceBillNo.isEmpty()) {
        const SourceReceipt r = readReceipt(bill.sourceBillNo);
        if (const QString why = sourceRefusal(bill.sourceBillNo, r); !why.isEmpty()) return why;
        if (r.ghsSn != bill.ghsSn || r.ckSn != bill.ckSn)
            return QStringLiteral("退货单的供货商或仓库与原进货单") + bill.sourceBillNo +
                   QStringLiteral("不一致，不能保存！");
    }
    return {};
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
    Transaction tx;
    if (!receiptNo.startsWith(QLatin1String("CJ")))
        throw DbError(QStringLiteral("单据") + receiptNo +
                      QStringLiteral("不能退货，只有“CJ”开头的单据才能退货！"));
    const SourceReceipt r = readReceipt(receiptNo);
    if (const QString why = sourceRefusal(receiptNo, r); !why.isEmpty()) throw DbError(why);

    const bool whole = lineId == 0;
    if (!whole && GetFirstValue(QStringLiteral("select 1 from jxc_jhsp where id=? and j_sn=?"),
                                {lineId, receiptNo})
                      .isEmpty())
        throw DbError(QStringLiteral("所选商品不是单据") + receiptNo + QStringLiteral("的商品！"));

    QString returnNo = into.returnNo;
    if (returnNo.isEmpty()) {
        // Working lines reserve no number: what stands under a fresh one was left by a
        // return never saved.
        returnNo = GetNextBillNo(kind().headerTable, kind().headerNo, kind().prefix);
        DeleteBillWorkingLines(kind(), returnNo);
    } else {
        RequireWorkingBill(kind(), returnNo);
        if (workingLineCount(returnNo) > 0) {
            if (whole) throw DbError(QStringLiteral("请先保存本次的退货单据！"));
            if (r.ghsSn != into.ghsSn || r.ckSn != into.ckSn ||
                (!into.sourceBillNo.isEmpty() && into.sourceBillNo != receiptNo))
                throw DbError(
                    QStringLiteral("退货单中已有其他供货商、仓库或单据的商品，"
                                   "请先保存本次的退货单据！"));
        }
    }

    ExecSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) "
                           "select ?,g_sn,jh_dj,jh_sl,jh_zje,? from jxc_jhsp where j_sn=? "
                           "and (?=0 or id=?) order by id"),
            {returnNo, curAdminName, receiptNo, lineId, lineId});

    const QStringList head = firstRow(
        QStringLiteral("select h.ghs_sn,s.ghs_name,h.ck_sn,c.ck_name,h.u_sn,u.u_name,h.j_note,"
                       "coalesce(h.j_sfje,0) from jxc_jhd h "
                       "left join jxc_ghsxx s on s.ghs_sn=h.ghs_sn "
                       "left join jxc_ckxx c on c.ck_sn=h.ck_sn "
                       "left join jxc_user u on u.u_sn=h.u_sn where h.j_sn=? limit 1"),
        {receiptNo});
    ReturnHandOver out;
    out.returnNo = returnNo;
    out.ghsSn = head.value(0);
    out.ghsName = head.value(1);
    out.ckSn = head.value(2);
    out.ckName = head.value(3);
    out.userSn = head.value(4);
    out.userName = head.value(5);
    out.note = head.value(6);
    out.value = RoundMoney(ReturnValue(returnNo));
    out.refund = std::max(0.0, whole ? RoundMoney(head.value(7).toDouble()) : out.value);
    out.sourceBillNo = receiptNo;
    tx.commit();
    return out;
}

}  // namespace jxc

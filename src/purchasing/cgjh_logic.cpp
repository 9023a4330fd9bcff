#include "cgjh_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "globals.h"
#include "lookups.h"
#include "numbering.h"
#include "posting.h"
#include "rights.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Amounts and quantities within the money precision count as zero.
constexpr double kZero = 0.00005;

// A line of the bill as the purchase window lists it (goods joined, discount item left out).
struct ReceiptLine {
    QString goodsSn;
    QString goodsName;
    double price = 0;
    double qty = 0;
    double amount = 0;
};

std::vector<ReceiptLine> receiptLines(const QString& billNo) {
    std::vector<ReceiptLine> lines;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select l.g_sn,g.g_name,l.jh_dj,l.jh_sl,l.jh_zje from jxc_jhsp l "
                                  "join jxc_goods g on g.g_sn=l.g_sn where l.j_sn=? and l.g_sn<>? "
                                  "order by l.id"),
                   {billNo, kDiscountGoodsSn});
    while (q.next())
        lines.push_back({ValueText(q.value(0)), ValueText(q.value(1)), q.value(2).toDouble(),
                         q.value(3).toDouble(), q.value(4).toDouble()});
    q.finish();
    return lines;
}

bool exists(const QString& sql, const Params& params) {
    return !GetFirstValue(sql, params).isEmpty();
}

// What PostPurchaseReceipt checks before it writes anything; the message says what is wrong.
void requirePostable(const PurchaseReceipt& bill) {
    if (bill.billNo.trimmed().isEmpty()) throw DbError(QStringLiteral("单据编号为空，不能保存！"));
    const QDate date = QDate::fromString(bill.date, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) throw DbError(QStringLiteral("单据日期无效：") + bill.date);
    if (!std::isfinite(bill.payable) || !std::isfinite(bill.paid))
        throw DbError(QStringLiteral("金额无效，不能保存！"));
    if (exists(QStringLiteral("select 1 from jxc_jhd where j_sn=? limit 1"), {bill.billNo}))
        throw DbError(QStringLiteral("单据 ") + bill.billNo +
                      QStringLiteral(" 已经保存过，不能重复保存！"));
    if (!exists(QStringLiteral("select 1 from jxc_jhsp where j_sn=? and g_sn<>? limit 1"),
                {bill.billNo, kDiscountGoodsSn}))
        throw DbError(QStringLiteral("单据中没有业务发生，不能保存！"));
    if (!exists(QStringLiteral("select 1 from jxc_ghsxx where ghs_sn=? limit 1"), {bill.ghsSn}))
        throw DbError(QStringLiteral("请选择供货商！"));
    if (!exists(QStringLiteral("select 1 from jxc_ckxx where ck_sn=? limit 1"), {bill.ckSn}))
        throw DbError(QStringLiteral("请选择仓库！"));
    if (!exists(QStringLiteral("select 1 from jxc_user where u_sn=? limit 1"), {bill.userSn}))
        throw DbError(QStringLiteral("请选择经办人！"));
    if (!exists(QStringLiteral("select 1 from jxc_yhzh where yh_name=? limit 1"), {bill.account}))
        throw DbError(QStringLiteral("付款账户不存在：") + bill.account);
    const QString& c = bill.choice;
    if (!c.isEmpty() && c != kSettleFromPrepayment && c != kSettleDiscount && c != kSettleOwing)
        throw DbError(QStringLiteral("未知的差额处理方式：") + c);
}

// How the shared posting differs between a direct save and an approval.
struct PostOptions {
    bool raiseHandlerCount = true;  // the approval does not: the pending save did
    QString logNote;                // the operation log line
};

// The purchase and its moving-average cost on the goods row: totals, average, purchase
// counter, last purchase price and last supplier.
void receiveGoods(const ReceiptLine& line, const QString& ghsSn) {
    ExecSql(
        QStringLiteral("update jxc_goods set g_pjjj=case when abs(coalesce(g_kc,0)+?)<0.00005 "
                       "then ? else round((coalesce(g_kc,0)*coalesce(g_pjjj,0)+?)/"
                       "(coalesce(g_kc,0)+?)+0.0005,2) end,"
                       "g_kc=round(coalesce(g_kc,0)+?,4),g_cgpl=coalesce(g_cgpl,0)+1,"
                       "g_scjj=?,ghs_sn=? where g_sn=?"),
        {line.qty, line.price, line.amount, line.qty, line.qty, line.price, ghsSn, line.goodsSn});
}

// One movement row per line of the bill (the discount line included), with the names of
// its header, goods, handler, warehouse and supplier.
void writeMovementRows(const QString& billNo) {
    ExecSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,"
                "gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,"
                "color_name,gl_sysl,gl_fdmc,gl_dqkc) "
                "select 'cj',l.j_sn,h.j_jhrq,l.g_sn,g.g_name,g.g_jm,g.dw_name,l.jh_dj,l.jh_sl,"
                "l.jh_zje,round(coalesce(l.jh_zje,0)-coalesce(l.jh_sl,0)*coalesce(g.g_jj,0),4),"
                "u.u_name,l.a_name,c.ck_sn,c.ck_name,s.ghs_sn,s.ghs_name,g.gg_name,g.color_name,"
                "l.jh_sl,'',0 from jxc_jhsp l "
                "join jxc_jhd h on h.j_sn=l.j_sn "
                "join jxc_goods g on g.g_sn=l.g_sn "
                "join jxc_user u on u.u_sn=h.u_sn "
                "join jxc_ckxx c on c.ck_sn=h.ck_sn "
                "join jxc_ghsxx s on s.ghs_sn=h.ghs_sn "
                "where l.j_sn=? order by l.id"),
            {billNo});
}

// The posting of an approved receipt, shared by the direct save and the approval.
// Runs inside the caller's transaction.
void postReceipt(const PurchaseReceipt& bill, const PostOptions& opt) {
    requirePostable(bill);
    const QString op = bill.enteredBy.isEmpty() ? curAdminName : bill.enteredBy;
    const double R = RoundMoney(bill.payable);
    const double P = RoundMoney(bill.paid);
    const double D = RoundMoney(R - P);
    const double PminusR = RoundMoney(P - R);
    // A choice counts only for a positive difference.
    const QString choice = D > kZero ? bill.choice : QString();
    const bool discount = choice == kSettleDiscount;
    const bool fromPrepayment = choice == kSettleFromPrepayment;

    // The window's line list before the discount line is added.
    const std::vector<ReceiptLine> lines = receiptLines(bill.billNo);

    if (discount)
        ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,a_name,jh_dj,jh_sl,jh_zje) "
                               "values (?,?,?,?,0,?)"),
                {bill.billNo, kDiscountGoodsSn, curAdminName, PminusR, PminusR});

    const double headerPayable = discount ? P : R;
    const double headerPaid = fromPrepayment ? R : P;
    ExecSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,"
                           "j_note,a_name,j_sn2,j_yhje,j_th,j_qk) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,0,0)"),
            {bill.billNo, bill.ghsSn, bill.ckSn, bill.date, headerPayable, headerPaid, bill.userSn,
             bill.note, op, bill.sn2, discount ? D : 0.0});

    MoneyJournalEntry money;
    money.date = bill.date;
    money.billNo = bill.billNo;
    money.kind = QStringLiteral("采购进货");
    money.amount = -P;
    money.handlerName = bill.userName;
    money.partnerName = bill.ghsName;
    money.partnerSn = bill.ghsSn;
    money.warehouseName = bill.ckName;
    money.account = bill.account;
    money.note = bill.note;
    money.operatorName = op;
    PostMoneyJournal(money);

    // ghs_lwje is negative while the supplier is owed: arrears lower it, an overpayment
    // raises it; a granted discount leaves it alone.
    ExecSql(QStringLiteral("update jxc_ghsxx set ghs_pl=coalesce(ghs_pl,0)+1,"
                           "ghs_lwje=round(coalesce(ghs_lwje,0)+?,4) where ghs_sn=?"),
            {discount ? 0.0 : PminusR, bill.ghsSn});

    if (fromPrepayment) {
        const QString gfSn = GetNextBillNo(QStringLiteral("jxc_ghsfk"), QStringLiteral("gf_sn"),
                                           QStringLiteral("GF"));
        ExecSql(QStringLiteral("insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_note,"
                               "gl_djh,gf_je,u_sn,a_name,ghs_sn) values (?,?,?,?,?,?,0,?,?,?)"),
                {gfSn, bill.date, QStringLiteral("预存款支付"), PminusR,
                 QString(bill.billNo + QStringLiteral("从预付款中支付") + DecimalText(D)),
                 bill.billNo, bill.userSn, curAdminName, bill.ghsSn});
    }

    // Q: every line's quantity (the discount line adds 0); Y: the header's payable.
    const double Q = GetFirstValue(QStringLiteral("select coalesce(sum(jh_sl),0) from jxc_jhsp "
                                                  "where j_sn=?"),
                                   {bill.billNo})
                         .toDouble();
    const double Y = headerPayable;

    DailyFigures day;
    day.purchaseQty = Q;
    day.purchaseAmount = Y;
    AddDailyFigures(bill.date, day);

    MonthFigures month;
    month.stockQty = Q;
    month.stockValue = R;
    month.purchaseQty = Q;
    month.purchaseAmount = Y;
    AddMonthFigures(bill.date.left(7), bill.ckSn, month);

    writeMovementRows(bill.billNo);

    for (const ReceiptLine& line : lines)
        if (line.qty > kZero)
            WriteMovementJournal(bill.date, line.goodsSn, line.goodsName,
                                 MovementJournalKind::Purchase, line.qty, op);

    for (const ReceiptLine& line : lines) {
        ReceiveStockAtAverageCost(bill.ckSn, line.goodsSn, line.qty, line.price, line.amount);
        receiveGoods(line, bill.ghsSn);
    }

    if (opt.raiseHandlerCount) IncUserPurchaseCount(bill.userSn);
    WriteLog(opt.logNote);
}

}  // namespace

double ReceiptPayable(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select coalesce(sum(jh_zje),0) from jxc_jhsp "
                                        "where j_sn=? and g_sn<>?"),
                         {billNo, kDiscountGoodsSn})
        .toDouble();
}

int ReceiptLineCount(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_jhsp l join jxc_goods g "
                                        "on g.g_sn=l.g_sn where l.j_sn=? and l.g_sn<>?"),
                         {billNo, kDiscountGoodsSn})
        .toInt();
}

void PostPurchaseReceipt(const PurchaseReceipt& bill) {
    Transaction tx;
    PostOptions opt;
    opt.raiseHandlerCount = true;
    opt.logNote = QStringLiteral("增加进货单") + bill.billNo + QStringLiteral("，共") +
                  QString::number(ReceiptLineCount(bill.billNo)) + QStringLiteral("种商品");
    postReceipt(bill, opt);
    tx.commit();
}

void SavePendingPurchase(const PurchaseReceipt& bill) {
    Transaction tx;
    if (bill.billNo.trimmed().isEmpty()) throw DbError(QStringLiteral("单据编号为空，不能保存！"));
    if (!QDate::fromString(bill.date, QStringLiteral("yyyy-MM-dd")).isValid())
        throw DbError(QStringLiteral("单据日期无效：") + bill.date);
    if (exists(QStringLiteral("select 1 from jxc_jhd where j_sn=? limit 1"), {bill.billNo}) ||
        exists(QStringLiteral("select 1 from jxc_shdj where gl_djh=? limit 1"), {bill.billNo}))
        throw DbError(QStringLiteral("单据 ") + bill.billNo +
                      QStringLiteral(" 已经保存过，不能重复保存！"));
    if (!exists(QStringLiteral("select 1 from jxc_jhsp where j_sn=? limit 1"), {bill.billNo}))
        throw DbError(QStringLiteral("单据中没有业务发生，不能保存！"));
    const int lineCount = ReceiptLineCount(bill.billNo);
    ExecSql(QStringLiteral("insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,"
                           "sh_yhje,u_sn,sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) "
                           "values (?,?,?,?,?,?,0,?,?,?,?,0,'cj',0,?)"),
            {bill.billNo, bill.ghsSn, bill.ckSn, bill.date, bill.payable, bill.paid, bill.userSn,
             bill.note, curAdminName, bill.sn2, bill.account});
    ExecSql(QStringLiteral("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,"
                           "a_name) select j_sn,g_sn,jh_dj,jh_sl,jh_zje,0,0,a_name from jxc_jhsp "
                           "where j_sn=? order by id"),
            {bill.billNo});
    WriteLog(QStringLiteral("增加未审核进货单") + bill.billNo + QStringLiteral("，共") +
             QString::number(lineCount) + QStringLiteral("种商品"));
    ExecSql(QStringLiteral("delete from jxc_jhsp where j_sn=?"), {bill.billNo});
    IncUserPurchaseCount(bill.userSn);
    tx.commit();
}

bool ApprovePendingPurchase(const QString& billNo, double paid, const QString& note,
                            const QString& choice) {
    PurchaseReceipt bill;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select a.gl_djh,a.ghs_sn,b.ghs_name,a.ck_sn,c.ck_name,a.sh_rq,"
                           "a.sh_yfje,a.u_sn,u.u_name,a.a_name,a.sh_kmmc,a.gl_djh2 "
                           "from jxc_shdj a left join jxc_ghsxx b on b.ghs_sn=a.ghs_sn "
                           "left join jxc_ckxx c on c.ck_sn=a.ck_sn "
                           "left join jxc_user u on u.u_sn=a.u_sn "
                           "where a.gl_djh=? and a.sh_flag='cj' and a.sh_djzt=0 limit 1"),
            {billNo});
        const bool found = q.next();
        if (found) {
            bill.billNo = ValueText(q.value(0));
            bill.ghsSn = ValueText(q.value(1));
            bill.ghsName = ValueText(q.value(2));
            bill.ckSn = ValueText(q.value(3));
            bill.ckName = ValueText(q.value(4));
            bill.date = ValueText(q.value(5));
            bill.payable = q.value(6).toDouble();
            bill.userSn = ValueText(q.value(7));
            bill.userName = ValueText(q.value(8));
            bill.enteredBy = ValueText(q.value(9));
            bill.account = ValueText(q.value(10));
            bill.sn2 = ValueText(q.value(11));
        }
        q.finish();
        if (!found) return false;
    }
    bill.paid = RoundMoney(paid);
    bill.note = SanitizeSqlText(note.trimmed().left(64));
    const double R = RoundMoney(bill.payable);
    const double E = RoundMoney(R - bill.paid);
    // A positive difference needs a settlement; without one (dialog cancelled) nothing
    // is written.
    if (E > kZero && choice.isEmpty()) return false;
    bill.choice = E > kZero ? choice : QString();

    Transaction tx;
    // Lines under the number that are not the pending bill's (left from an unsaved bill)
    // must not be posted with it.
    if (!exists(QStringLiteral("select 1 from jxc_jhd where j_sn=? limit 1"), {billNo}))
        ExecSql(QStringLiteral("delete from jxc_jhsp where j_sn=?"), {billNo});
    ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name) "
                           "select gl_djh,sh_dj,sh_sl,sh_zje,g_sn,a_name from jxc_shsp "
                           "where gl_djh=? order by id"),
            {billNo});

    ExecSql(QStringLiteral("update jxc_shdj set sh_djzt=1,sh_note=? where gl_djh=?"),
            {bill.note, billNo});
    if (E < -kZero)
        ExecSql(QStringLiteral("update jxc_shdj set sh_sfje=? where gl_djh=?"),
                {bill.paid, billNo});
    if (bill.choice == kSettleDiscount)
        ExecSql(QStringLiteral("update jxc_shdj set sh_yhje=round(coalesce(sh_yfje,0)-?,4),"
                               "sh_yfje=?,sh_sfje=? where gl_djh=?"),
                {bill.paid, bill.paid, bill.paid, billNo});

    PostOptions opt;
    opt.raiseHandlerCount = false;
    opt.logNote = QStringLiteral("进货单") + billNo + QStringLiteral("通过审核，共") +
                  QString::number(ReceiptLineCount(billNo)) + QStringLiteral("种商品");
    postReceipt(bill, opt);
    tx.commit();
    return true;
}

void DeletePendingPurchase(const QString& billNo) {
    DeletePendingBill(billNo);
}

QString PendingPurchaseSql(const QString& supplierText, const QString& keyText, Params* params) {
    return PendingBillsSql(
        {QStringLiteral("cj"), QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs_sn"),
         QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("全部供货商"),
         QStringLiteral("当前供货商")},
        supplierText, keyText, params);
}

QString RenumberPurchaseBill(const QString& oldBillNo, const QString& newDate) {
    Transaction tx;
    const QString newNo = GetNextBillNoForDate(QStringLiteral("jxc_jhd"), QStringLiteral("j_sn"),
                                               QStringLiteral("CJ"), newDate);
    if (newNo != oldBillNo) {
        // Working lines reserve no number: lines already under the new one were left by a
        // bill that was never saved and do not belong to this one.
        ExecSql(QStringLiteral("delete from jxc_jhsp where j_sn=?"), {newNo});
        ExecSql(QStringLiteral("update jxc_jhsp set j_sn=? where j_sn=? and not exists "
                               "(select 1 from jxc_jhd where j_sn=?)"),
                {newNo, oldBillNo, oldBillNo});
    }
    tx.commit();
    return newNo;
}

void DeleteWorkingLines(const QString& billNo) {
    // The lines of a posted receipt share the table: they are never working lines.
    ExecSql(QStringLiteral("delete from jxc_jhsp where j_sn=? and not exists "
                           "(select 1 from jxc_jhd where j_sn=?)"),
            {billNo, billNo});
}

void DeleteWorkingLine(qint64 lineId) {
    ExecSql(QStringLiteral("delete from jxc_jhsp where id=? and not exists "
                           "(select 1 from jxc_jhd h where h.j_sn=jxc_jhsp.j_sn)"),
            {lineId});
}

double ProposedPurchasePrice(const QString& goodsSn, const QString& priceMode) {
    QString column = QStringLiteral("g_pjjj");
    if (priceMode == QLatin1String("1"))
        column = QStringLiteral("g_scjj");
    else if (priceMode == QLatin1String("2"))
        column = QStringLiteral("g_jj");
    return GetFirstValue(QStringLiteral("select coalesce(") + column +
                             QStringLiteral(",0) from jxc_goods where g_sn=? limit 1"),
                         {goodsSn})
        .toDouble();
}

qint64 AddBarcodeLine(const QString& billNo, const QString& barcode, const QString& priceMode) {
    const QString code = barcode.trimmed();
    if (code.isEmpty()) return 0;
    const QString goodsSn = GetFirstValue(
        QStringLiteral("select g_sn from jxc_goods where g_sptm=? and g_sn<>? order by id limit 1"),
        {code, kDiscountGoodsSn});
    if (goodsSn.isEmpty()) return 0;
    Transaction tx;
    const double price = ProposedPurchasePrice(goodsSn, priceMode);
    ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name) "
                           "values (?,?,1,?,?,?)"),
            {billNo, price, price, goodsSn, curAdminName});
    const qint64 id = GetFirstValue(QStringLiteral("select last_insert_rowid()")).toLongLong();
    tx.commit();
    return id;
}

}  // namespace jxc

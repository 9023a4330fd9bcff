#include "spxs_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "bill_logic.h"
#include "globals.h"
#include "lookups.h"
#include "numbering.h"
#include "pending_logic.h"
#include "posting.h"
#include "rights.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Amounts and quantities within the money precision count as zero.
constexpr double kZero = 0.00005;

const QString kParkFlag = QStringLiteral("XS");

// A goods line of the bill as the sales window lists it (goods joined, discount item
// left out).
struct SalesLine {
    QString goodsSn;
    QString goodsName;
    double qty = 0;
};

std::vector<SalesLine> salesLines(const QString& billNo) {
    std::vector<SalesLine> lines;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select l.g_sn,g.g_name,l.ls_sl from jxc_lsxssp l join jxc_goods g "
                       "on g.g_sn=l.g_sn where l.gl_djh=? and l.g_sn<>? order by l.id"),
        {billNo, kDiscountGoodsSn});
    while (q.next())
        lines.push_back({ValueText(q.value(0)), ValueText(q.value(1)), q.value(2).toDouble()});
    q.finish();
    return lines;
}

bool exists(const QString& sql, const Params& params) {
    return !GetFirstValue(sql, params).isEmpty();
}

bool salePosted(const QString& billNo) {
    return exists(QStringLiteral("select 1 from jxc_lsxsd where gl_djh=? limit 1"), {billNo});
}

// What PostSale checks before it writes anything; the message says what is wrong.
void requirePostable(const SalesBill& bill, double D) {
    if (bill.billNo.trimmed().isEmpty()) throw DbError(QStringLiteral("单据编号为空，不能保存！"));
    if (!QDate::fromString(bill.date, QStringLiteral("yyyy-MM-dd")).isValid())
        throw DbError(QStringLiteral("单据日期无效：") + bill.date);
    if (!std::isfinite(bill.receivable) || !std::isfinite(bill.received))
        throw DbError(QStringLiteral("金额无效，不能保存！"));
    if (salePosted(bill.billNo))
        throw DbError(QStringLiteral("单据 ") + bill.billNo +
                      QStringLiteral(" 已经保存过，不能重复保存！"));
    if (!exists(QStringLiteral("select 1 from jxc_lsxssp where gl_djh=? and g_sn<>? limit 1"),
                {bill.billNo, kDiscountGoodsSn}))
        throw DbError(QStringLiteral("单据中没有业务发生，不能保存！"));
    if (!exists(QStringLiteral("select 1 from jxc_khxx where kh_sn=? limit 1"), {bill.khSn}))
        throw DbError(QStringLiteral("请选择客户！"));
    if (!exists(QStringLiteral("select 1 from jxc_ckxx where ck_sn=? limit 1"), {bill.ckSn}))
        throw DbError(QStringLiteral("请选择仓库！"));
    if (!exists(QStringLiteral("select 1 from jxc_user where u_sn=? limit 1"), {bill.userSn}))
        throw DbError(QStringLiteral("请选择经办人！"));
    if (!exists(QStringLiteral("select 1 from jxc_yhzh where yh_name=? limit 1"), {bill.account}))
        throw DbError(QStringLiteral("收款账户不存在：") + bill.account);
    const QString& c = bill.choice;
    if (!c.isEmpty() && c != kSettleFromPrepayment && c != kSettleDiscount && c != kSettleOwing)
        throw DbError(QStringLiteral("未知的差额处理方式：") + c);
    // The prepayment covers only what the customer paid too little.
    if (c == kSettleFromPrepayment && D < -kZero)
        throw DbError(QStringLiteral("实收金额大于应收金额，不能从客户预付款中扣除！"));
}

// How the shared posting differs between a direct save and an approval.
struct PostOptions {
    bool raiseHandlerCount = true;  // the approval does not: the pending save did
    QString logNote;                // the operation log line
};

// One movement row per line of the bill (the discount line included), with the names of
// its header, goods, handler, warehouse and customer; the profit at the preset purchase
// price.
void writeMovementRows(const QString& billNo) {
    ExecSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,"
                "gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,"
                "color_name,gl_sysl,gl_fdmc,gl_dqkc) "
                "select 'xs',l.gl_djh,h.ls_xsrq,l.g_sn,g.g_name,g.g_jm,g.dw_name,l.ls_dj,l.ls_sl,"
                "l.ls_zje,round(coalesce(l.ls_zje,0)-coalesce(l.ls_sl,0)*coalesce(g.g_jj,0),4),"
                "u.u_name,l.a_name,c.ck_sn,c.ck_name,k.kh_sn,k.kh_name,g.gg_name,g.color_name,"
                "l.ls_sl,'',0 from jxc_lsxssp l "
                "join jxc_lsxsd h on h.gl_djh=l.gl_djh "
                "join jxc_goods g on g.g_sn=l.g_sn "
                "join jxc_user u on u.u_sn=h.u_sn "
                "join jxc_ckxx c on c.ck_sn=h.ck_sn "
                "join jxc_khxx k on k.kh_sn=h.kh_sn "
                "where l.gl_djh=? order by l.id"),
            {billNo});
}

// The posting of an approved sale, shared by the direct save and the approval. Runs
// inside the caller's transaction.
void postSale(const SalesBill& bill, const PostOptions& opt) {
    const double R = RoundMoney(bill.receivable);
    const double P = RoundMoney(bill.received);
    double D = RoundMoney(R - P);
    requirePostable(bill, D);
    const QString op = bill.enteredBy.isEmpty() ? curAdminName : bill.enteredBy;
    // A choice counts only when there is a difference.
    const QString choice = std::fabs(D) > kZero ? bill.choice : QString();
    const bool under = D > kZero;
    const bool over = D < -kZero;
    const bool discount = choice == kSettleDiscount && under;
    const bool fromPrepayment = choice == kSettleFromPrepayment;
    const bool owing = choice == kSettleOwing && under;
    const bool gain = choice == kSettleOwing && over;

    // The window's line list before the discount line is added.
    const std::vector<SalesLine> lines = salesLines(bill.billNo);
    const int lineCount = static_cast<int>(lines.size());

    if (opt.raiseHandlerCount) IncUserSalesCount(bill.userSn);

    if (discount)
        ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_zje,"
                               "ls_dzl,ls_zhje) values (?,?,?,?,0,?,1,?)"),
                {bill.billNo, kDiscountGoodsSn, curAdminName, -D, -D, -D});

    double headerReceivable = R;
    double headerReceived = P;
    double headerDiscount = 0;
    if (fromPrepayment) headerReceived = R;
    if (discount) {
        headerReceivable = P;
        headerDiscount = D;
    }
    if (gain) headerReceivable = P;
    ExecSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,"
                           "u_sn,ls_note,a_name,gl_djh2,ls_yhje,ls_th,ls_qk,ls_ckrq) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,0,0,?)"),
            {bill.billNo, bill.khSn, bill.ckSn, bill.date, headerReceivable, headerReceived,
             bill.userSn, bill.note, op, bill.sn2, headerDiscount,
             owing ? bill.reminderDate : QString(QLatin1String(""))});

    // What we gain from an overpayment is not owed back to the customer.
    if (gain) D = 0;

    MoneyJournalEntry money;
    money.date = bill.date;
    money.billNo = bill.billNo;
    money.kind = QStringLiteral("商品销售");
    money.amount = P;
    money.handlerName = bill.userName;
    money.partnerName = bill.khName;
    money.partnerSn = bill.khSn;
    money.warehouseName = bill.ckName;
    money.account = bill.account;
    money.note = bill.note;
    money.operatorName = op;
    PostMoneyJournal(money);

    // kh_lwje is what the customer owes: arrears raise it, an overpayment (also one kept
    // as the customer's deposit, "yh" with D < 0) lowers it; a granted discount leaves it
    // alone.
    ExecSql(QStringLiteral("update jxc_khxx set kh_pl=coalesce(kh_pl,0)+1,"
                           "kh_lwje=round(coalesce(kh_lwje,0)+?,4) where kh_sn=?"),
            {discount ? 0.0 : D, bill.khSn});

    if (fromPrepayment) {
        const QString kfSn = GetNextBillNo(QStringLiteral("jxc_khfk"), QStringLiteral("kf_sn"),
                                           QStringLiteral("KF"));
        ExecSql(QStringLiteral("insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_note,"
                               "gl_djh,kf_je,u_sn,a_name,kh_sn) values (?,?,?,?,?,?,0,?,?,?)"),
                {kfSn, bill.date, QStringLiteral("预存款支付"), -D,
                 QString(bill.billNo + QStringLiteral("从预付款中支付") + DecimalText(D)),
                 bill.billNo, bill.userSn, op, bill.khSn});
    }

    // Y: the header's receivable; Q and C: quantity and cost at the preset purchase price
    // over every line (the discount line adds 0).
    const double Y = headerReceivable;
    double Q = 0, C = 0;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select round(coalesce(sum(l.ls_sl),0),4),"
                           "round(coalesce(sum(l.ls_sl*coalesce(g.g_jj,0)),0),4) "
                           "from jxc_lsxssp l join jxc_goods g on g.g_sn=l.g_sn where l.gl_djh=?"),
            {bill.billNo});
        if (q.next()) {
            Q = q.value(0).toDouble();
            C = q.value(1).toDouble();
        }
        q.finish();
    }

    DailyFigures day;
    day.salesQty = Q;
    day.salesCost = C;
    day.salesAmount = Y;
    day.salesProfit = Y - C;
    AddDailyFigures(bill.date, day);

    MonthFigures month;
    month.stockQty = -Q;
    month.stockValue = -C;
    month.salesQty = Q;
    month.salesAmount = Y;
    month.salesProfit = Y - C;
    month.salesCost = C;
    AddMonthFigures(bill.date.left(7), bill.ckSn, month);

    writeMovementRows(bill.billNo);

    for (const SalesLine& line : lines)
        if (line.qty > kZero)
            WriteMovementJournal(bill.date, line.goodsSn, line.goodsName, MovementJournalKind::Sale,
                                 line.qty, op);

    for (const SalesLine& line : lines) IssueSoldStock(bill.ckSn, line.goodsSn, line.qty);

    WriteLog(opt.logNote.isEmpty()
                 ? QStringLiteral("增加销售单") + bill.billNo + QStringLiteral("，共") +
                       QString::number(lineCount) + QStringLiteral("种商品")
                 : opt.logNote);
}

// Posted lines share jxc_lsxssp with working lines; parking and retrieving never touch a
// posted sale.
void requireWorkingBill(const QString& billNo) {
    if (salePosted(billNo))
        throw DbError(QStringLiteral("单据 ") + billNo + QStringLiteral(" 已经保存过，不能修改！"));
}

}  // namespace

double SalesReceivable(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select coalesce(sum(ls_zje),0) from jxc_lsxssp "
                                        "where gl_djh=? and g_sn<>?"),
                         {billNo, kDiscountGoodsSn})
        .toDouble();
}

int SalesLineCount(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_lsxssp l join jxc_goods g "
                                        "on g.g_sn=l.g_sn where l.gl_djh=? and l.g_sn<>?"),
                         {billNo, kDiscountGoodsSn})
        .toInt();
}

void PostSale(const SalesBill& bill) {
    Transaction tx;
    postSale(bill, PostOptions{});
    tx.commit();
}

void SavePendingSale(const SalesBill& bill) {
    Transaction tx;
    if (bill.billNo.trimmed().isEmpty()) throw DbError(QStringLiteral("单据编号为空，不能保存！"));
    if (!QDate::fromString(bill.date, QStringLiteral("yyyy-MM-dd")).isValid())
        throw DbError(QStringLiteral("单据日期无效：") + bill.date);
    if (!std::isfinite(bill.receivable) || !std::isfinite(bill.received))
        throw DbError(QStringLiteral("金额无效，不能保存！"));
    if (salePosted(bill.billNo) ||
        exists(QStringLiteral("select 1 from jxc_shdj where gl_djh=? limit 1"), {bill.billNo}))
        throw DbError(QStringLiteral("单据 ") + bill.billNo +
                      QStringLiteral(" 已经保存过，不能重复保存！"));
    if (!exists(QStringLiteral("select 1 from jxc_lsxssp where gl_djh=? limit 1"), {bill.billNo}))
        throw DbError(QStringLiteral("单据中没有业务发生，不能保存！"));
    const int lineCount = SalesLineCount(bill.billNo);
    IncUserSalesCount(bill.userSn);
    ExecSql(
        QStringLiteral("insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,"
                       "sh_yhje,u_sn,sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) "
                       "values (?,?,?,?,?,?,0,?,?,?,?,0,'xs',0,?)"),
        {bill.billNo, bill.khSn, bill.ckSn, bill.date, RoundMoney(bill.receivable),
         RoundMoney(bill.received), bill.userSn, bill.note, curAdminName, bill.sn2, bill.account});
    ExecSql(QStringLiteral("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,"
                           "a_name) select gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name "
                           "from jxc_lsxssp where gl_djh=? order by id"),
            {bill.billNo});
    WriteLog(QStringLiteral("增加未审核销售单") + bill.billNo + QStringLiteral("，共") +
             QString::number(lineCount) + QStringLiteral("种商品"));
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {bill.billNo});
    tx.commit();
}

bool ApprovePendingSale(const QString& billNo, double received, const QString& note,
                        const QString& choice, const QString& reminderDate) {
    SalesBill bill;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select a.gl_djh,a.ghs_sn,b.kh_name,a.ck_sn,c.ck_name,a.sh_rq,"
                           "a.sh_yfje,a.u_sn,u.u_name,a.a_name,a.sh_kmmc,a.gl_djh2 "
                           "from jxc_shdj a left join jxc_khxx b on b.kh_sn=a.ghs_sn "
                           "left join jxc_ckxx c on c.ck_sn=a.ck_sn "
                           "left join jxc_user u on u.u_sn=a.u_sn "
                           "where a.gl_djh=? and a.sh_flag='xs' and a.sh_djzt=0 limit 1"),
            {billNo});
        const bool found = q.next();
        if (found) {
            bill.billNo = ValueText(q.value(0));
            bill.khSn = ValueText(q.value(1));
            bill.khName = ValueText(q.value(2));
            bill.ckSn = ValueText(q.value(3));
            bill.ckName = ValueText(q.value(4));
            bill.date = ValueText(q.value(5));
            bill.receivable = q.value(6).toDouble();
            bill.userSn = ValueText(q.value(7));
            bill.userName = ValueText(q.value(8));
            bill.enteredBy = ValueText(q.value(9));
            bill.account = ValueText(q.value(10));
            bill.sn2 = ValueText(q.value(11));
        }
        q.finish();
        if (!found) return false;
    }
    if (!std::isfinite(received)) return false;
    bill.received = RoundMoney(received);
    bill.note = SanitizeSqlTextShort(note.trimmed());
    const double R = RoundMoney(bill.receivable);
    const double P = bill.received;
    const double D = RoundMoney(R - P);
    // Any difference needs a settlement; without one (dialog cancelled) nothing is written.
    if (std::fabs(D) > kZero && choice.isEmpty()) return false;
    bill.choice = std::fabs(D) > kZero ? choice : QString();
    bill.reminderDate = reminderDate;

    Transaction tx;
    // Lines under the number that are not the pending bill's (left from an unsaved bill)
    // must not be posted with it.
    if (!salePosted(billNo))
        ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {billNo});
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,ls_dzl,"
                           "ls_zhje) select gl_djh,sh_dj,sh_sl,sh_zje,g_sn,a_name,sh_dzl,sh_zhje "
                           "from jxc_shsp where gl_djh=? order by id"),
            {billNo});

    ExecSql(QStringLiteral("update jxc_shdj set sh_djzt=1,sh_note=? where gl_djh=?"),
            {bill.note, billNo});
    if (bill.choice == kSettleOwing && D < -kZero)
        ExecSql(QStringLiteral("update jxc_shdj set sh_yfje=?,sh_sfje=? where gl_djh=?"),
                {P, P, billNo});
    if (bill.choice == kSettleDiscount && D < -kZero)
        ExecSql(QStringLiteral("update jxc_shdj set sh_sfje=? where gl_djh=?"), {P, billNo});
    if (bill.choice == kSettleDiscount && D > kZero)
        ExecSql(QStringLiteral("update jxc_shdj set sh_yhje=round(coalesce(sh_yfje,0)-?,4),"
                               "sh_yfje=?,sh_sfje=? where gl_djh=?"),
                {P, P, P, billNo});

    PostOptions opt;
    opt.raiseHandlerCount = false;
    opt.logNote = QStringLiteral("销售单") + billNo + QStringLiteral("通过审核，共") +
                  QString::number(SalesLineCount(billNo)) + QStringLiteral("种商品");
    postSale(bill, opt);
    tx.commit();
    return true;
}

QString PendingSalesSql(const QString& customerText, const QString& keyText, Params* params) {
    return PendingBillsSql(
        {QStringLiteral("xs"), QStringLiteral("jxc_khxx"), QStringLiteral("kh_sn"),
         QStringLiteral("kh_name"), QStringLiteral("kh_jm"), QStringLiteral("全部客户"),
         QStringLiteral("当前客户")},
        customerText, keyText, params);
}

QString PendingSalesLinesSql() {
    return PendingLinesSql();
}

// The pending header and lines are the same tables for purchases and sales, told apart
// by the number's prefix: the purchase routines serve both.
void RecomputePendingReceivable(const QString& billNo) {
    RecomputePendingPayable(billNo);
}

void DeletePendingSale(const QString& billNo) {
    DeletePendingBill(billNo);
}

bool DeletePendingSalesLine(const QString& billNo, qint64 lineId) {
    return DeletePendingLine(billNo, lineId);
}

QString RenumberSalesBill(const QString& oldBillNo, const QString& newDate) {
    Transaction tx;
    const QString newNo = GetNextBillNoForDate(
        QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"), newDate);
    if (newNo != oldBillNo) {
        // Working lines reserve no number: lines already under the new one were left by a
        // bill that was never saved and do not belong to this one.
        ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=? and not exists "
                               "(select 1 from jxc_lsxsd where gl_djh=?)"),
                {newNo, newNo});
        ExecSql(QStringLiteral("update jxc_lsxssp set gl_djh=? where gl_djh=? and not exists "
                               "(select 1 from jxc_lsxsd where gl_djh=?)"),
                {newNo, oldBillNo, oldBillNo});
    }
    tx.commit();
    return newNo;
}

void DeleteSalesWorkingLines(const QString& billNo) {
    // The lines of a posted sale share the table: they are never working lines.
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=? and not exists "
                           "(select 1 from jxc_lsxsd where gl_djh=?)"),
            {billNo, billNo});
}

void DeleteSalesWorkingLine(qint64 lineId) {
    ExecSql(QStringLiteral("delete from jxc_lsxssp where id=? and not exists "
                           "(select 1 from jxc_lsxsd h where h.gl_djh=jxc_lsxssp.gl_djh)"),
            {lineId});
}

bool AnyParkedLines() {
    return exists(QStringLiteral("select 1 from jxc_lsxssptemp limit 1"), {});
}

bool OperatorHasParkedLines(const QString& operatorName) {
    return exists(QStringLiteral("select 1 from jxc_lsxssptemp where a_name=? limit 1"),
                  {operatorName});
}

void ParkSalesLines(const QString& billNo, const QString& operatorName) {
    Transaction tx;
    requireWorkingBill(billNo);
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=? and a_name=?"),
            {kParkFlag, operatorName});
    ExecSql(QStringLiteral("insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name,ls_flag) select g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,? "
                           "from jxc_lsxssp where gl_djh=? order by id"),
            {kParkFlag, billNo});
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {billNo});
    tx.commit();
}

void RetrieveParkedSalesLines(const QString& billNo) {
    Transaction tx;
    requireWorkingBill(billNo);
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,"
                           "ls_zhje) select ?,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,ls_zhje "
                           "from jxc_lsxssptemp where ls_flag=? order by id"),
            {billNo, kParkFlag});
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=?"), {kParkFlag});
    tx.commit();
}

void ClearParkedSalesLines() {
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=?"), {kParkFlag});
}

double ProposedSalePrice(const QString& goodsSn, const QString& priceMode) {
    if (priceMode == QLatin1String("1")) {
        const QString last = GetLastSalePrice(goodsSn);
        if (!last.isEmpty()) return last.toDouble();
    }
    return GetFirstValue(QStringLiteral("select coalesce(g_sj,0) from jxc_goods where g_sn=? "
                                        "limit 1"),
                         {goodsSn})
        .toDouble();
}

qint64 AddSalesBarcodeLine(const QString& billNo, const QString& barcode,
                           const QString& priceMode) {
    const QString code = barcode.trimmed();
    if (code.isEmpty()) return 0;
    const QString goodsSn = GetFirstValue(
        QStringLiteral("select g_sn from jxc_goods where g_sptm=? and g_sn<>? order by id limit 1"),
        {code, kDiscountGoodsSn});
    if (goodsSn.isEmpty()) return 0;
    Transaction tx;
    requireWorkingBill(billNo);
    const double price = RoundMoney(ProposedSalePrice(goodsSn, priceMode));
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,"
                           "ls_zhje,a_name) values (?,?,?,1,?,1,?,?)"),
            {billNo, goodsSn, price, price, price, curAdminName});
    const qint64 id = GetFirstValue(QStringLiteral("select last_insert_rowid()")).toLongLong();
    tx.commit();
    return id;
}

}  // namespace jxc

#include "posting.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "numbering.h"
#include "rename_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// The partner totals of one statement yielding yfje, sfje and wfje, or zeros when
// the partner does not exist. Missing sums count as 0.
PartnerBalance loadBalance(const QString& sql, const QString& partnerSn) {
    PartnerBalance balance;
    QSqlQuery& q = OpenSelect(sql, {partnerSn, partnerSn, partnerSn, partnerSn});
    if (q.next()) {
        balance.payable = ValueText(q.value(0));
        balance.paid = ValueText(q.value(1));
        balance.open = ValueText(q.value(2));
    }
    q.finish();
    return balance;
}

}  // namespace

void EnsureDailyTurnoverRow(const QString& day) {
    Transaction tx;
    if (!RecordExists(QStringLiteral("jxc_tempyyfx"), QStringLiteral("yy_rq"),
                      QStringLiteral("where yy_rq=?"), {day})) {
        ExecSql(QStringLiteral(
                    "insert into jxc_tempyyfx (yy_rq,yy_cgsl,yy_cgje,yy_xssl,yy_xsje,yy_xscb,"
                    "yy_xslr,a_name) values (?,0,0,0,0,0,0,?)"),
                {day, curAdminName});
    }
    tx.commit();
}

namespace {

// Amounts within the money precision are 0.
constexpr double kZeroAmount = 0.00005;

// The stock a warehouse's new month row starts from, as the opening (js_qcsl, js_qczje) and
// the closing (js_sl, js_zje) alike, for the warehouses w of `source`: the opening of the
// warehouse's nearest later month when it has one, for no bill of the warehouse is dated
// between the two months (its posting would have made that month's row); otherwise its
// stock now, all its bills being dated before the month. The stock now counts the goods
// lent out of the warehouse and not yet given back or sold, valued at the warehouse's
// average cost: the month's stock keeps them until their sale takes them off.
QString seedMonthRowsSql(const QString& source) {
    const QString later = QStringLiteral(
        "(select coalesce(l.%1,0) from jxc_kcjs l where l.ck_sn=w.ck_sn and l.js_rq>? "
        "order by l.js_rq limit 1)");
    const QString nowQty = QStringLiteral(
        "(select total(k.kc_sl) from jxc_kcsp k where k.ck_sn=w.ck_sn)+(select total(j.jh_sl) "
        "from jxc_jhgl j where j.jh_flag='j' and j.ck_sn=w.ck_sn)");
    const QString nowValue = QStringLiteral(
        "(select total(k.kc_sl*k.kc_cbj) from jxc_kcsp k where k.ck_sn=w.ck_sn)+(select "
        "total(j.jh_sl*k.kc_cbj) from jxc_jhgl j join jxc_kcsp k on k.g_sn=j.g_sn and "
        "k.ck_sn=j.ck_sn where j.jh_flag='j' and j.ck_sn=w.ck_sn)");
    return QStringLiteral(
               "insert into jxc_kcjs (js_rq,ck_sn,js_qcsl,js_qczje,js_sl,js_zje,js_xssl,js_xsje,"
               "js_cgsl,js_cgje,js_xslr,js_xscb) select s.m,s.ck_sn,s.sl,s.zje,s.sl,s.zje,0,0,0,0,"
               "0,0 from (select ? as m,w.ck_sn,round(coalesce(%1,%2),4) as sl,"
               "round(coalesce(%3,%4),4) as zje from %5) s")
        .arg(later.arg(QStringLiteral("js_qcsl")), nowQty, later.arg(QStringLiteral("js_qczje")),
             nowValue, source);
}

}  // namespace

void EnsureStockSnapshotRows(const QString& month) {
    Transaction tx;
    if (!RecordExists(QStringLiteral("jxc_kcjs"), QStringLiteral("js_rq"),
                      QStringLiteral("where js_rq=?"), {month}))
        ExecSql(seedMonthRowsSql(QStringLiteral("jxc_ckxx w")), {month, month, month});
    tx.commit();
}

void EnsureStockSnapshotRow(const QString& month, const QString& ckSn) {
    Transaction tx;
    EnsureStockSnapshotRows(month);
    if (!RecordExists(QStringLiteral("jxc_kcjs"), QStringLiteral("ck_sn"),
                      QStringLiteral("where js_rq=? and ck_sn=?"), {month, ckSn}))
        ExecSql(seedMonthRowsSql(QStringLiteral("(select ? as ck_sn) w")),
                {month, month, month, ckSn});
    tx.commit();
}

void AdjustBankBalance(const QString& accountName, double amount, const QString& kind) {
    if (kind == QLatin1String("cg"))
        ExecSql(QStringLiteral(
                    "update jxc_yhzh set yh_zje=round(coalesce(yh_zje,0)-?,4) where yh_name=?"),
                {amount, accountName});
    else if (kind == QLatin1String("xs"))
        ExecSql(QStringLiteral(
                    "update jxc_yhzh set yh_zje=round(coalesce(yh_zje,0)+?,4) where yh_name=?"),
                {amount, accountName});
}

PartnerBalance LoadGhsBalance(const QString& ghsSn) {
    // Returns are stored negative, so adding them lowers the totals. The opening
    // payable row (gf_je 0) is not a payment.
    return loadBalance(
        QStringLiteral(
            "select round(coalesce(b.jyfje,0)+coalesce(c.tyfje,0)+0.0005,2) as yfje,"
            "round(coalesce(b.jsfje,0)+coalesce(c.tsfje,0)+coalesce(d.gsfje,0)+0.0005,2) as sfje,"
            "e.wfje from "
            "(select sum(j_yfje) as jyfje,sum(j_sfje) as jsfje from jxc_jhd where ghs_sn=?) b,"
            "(select sum(th_yfje) as tyfje,sum(th_sfje) as tsfje from jxc_thd where ghs_sn=?) c,"
            "(select sum(gf_fkje) as gsfje from jxc_ghsfk where ghs_sn=? and gf_je<>0) d,"
            "(select coalesce(ghs_lwje,0)*-1 as wfje from jxc_ghsxx where ghs_sn=? limit 1) e"),
        ghsSn);
}

PartnerBalance LoadKhBalance(const QString& khSn) {
    return loadBalance(
        QStringLiteral(
            "select round(coalesce(b.lyfje,0)+coalesce(c.tyfje,0)+0.0005,2) as yfje,"
            "round(coalesce(b.lsfje,0)+coalesce(c.tsfje,0)+coalesce(d.ksfje,0)+0.0005,2) as sfje,"
            "e.wfje from "
            "(select sum(ls_yfje) as lyfje,sum(ls_sfje) as lsfje from jxc_lsxsd where kh_sn=?) b,"
            "(select sum(th_yfje) as tyfje,sum(th_sfje) as tsfje from jxc_xsthd where kh_sn=?) c,"
            "(select sum(kf_fkje) as ksfje from jxc_khfk where kh_sn=? and kf_je<>0) d,"
            "(select coalesce(kh_lwje,0) as wfje from jxc_khxx where kh_sn=? limit 1) e"),
        khSn);
}

void SaveGhsOpeningPayable(const QString& ghsSn, double amount, const QString& note) {
    Transaction tx;
    const QString number =
        GetNextBillNo(QStringLiteral("jxc_ghsfk"), QStringLiteral("gf_sn"), QStringLiteral("GF"));
    ExecSql(QStringLiteral(
                "insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,gf_note,u_sn,a_name,"
                "ghs_sn) values (?,?,?,?,0,?,?,?,?)"),
            {number, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
             QStringLiteral("期初应付"), amount, note, GetDefaultUserSn(), curAdminName, ghsSn});
    tx.commit();
}

void ClearTempGoodsList() {
    ExecSql(QStringLiteral("delete from jxc_tempspxf"));
}

QString PostedText(const QString& text) {
    return SanitizeSqlTextShort(text);
}

namespace {

// The name of the row a key names, the shown name without a key; a key that names no row
// refuses.
QString keptName(NameKind kind, const QString& key, const QString& shown, const QString& refusal) {
    if (key.isEmpty()) return shown;
    const std::optional<QString> name = MasterName(kind, key);
    if (!name) throw DbError(refusal);
    return *name;
}

}  // namespace

void PostMoneyJournal(const MoneyJournalEntry& entry) {
    MoneyJournalEntry e = entry;
    e.handlerName = keptName(NameKind::Employee, entry.handlerSn, entry.handlerName,
                             QStringLiteral("请选择经办人！"));
    e.warehouseName = keptName(NameKind::Warehouse, entry.warehouseSn, entry.warehouseName,
                               QStringLiteral("请选择仓库！"));
    e.account =
        keptName(NameKind::Account, entry.accountSn, entry.account, QStringLiteral("请选择账户！"));
    ExecSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,"
                           "ck_name,xj_kmmc,xj_note,a_name) values (?,?,?,?,?,?,?,?,?,?,?)"),
            {e.date, e.billNo, e.kind, e.amount, e.handlerName, e.partnerName, e.partnerSn,
             e.warehouseName, e.account, e.ownNote ? e.note : PostedText(e.note), e.operatorName});
    // "xs" adds: the account moves by the row's signed amount.
    AdjustBankBalance(e.account, e.amount, QStringLiteral("xs"));
}

void RemoveMoneyJournal(const QString& billNo) {
    struct Row {
        QString account;
        double amount;
    };
    std::vector<Row> rows;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select xj_kmmc,coalesce(xj_je,0) from jxc_xjyh where gl_djh=? order by id"),
        {billNo});
    while (q.next()) rows.push_back({ValueText(q.value(0)), q.value(1).toDouble()});
    q.finish();
    // "cg" takes the signed amount off again.
    for (const Row& r : rows)
        AdjustBankBalance(r.account, RoundMoney(r.amount), QStringLiteral("cg"));
    ExecSql(
        QStringLiteral("insert into jxc_xjyhsc (xj_id,xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,a_name,"
                       "sc_name,sc_time) select id,xj_rq,gl_djh,xj_dlx,coalesce(xj_je,0),xj_kmmc,"
                       "a_name,?,? from jxc_xjyh where gl_djh=? order by id"),
        {curAdminName, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
         billNo});
    ExecSql(QStringLiteral("delete from jxc_xjyh where gl_djh=?"), {billNo});
}

void AddDailyFigures(const QString& day, const DailyFigures& f) {
    Transaction tx;
    const Params values{f.purchaseQty, f.purchaseAmount, f.salesQty,
                        f.salesAmount, f.salesCost,      f.salesProfit};
    Params update = values;
    update << day;
    // The day's row is there but for its first posting: updated first, made when missing.
    const int n =
        ExecSql(QStringLiteral("update jxc_tempyyfx set yy_cgsl=round(coalesce(yy_cgsl,0)+?,4),"
                               "yy_cgje=round(coalesce(yy_cgje,0)+?,4),"
                               "yy_xssl=round(coalesce(yy_xssl,0)+?,4),"
                               "yy_xsje=round(coalesce(yy_xsje,0)+?,4),"
                               "yy_xscb=round(coalesce(yy_xscb,0)+?,4),"
                               "yy_xslr=round(coalesce(yy_xslr,0)+?,4) where yy_rq=?"),
                update);
    if (n == 0) {
        Params insert{day};
        insert << values << curAdminName;
        ExecSql(QStringLiteral(
                    "insert into jxc_tempyyfx (yy_rq,yy_cgsl,yy_cgje,yy_xssl,yy_xsje,yy_xscb,"
                    "yy_xslr,a_name) values (?,round(?,4),round(?,4),round(?,4),round(?,4),"
                    "round(?,4),round(?,4),?)"),
                insert);
    }
    tx.commit();
}

void AddMonthFigures(const QString& month, const QString& ckSn, const MonthFigures& f) {
    Transaction tx;
    const Params values{f.stockQty,    f.stockValue, f.salesQty,    f.salesAmount,
                        f.salesProfit, f.salesCost,  f.purchaseQty, f.purchaseAmount};
    Params update = values;
    update << month << ckSn;
    const auto add = [&update] {
        return ExecSql(QStringLiteral("update jxc_kcjs set js_sl=round(coalesce(js_sl,0)+?,4),"
                                      "js_zje=round(coalesce(js_zje,0)+?,4),"
                                      "js_xssl=round(coalesce(js_xssl,0)+?,4),"
                                      "js_xsje=round(coalesce(js_xsje,0)+?,4),"
                                      "js_xslr=round(coalesce(js_xslr,0)+?,4),"
                                      "js_xscb=round(coalesce(js_xscb,0)+?,4),"
                                      "js_cgsl=round(coalesce(js_cgsl,0)+?,4),"
                                      "js_cgje=round(coalesce(js_cgje,0)+?,4) "
                                      "where js_rq=? and ck_sn=?"),
                       update);
    };
    // The warehouse's row of the month is there but for the month's first posting (or a
    // warehouse the month's rows do not have yet): only then is it made.
    if (add() == 0) {
        EnsureStockSnapshotRow(month, ckSn);
        add();
    }
    // The stock moved at the end of this month moves it at the start and the end of every
    // later month of the warehouse too, whatever order the bills are entered in.
    if (std::fabs(f.stockQty) >= kZeroAmount || std::fabs(f.stockValue) >= kZeroAmount)
        ExecSql(QStringLiteral("update jxc_kcjs set js_qcsl=round(coalesce(js_qcsl,0)+?,4),"
                               "js_qczje=round(coalesce(js_qczje,0)+?,4),"
                               "js_sl=round(coalesce(js_sl,0)+?,4),"
                               "js_zje=round(coalesce(js_zje,0)+?,4) where ck_sn=? and js_rq>?"),
                {f.stockQty, f.stockValue, f.stockQty, f.stockValue, ckSn, month});
    tx.commit();
}

void WriteMovementJournal(const QString& date, const QString& goodsSn, const QString& goodsName,
                          MovementJournalKind kind, double qty, const QString& operatorName) {
    double cg = 0, ct = 0, xs = 0, xt = 0;
    switch (kind) {
        case MovementJournalKind::Purchase:
            cg = qty;
            break;
        case MovementJournalKind::PurchaseReturn:
            ct = qty;
            break;
        case MovementJournalKind::Sale:
            xs = qty;
            break;
        case MovementJournalKind::CustomerReturn:
            xt = qty;
            break;
    }
    ExecSql(QStringLiteral("insert into jxc_tempspbd (t_rq,g_sn,g_name,t_cg,t_ct,t_cj,t_xs,t_xt,"
                           "t_xj,a_name) values (?,?,?,?,?,0,?,?,0,?)"),
            {date, goodsSn, goodsName, cg, ct, xs, xt, operatorName});
}

void ReceiveStockAtAverageCost(const QString& ckSn, const QString& goodsSn, double qty,
                               double price, double amount) {
    // One statement: the database evaluates the new cost with the row's values before
    // the update. A new quantity of 0 (within the money precision) takes the price.
    const int n = ExecSql(
        QStringLiteral("update jxc_kcsp set kc_cbj=case when abs(coalesce(kc_sl,0)+?)<0.00005 "
                       "then ? else round((coalesce(kc_sl,0)*coalesce(kc_cbj,0)+?)/"
                       "(coalesce(kc_sl,0)+?)+0.0005,2) end,"
                       "kc_sl=round(coalesce(kc_sl,0)+?,4) where ck_sn=? and g_sn=?"),
        {qty, price, amount, qty, qty, ckSn, goodsSn});
    if (n == 0)
        ExecSql(QStringLiteral(
                    "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)"),
                {qty, price, goodsSn, ckSn});
}

void IssueSoldStock(const QString& ckSn, const QString& goodsSn, double qty) {
    const int n = ExecSql(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)-?,4),"
                                         "kc_xssl=round(coalesce(kc_xssl,0)+?,4) "
                                         "where ck_sn=? and g_sn=?"),
                          {qty, qty, ckSn, goodsSn});
    if (n == 0)
        ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                               "select ?,coalesce((select g_jj from jxc_goods where g_sn=? "
                               "limit 1),0),?,?,?"),
                {-qty, goodsSn, qty, goodsSn, ckSn});
    ExecSql(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)-?,4),"
                           "g_xspl=coalesce(g_xspl,0)+1 where g_sn=?"),
            {qty, goodsSn});
}

namespace {

// Moves a stock row by exactly delta (kc_sl) and the goods' total g_kc with it, the
// average cost untouched; a missing row is created with delta at the given cost and
// quantity sold 0.
void moveStockExactly(const QString& ckSn, const QString& goodsSn, double delta, double cost) {
    const int n = ExecSql(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,4) "
                                         "where ck_sn=? and g_sn=?"),
                          {delta, ckSn, goodsSn});
    if (n == 0)
        ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                               "values (?,?,0,?,?)"),
                {delta, cost, goodsSn, ckSn});
    ExecSql(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,4) where g_sn=?"),
            {delta, goodsSn});
}

double presetPurchasePrice(const QString& goodsSn) {
    return GetFirstValue(QStringLiteral("select coalesce(g_jj,0) from jxc_goods where g_sn=? "
                                        "limit 1"),
                         {goodsSn})
        .toDouble();
}

}  // namespace

void IssueReturnedStock(const QString& ckSn, const QString& goodsSn, double qty, double price) {
    moveStockExactly(ckSn, goodsSn, -qty, price);
}

void ReceiveStockUnaveraged(const QString& ckSn, const QString& goodsSn, double qty) {
    moveStockExactly(ckSn, goodsSn, qty, presetPurchasePrice(goodsSn));
}

void CountSoldStock(const QString& ckSn, const QString& goodsSn, double qty) {
    const int n =
        ExecSql(QStringLiteral("update jxc_kcsp set kc_xssl=round(coalesce(kc_xssl,0)+?,4) "
                               "where ck_sn=? and g_sn=?"),
                {qty, ckSn, goodsSn});
    if (n == 0)
        ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                               "values (0,?,?,?,?)"),
                {presetPurchasePrice(goodsSn), qty, goodsSn, ckSn});
}

}  // namespace jxc

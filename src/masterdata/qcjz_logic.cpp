#include "qcjz_logic.h"

#include <QDate>

#include "globals.h"
#include "lookups.h"
#include "numbers_logic.h"
#include "posting.h"

namespace jxc {

namespace {

QString currentMonth() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
}

const QString kQtyRefusal = QStringLiteral("期初数量必须大于0！");
const QString kCostRefusal = QStringLiteral("成本价不能小于0！");

// The dialog's boxes under the rule for numbers; a text that is no number gets the
// refusal of a quantity not above 0 or a negative cost, as before the rule.
const NumberField& qtyField() {
    static const NumberField f{.name = QStringLiteral("期初数量"),
                               .kind = NumberKind::Quantity,
                               .notNumberText = kQtyRefusal};
    return f;
}

const NumberField& costField() {
    static const NumberField f{.name = QStringLiteral("成本价"), .notNumberText = kCostRefusal};
    return f;
}

// An entry's quantity and cost: the refusal, or empty.
QString checkEntry(double qty, double cost) {
    if (QString r = CheckNumber(qty, qtyField()); !r.isEmpty()) return r;
    if (qty <= 0) return kQtyRefusal;
    if (QString r = CheckNumber(cost, costField()); !r.isEmpty()) return r;
    if (cost < 0) return kCostRefusal;
    return CheckLineAmount(cost, 1, qty, QStringLiteral("期初库存金额"));
}

// The opening entry counts as a purchase of the current month.
void addToSettlement(const QString& cksn, double qty, double amount) {
    AddMonthFigures(
        currentMonth(), cksn,
        {.stockQty = qty, .stockValue = amount, .purchaseQty = qty, .purchaseAmount = amount});
}

// Anything but the opening entry that moved the item in the warehouse (sales, returns,
// stock bills, splits, bundles, applied counts), or any purchase of it. %G and %C stand for
// the goods code and the warehouse key; the one "?" is the opening entry's partner name.
const char* const kBusinessTemplate =
    "select 1 from jxc_jhsp where g_sn=%G "
    "union all select 1 from jxc_goodslist where g_sn=%G and ck_sn=%C and "
    "not (coalesce(gl_flag,'')='cj' and coalesce(ghs_name,'')=? and coalesce(gl_djh,'')='') "
    "union all select 1 from jxc_thsp l join jxc_thd h on h.gl_djh=l.gl_djh where l.g_sn=%G and "
    "h.ck_sn=%C "
    "union all select 1 from jxc_lsxssp l join jxc_lsxsd h on h.gl_djh=l.gl_djh where l.g_sn=%G "
    "and "
    "h.ck_sn=%C "
    "union all select 1 from jxc_xsthsp l join jxc_xsthd h on h.gl_djh=l.gl_djh where l.g_sn=%G "
    "and "
    "h.ck_sn=%C "
    "union all select 1 from jxc_bssp l join jxc_bsd h on h.gl_djh=l.gl_djh where l.g_sn=%G and "
    "h.ck_sn=%C "
    "union all select 1 from jxc_bysp l join jxc_byd h on h.gl_djh=l.gl_djh where l.g_sn=%G and "
    "h.ck_sn=%C "
    "union all select 1 from jxc_dbsp l join jxc_kcdbd h on h.gl_djh=l.gl_djh where l.g_sn=%G and "
    "(h.ck_out=%C or h.ck_in=%C) "
    // Split and bundle bills: the item split or bundled, and their saved component lines.
    "union all select 1 from jxc_cfd where g_sn=%G and ck_sn=%C "
    "union all select 1 from jxc_cfsp l join jxc_cfd h on h.gl_djh=l.gl_djh where l.g_sn=%G and "
    "coalesce(nullif(l.ck_sn,''),h.ck_sn)=%C "
    "union all select 1 from jxc_kbd where g_sn=%G and ck_sn=%C "
    "union all select 1 from jxc_kbsp l join jxc_kbd h on h.gl_djh=l.gl_djh where l.g_sn=%G and "
    "coalesce(nullif(l.ck_sn,''),h.ck_sn)=%C "
    // A count applied to the stock.
    "union all select 1 from jxc_kcpd where g_sn=%G and ck_sn=%C and pd_status=1 "
    "limit 1";

// The business test for the goods and warehouse expressions given.
QString businessSql(const QString& goods, const QString& warehouse) {
    QString sql = QLatin1String(kBusinessTemplate);
    return sql.replace(QStringLiteral("%G"), goods).replace(QStringLiteral("%C"), warehouse);
}

}  // namespace

QString ParseOpeningInput(const QString& qtyText, const QString& costText, double* qty,
                          double* cost) {
    if (QString r = ParseNumber(qtyText, qtyField(), qty); !r.isEmpty()) return r;
    if (*qty <= 0) return kQtyRefusal;
    if (QString r = ParseNumber(costText, costField(), cost); !r.isEmpty()) return r;
    return checkEntry(*qty, *cost);
}

QString GoodsWithoutStockSql(bool byClass, Params* params, const QString& cksn,
                             const QString& classSn) {
    params->clear();
    if (byClass) {
        *params << classSn << cksn;
        return QStringLiteral(
            "select a.* from jxc_goods a,jxc_goodsclass b where a.gc_sn=b.gc_sn and a.g_jy=0 and "
            "a.g_sn<>'00000000' and b.gc_sn=? and a.g_sn not in (select g_sn from jxc_kcsp where "
            "ck_sn=?) order by a.id");
    }
    *params << cksn;
    return QStringLiteral(
        "select * from jxc_goods where g_jy=0 and g_sn<>'00000000' and g_sn not in (select g_sn "
        "from jxc_kcsp where ck_sn=?) order by id");
}

QString StockRowsSql(const QString& cksn, Params* params) {
    params->clear();
    *params << kOpeningPartner << cksn;
    // ggsn carries the code when the item was purchased or moved by anything but its
    // opening entry: such rows are drawn green and cannot be corrected.
    return QStringLiteral(
               "select m.id,n.gc_sn,m.g_sn,m.g_name,n.gc_name,m.dw_name,m.gg_name,m.color_name,"
               "p.kc_sl,p.kc_cbj,m.g_jm,p.ck_sn,case when exists(") +
           businessSql(QStringLiteral("m.g_sn"), QStringLiteral("p.ck_sn")) +
           QStringLiteral(
               ") then m.g_sn else '' end as ggsn from jxc_goods m,jxc_goodsclass n,jxc_kcsp p "
               "where m.gc_sn=n.gc_sn and m.g_sn=p.g_sn and m.g_jy=0 and p.ck_sn=? order by "
               "n.gc_sn,m.id");
}

bool OpeningHasBusiness(const QString& gsn, const QString& cksn) {
    // The goods and the warehouse are bound once, after the partner's name.
    const QString sql = QStringLiteral("select exists(") +
                        businessSql(QStringLiteral("x.g"), QStringLiteral("x.c")) +
                        QStringLiteral(") from (select ? as g,? as c) x");
    return GetFirstValue(sql, {kOpeningPartner, gsn, cksn}) == QLatin1String("1");
}

QString AddOpeningStock(const OpeningEntry& e) {
    if (QString r = checkEntry(e.qty, e.cost); !r.isEmpty()) return r;
    Transaction tx;
    if (RecordExists(QStringLiteral("jxc_kcsp"), QStringLiteral("g_sn"),
                     QStringLiteral("where g_sn=? and ck_sn=?"), {e.gsn, e.cksn}))
        return QStringLiteral("该商品在此仓库已经建账！");
    EnsureStockSnapshotRow(currentMonth(), e.cksn);
    ExecSql(
        QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)"),
        {e.qty, e.cost, e.gsn, e.cksn});
    ExecSql(QStringLiteral("update jxc_goods set g_kc=coalesce(g_kc,0)+? where g_sn=?"),
            {e.qty, e.gsn});
    const double amount = RoundMoney(e.qty * e.cost);
    addToSettlement(e.cksn, e.qty, amount);

    QString jm, dw, gg, color;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select g_jm,dw_name,gg_name,color_name from jxc_goods where g_sn=?"),
            {e.gsn});
        if (q.next()) {
            jm = ValueText(q.value(0));
            dw = ValueText(q.value(1));
            gg = ValueText(q.value(2));
            color = ValueText(q.value(3));
        }
        q.finish();
    }
    ExecSql(
        QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,"
            "color_name,gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_name,ck_sn,ghs_sn,ghs_name,"
            "gl_sysl,gl_fdmc,gl_dqkc) values ('cj','',?,?,?,?,?,?,?,?,?,?,0,?,?,?,?,'',?,?,'',0)"),
        {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), e.gsn, e.gname, jm, dw, gg,
         color, e.cost, e.qty, amount, GetDefaultUserName(), curAdminName, e.ckname, e.cksn,
         kOpeningPartner, e.qty});
    tx.commit();
    return {};
}

QString CorrectOpeningStock(const OpeningEntry& e) {
    if (QString r = checkEntry(e.qty, e.cost); !r.isEmpty()) return r;
    Transaction tx;
    double oldQty = 0, oldCost = 0;
    {
        QSqlQuery& q =
            OpenSelect(QStringLiteral("select kc_sl,kc_cbj from jxc_kcsp where g_sn=? and ck_sn=?"),
                       {e.gsn, e.cksn});
        const bool found = q.next();
        if (found) {
            oldQty = q.value(0).toDouble();
            oldCost = q.value(1).toDouble();
        }
        q.finish();
        if (!found) return QStringLiteral("该商品在此仓库没有建账信息！");
    }
    if (OpeningHasBusiness(e.gsn, e.cksn)) return kOpeningLockedText;

    EnsureStockSnapshotRow(currentMonth(), e.cksn);
    ExecSql(QStringLiteral("update jxc_kcsp set kc_cbj=?,kc_sl=? where g_sn=? and ck_sn=?"),
            {e.cost, e.qty, e.gsn, e.cksn});
    const double amount = RoundMoney(e.qty * e.cost);
    ExecSql(QStringLiteral("update jxc_goodslist set gl_dj=?,gl_sl=?,gl_zje=?,gl_sysl=? where "
                           "g_sn=? and ck_sn=? and gl_flag='cj' and ghs_name=?"),
            {e.cost, e.qty, amount, e.qty, e.gsn, e.cksn, kOpeningPartner});
    const double d = RoundMoney(e.qty - oldQty);
    const double m = RoundMoney(amount - RoundMoney(oldQty * oldCost));
    ExecSql(QStringLiteral("update jxc_goods set g_kc=coalesce(g_kc,0)+? where g_sn=?"),
            {d, e.gsn});
    addToSettlement(e.cksn, d, m);
    tx.commit();
    return {};
}

}  // namespace jxc

#include "spxs_lines_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "globals.h"
#include "lookups.h"
#include "numbering.h"

namespace jxc {

namespace {

QString pickerSql(const SalesPickerOptions& o, const QString* classSn, Params* params) {
    QString sql = o.warehouseOnly
                      ? QStringLiteral(
                            "select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where "
                            "a.g_sn=b.g_sn and b.ck_sn=? and ")
                      : QStringLiteral("select a.*,a.g_kc as kc_sl from jxc_goods a where ");
    if (o.warehouseOnly) params->append(o.ckSn);
    sql += QStringLiteral("a.g_jy=0 and a.g_sn<>'00000000'");
    if (classSn) {
        sql += QStringLiteral(" and a.gc_sn=?");
        params->append(*classSn);
    }
    sql += o.byFrequency ? QStringLiteral(" order by a.g_xspl desc,a.id")
                         : QStringLiteral(" order by a.g_sn");
    return sql;
}

double rounded(double v) {
    return RoundMoney(v);
}

SalesLine readLine(const QString& sql, const Params& params) {
    SalesLine line;
    QSqlQuery& q = OpenSelect(sql, params);
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.price = q.value(1).toDouble();
        line.factor = q.value(2).isNull() ? 1.0 : q.value(2).toDouble();
        line.qty = q.value(3).toDouble();
    }
    q.finish();
    return line;
}

int copyScratch(const QString& sql, const QString& billNo) {
    Transaction tx;
    const int n = ExecSql(sql, {billNo});
    ExecSql(QStringLiteral("delete from jxc_tempspxf"));
    tx.commit();
    return n;
}

}  // namespace

QString SalesPickerGoodsSql(const SalesPickerOptions& options, Params* params) {
    return pickerSql(options, nullptr, params);
}

QString SalesPickerClassGoodsSql(const SalesPickerOptions& options, const QString& classSn,
                                 Params* params) {
    return pickerSql(options, &classSn, params);
}

QString RecentGoodsSql(bool sales, const QString& ckSn, Params* params) {
    params->append(sales ? QStringLiteral("xs") : QStringLiteral("cj"));
    params->append(ckSn);
    return QStringLiteral(
               "select a.*,b.kc_sl,r.gl_kdrq from jxc_goods a join (select g_sn,"
               "max(gl_kdrq) as gl_kdrq from (select * from jxc_goodslist where gl_flag=? and "
               "g_sn<>'00000000' order by id desc limit 100) group by g_sn) r on a.g_sn=r.g_sn "
               "join jxc_kcsp b on b.g_sn=a.g_sn and b.ck_sn=?") %
           (sales ? QStringLiteral(" order by a.g_xspl desc,a.g_sn")
                  : QStringLiteral(" order by a.g_cgpl desc,a.g_sn"));
}

QString CustomerBoughtGoodsSql(const QString& khSn, const QString& ckSn, Params* params) {
    params->append(khSn);
    params->append(ckSn);
    return QStringLiteral(
        "select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and a.g_jy=0 and "
        "a.g_sn<>'00000000' and a.g_sn in (select s.g_sn from jxc_lsxssp s,jxc_lsxsd d where "
        "s.gl_djh=d.gl_djh and d.kh_sn=?) and b.ck_sn=? order by a.g_xspl desc,a.id");
}

double PickedStock(double stock) {
    // The default rounding mode rounds a half to the even neighbour.
    return std::nearbyint(stock);
}

bool MaySellStock(double pickedStock, const QString& allowZero, const QString& costMethodValue) {
    if (pickedStock > 0) return true;
    const bool allowed = allowZero != QLatin1String("0") && allowZero != QLatin1String("False");
    return allowed && costMethodValue != QLatin1String("1");
}

double ProposeSalePrice(const QString& goodsSn, const QString& priceMode, const double* quote) {
    if (priceMode == QLatin1String("1")) {
        const QString last = GetLastSalePrice(goodsSn);
        if (!last.isEmpty()) return rounded(last.toDouble());
    }
    if (quote) return rounded(*quote);
    return rounded(
        GetFirstValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?"), {goodsSn})
            .toDouble());
}

double SaleCost(const QString& goodsSn, const QString& ckSn) {
    if (!ckSn.isEmpty()) {
        const QString cost = GetFirstValue(
            QStringLiteral("select kc_cbj from jxc_kcsp where ck_sn=? and g_sn=? limit 1"),
            {ckSn, goodsSn});
        if (!cost.isEmpty()) return cost.toDouble();
    }
    return GetFirstValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?"), {goodsSn})
        .toDouble();
}

SaleWarnings CheckSaleWarnings(const QString& goodsSn, double price, double factor, double qty,
                               double cost, double stock) {
    const double purchase =
        GetFirstValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?"), {goodsSn})
            .toDouble();
    const double net = rounded(price * factor);
    SaleWarnings w;
    w.belowPurchasePrice = net <= rounded(purchase);
    w.belowCost = net <= rounded(cost);
    w.stockShort = rounded(qty) > rounded(stock);
    return w;
}

QString CheckDiscountFactor(const QString& text, double* factor) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || rounded(v) <= 0) return kBadFactor;
    *factor = rounded(v);
    return {};
}

qint64 AddSalesScratchLine(const QString& goodsSn, double price, double factor, double qty) {
    price = rounded(price);
    factor = rounded(factor);
    qty = rounded(qty);
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
                             "values (?,?,?,?,?,?)"),
              {goodsSn, price, qty, rounded(price * factor * qty), factor, curAdminName});
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

void UpdateSalesScratchLine(qint64 id, double price, double factor, double qty) {
    price = rounded(price);
    factor = rounded(factor);
    qty = rounded(qty);
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_dj=?,ts_sl=?,ts_zje=?,ts_dzl=? where id=?"),
            {price, qty, rounded(price * factor * qty), factor, id});
}

int ScratchToSalesLines(const QString& billNo) {
    return copyScratch(
        QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,ls_dzl,"
                       "ls_zhje) select ?,ts_dj,ts_sl,ts_zje,g_sn,a_name,ts_dzl,ts_zje from "
                       "jxc_tempspxf order by id"),
        billNo);
}

int ScratchToPendingSalesLines(const QString& pendingBillNo) {
    return copyScratch(
        QStringLiteral("insert into jxc_shsp (gl_djh,sh_dj,sh_sl,sh_zje,g_sn,a_name,sh_dzl,"
                       "sh_zhje) select ?,ts_dj,ts_sl,ts_zje,g_sn,a_name,ts_dzl,ts_zje from "
                       "jxc_tempspxf order by id"),
        pendingBillNo);
}

int ScratchToReturnedLines(const QString& billNo) {
    return copyScratch(
        QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,g_sn,"
                       "a_name) select ?,ts_dj,-ts_sl,-ts_zje,ts_dzl,-ts_zje,g_sn,a_name from "
                       "jxc_tempspxf order by id"),
        billNo);
}

qint64 AddSalesLine(const QString& billNo, const QString& goodsSn, double price, double factor,
                    double qty) {
    price = rounded(price);
    factor = rounded(factor);
    qty = rounded(qty);
    const double amount = rounded(price * factor * qty);
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,"
                             "ls_dzl,ls_zhje) values (?,?,?,?,?,?,?,?)"),
              {billNo, price, qty, amount, goodsSn, curAdminName, factor, amount});
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

QString AddSalesLineUnderNextNo(const QString& goodsSn, double price, double factor, double qty) {
    Transaction tx;
    const QString billNo =
        GetNextBillNo(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"));
    AddSalesLine(billNo, goodsSn, price, factor, qty);
    tx.commit();
    return billNo;
}

QString SalesHistorySql() {
    return QStringLiteral(
        "select b.ls_xsrq,a.* from jxc_lsxssp a,jxc_lsxsd b where a.gl_djh=b.gl_djh and "
        "a.g_sn=? order by a.id desc");
}

QString CustomerQuotesSql() {
    // A quote whose employee has since been removed still shows, without a name.
    return QStringLiteral(
        "select a.g_jj,a.g_sj,b.id,b.kb_bjrq,b.kb_bj,b.kb_note,c.u_name from jxc_goods a "
        "join jxc_khbj b on a.g_sn=b.g_sn left join jxc_user c on b.u_sn=c.u_sn where "
        "b.g_sn=? and b.kh_sn=? order by b.id desc");
}

SalesLine ReadSalesScratchLine(qint64 id) {
    return readLine(QStringLiteral("select g_sn,ts_dj,ts_dzl,ts_sl from jxc_tempspxf where id=?"),
                    {id});
}

SalesLine ReadSalesWorkingLine(const QString& billNo, qint64 lineId) {
    return readLine(QStringLiteral("select g_sn,ls_dj,ls_dzl,ls_sl from jxc_lsxssp where id=? and "
                                   "gl_djh=?"),
                    {lineId, billNo});
}

SalesLine ReadPendingSalesLine(const QString& pendingBillNo, qint64 lineId) {
    return readLine(QStringLiteral("select g_sn,sh_dj,sh_dzl,sh_sl from jxc_shsp where id=? and "
                                   "gl_djh=?"),
                    {lineId, pendingBillNo});
}

bool UpdateSalesWorkingLine(const QString& billNo, qint64 lineId, double price, double factor,
                            double qty) {
    price = rounded(price);
    factor = rounded(factor);
    qty = rounded(qty);
    const double amount = rounded(price * factor * qty);
    return ExecSql(QStringLiteral("update jxc_lsxssp set ls_dj=?,ls_sl=?,ls_zje=?,ls_dzl=?,"
                                  "ls_zhje=? where id=? and gl_djh=?"),
                   {price, qty, amount, factor, amount, lineId, billNo}) > 0;
}

bool UpdatePendingSalesLine(const QString& pendingBillNo, qint64 lineId, double price,
                            double factor, double qty) {
    price = rounded(price);
    factor = rounded(factor);
    qty = rounded(qty);
    const double amount = rounded(price * factor * qty);
    return ExecSql(QStringLiteral("update jxc_shsp set sh_dj=?,sh_sl=?,sh_zje=?,sh_dzl=?,"
                                  "sh_zhje=? where id=? and gl_djh=?"),
                   {price, qty, amount, factor, amount, lineId, pendingBillNo}) > 0;
}

bool UpdateReturnedLine(const QString& billNo, qint64 lineId, double price, double qty) {
    price = rounded(price);
    qty = rounded(qty);
    const double amount = rounded(-(price * qty));
    return ExecSql(QStringLiteral("update jxc_lsxssp set ls_dj=?,ls_sl=?,ls_zje=?,ls_zhje=? "
                                  "where id=? and gl_djh=?"),
                   {price, -qty, amount, amount, lineId, billNo}) > 0;
}

}  // namespace jxc

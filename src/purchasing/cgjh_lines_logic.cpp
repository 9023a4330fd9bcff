#include "cgjh_lines_logic.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "cgjh_logic.h"
#include "globals.h"
#include "numbering.h"

namespace jxc {

namespace {

// The goods lists share their conditions; only the source of kc_sl and the class differ.
QString pickerSql(const PickerListOptions& o, const QString* classSn, Params* params) {
    QString sql = o.warehouseOnly
                      ? QStringLiteral(
                            "select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where "
                            "a.g_sn=b.g_sn and b.ck_sn=? and ")
                      : QStringLiteral("select a.*,a.g_kc as kc_sl from jxc_goods a where ");
    if (o.warehouseOnly) params->append(o.ckSn);
    sql += QStringLiteral("a.g_jy=0 and a.g_sn<>'00000000'");
    if (o.supplierOnly) {
        sql += QStringLiteral(" and a.ghs_sn=?");
        params->append(o.ghsSn);
    }
    if (classSn) {
        sql += QStringLiteral(" and a.gc_sn=?");
        params->append(*classSn);
    }
    sql += o.byFrequency ? QStringLiteral(" order by a.g_cgpl desc,a.id")
                         : QStringLiteral(" order by a.g_sn");
    return sql;
}

EditedLine readLine(const QString& sql, const Params& params) {
    EditedLine line;
    QSqlQuery& q = OpenSelect(sql, params);
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.price = q.value(1).toDouble();
        line.qty = q.value(2).toDouble();
    }
    q.finish();
    return line;
}

}  // namespace

QString PickerGoodsSql(const PickerListOptions& options, Params* params) {
    return pickerSql(options, nullptr, params);
}

QString PickerClassGoodsSql(const PickerListOptions& options, const QString& classSn,
                            Params* params) {
    return pickerSql(options, &classSn, params);
}

QString RecentPurchasesSql(bool byFrequency) {
    // The discount item is a bill's balancing line, not goods to buy: it is left out.
    return QStringLiteral(
               "select g_sn,max(g_name) as g_name,max(g_jm) as g_jm,max(gl_sl) as gl_sl,"
               "max(gl_dj) as gl_dj,max(dw_name) as dw_name,max(gg_name) as gg_name,"
               "max(color_name) as color_name,max(gl_kdrq) as gl_kdrq,count(*) as cgpl from "
               "(select * from jxc_goodslist where gl_flag='cj' and g_sn<>'00000000' "
               "order by id desc limit 100) group by g_sn") %
           (byFrequency ? QStringLiteral(" order by cgpl desc,g_sn")
                        : QStringLiteral(" order by g_sn"));
}

int ScratchToReceipt(const QString& billNo) {
    Transaction tx;
    const int n =
        ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name) select "
                               "?,ts_dj,ts_sl,ts_zje,g_sn,a_name from jxc_tempspxf order by id"),
                {billNo});
    ExecSql(QStringLiteral("delete from jxc_tempspxf"));
    tx.commit();
    return n;
}

int ScratchToPending(const QString& pendingBillNo) {
    Transaction tx;
    const int n =
        ExecSql(QStringLiteral("insert into jxc_shsp (gl_djh,sh_dj,sh_sl,sh_zje,g_sn,a_name,sh_dzl,"
                               "sh_zhje) select ?,ts_dj,ts_sl,ts_zje,g_sn,a_name,0,0 from "
                               "jxc_tempspxf order by id"),
                {pendingBillNo});
    ExecSql(QStringLiteral("delete from jxc_tempspxf"));
    RecomputePendingPayable(pendingBillNo);
    tx.commit();
    return n;
}

bool NewestQuote(const QString& goodsSn, const QString& ghsSn, double* price) {
    const QString v =
        ghsSn.isEmpty()
            ? GetFirstValue(QStringLiteral("select gb_bj from jxc_ghsbj where g_sn=? order by "
                                           "id desc limit 1"),
                            {goodsSn})
            : GetFirstValue(QStringLiteral("select gb_bj from jxc_ghsbj where g_sn=? and "
                                           "ghs_sn=? order by id desc limit 1"),
                            {goodsSn, ghsSn});
    if (v.isEmpty()) return false;
    *price = RoundMoney(v.toDouble());
    return true;
}

qint64 AddReceiptLine(const QString& billNo, const QString& goodsSn, double price, double qty) {
    price = RoundMoney(price);
    qty = RoundMoney(qty);
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name) values "
                             "(?,?,?,?,?,?)"),
              {billNo, price, qty, RoundMoney(price * qty), goodsSn, curAdminName});
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

QString AddLineUnderNextReceiptNo(const QString& goodsSn, double price, double qty) {
    Transaction tx;
    const QString billNo =
        GetNextBillNo(QStringLiteral("jxc_jhd"), QStringLiteral("j_sn"), QStringLiteral("CJ"));
    AddReceiptLine(billNo, goodsSn, price, qty);
    tx.commit();
    return billNo;
}

QString PurchaseHistorySql() {
    return QStringLiteral(
        "select b.j_jhrq,a.* from jxc_jhsp a,jxc_jhd b where a.j_sn=b.j_sn "
        "and a.g_sn=? order by a.id desc");
}

QString GoodsQuotesSql() {
    // A quote whose employee has since been removed still shows, without a name.
    return QStringLiteral(
        "select a.g_jj,a.g_sj,b.id,b.gb_bjrq,b.gb_bj,b.gb_note,c.u_name from jxc_goods a "
        "join jxc_ghsbj b on a.g_sn=b.g_sn left join jxc_user c on b.u_sn=c.u_sn where "
        "b.g_sn=? and b.ghs_sn=? order by b.id");
}

EditedLine ReadScratchLine(qint64 id) {
    return readLine(QStringLiteral("select g_sn,ts_dj,ts_sl from jxc_tempspxf where id=?"), {id});
}

EditedLine ReadPendingLine(const QString& pendingBillNo, qint64 lineId) {
    return readLine(QStringLiteral("select g_sn,sh_dj,sh_sl from jxc_shsp where id=? and gl_djh=?"),
                    {lineId, pendingBillNo});
}

EditedLine ReadWorkingLine(const QString& billNo, qint64 lineId) {
    return readLine(QStringLiteral("select g_sn,jh_dj,jh_sl from jxc_jhsp where id=? and j_sn=?"),
                    {lineId, billNo});
}

bool UpdatePendingLine(const QString& pendingBillNo, qint64 lineId, double price, double qty) {
    price = RoundMoney(price);
    qty = RoundMoney(qty);
    Transaction tx;
    const int n =
        ExecSql(QStringLiteral("update jxc_shsp set sh_dj=?,sh_sl=?,sh_zje=? where id=? and "
                               "gl_djh=?"),
                {price, qty, RoundMoney(price * qty), lineId, pendingBillNo});
    if (n == 0) return false;
    RecomputePendingPayable(pendingBillNo);
    tx.commit();
    return true;
}

bool UpdateWorkingLine(const QString& billNo, qint64 lineId, double price, double qty) {
    price = RoundMoney(price);
    qty = RoundMoney(qty);
    return ExecSql(QStringLiteral("update jxc_jhsp set jh_dj=?,jh_sl=?,jh_zje=? where j_sn=? "
                                  "and id=?"),
                   {price, qty, RoundMoney(price * qty), billNo, lineId}) > 0;
}

}  // namespace jxc

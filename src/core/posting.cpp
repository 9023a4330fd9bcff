#include "posting.h"

#include <QDate>
#include <vector>

#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "numbering.h"

namespace jxc {

namespace {

// The partner totals of one statement yielding yfje, sfje and wfje, or zeros when
// the partner does not exist. Missing sums count as 0.
void loadBalance(const QString& sql, const QString& partnerSn) {
    payableAmount = QStringLiteral("0");
    paidAmount = QStringLiteral("0");
    openAmount = QStringLiteral("0");
    QSqlQuery& q = OpenSelect(sql, {partnerSn, partnerSn, partnerSn, partnerSn});
    if (q.next()) {
        payableAmount = ValueText(q.value(0));
        paidAmount = ValueText(q.value(1));
        openAmount = ValueText(q.value(2));
    }
    q.finish();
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

void EnsureStockSnapshotRows(const QString& month) {
    Transaction tx;
    if (RecordExists(QStringLiteral("jxc_kcjs"), QStringLiteral("js_rq"),
                     QStringLiteral("where js_rq=?"), {month})) {
        tx.commit();
        return;
    }
    ExecSql(QStringLiteral(
                "insert into jxc_kcjs (js_rq,js_sl,js_zje,ck_sn,js_xssl,js_xsje,js_cgsl,js_cgje,"
                "js_xslr,js_xscb) select ?,0,0,ck_sn,0,0,0,0,0,0 from jxc_ckxx"),
            {month});

    // Read every sum first: the updates run on another scratch query. A warehouse
    // whose stock rows hold no quantity or cost sums to 0, never to nothing.
    struct Stock {
        QString ckSn;
        double qty;
        double value;
    };
    std::vector<Stock> stock;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select coalesce(sum(kc_sl),0) as sl,coalesce(sum(kc_sl*kc_cbj),0) as zje,ck_sn "
        "from jxc_kcsp group by ck_sn"));
    while (q.next())
        stock.push_back({ValueText(q.value(2)), q.value(0).toDouble(), q.value(1).toDouble()});
    q.finish();

    for (const Stock& s : stock)
        ExecSql(QStringLiteral("update jxc_kcjs set js_sl=?,js_zje=? where js_rq=? and ck_sn=?"),
                {s.qty, s.value, month, s.ckSn});
    tx.commit();
}

void AdjustBankBalance(const QString& accountName, double amount, const QString& kind) {
    if (kind == QLatin1String("cg"))
        ExecSql(QStringLiteral("update jxc_yhzh set yh_zje=coalesce(yh_zje,0)-? where yh_name=?"),
                {amount, accountName});
    else if (kind == QLatin1String("xs"))
        ExecSql(QStringLiteral("update jxc_yhzh set yh_zje=coalesce(yh_zje,0)+? where yh_name=?"),
                {amount, accountName});
}

void LoadGhsBalance(const QString& ghsSn) {
    // Returns are stored negative, so adding them lowers the totals. The opening
    // payable row (gf_je 0) is not a payment.
    loadBalance(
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

void LoadKhBalance(const QString& khSn) {
    loadBalance(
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

}  // namespace jxc

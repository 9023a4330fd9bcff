#pragma once
// Bills of every kind the data clearing and the year-end settlement delete, written
// straight into the open account set as the postings leave them: headers, lines and
// movement rows that agree, paid in full (so the partners' balances stay 0), and a loss
// and an overflow with their expense and income rows. One set of bills per month given.

#include <QDate>
#include <QString>

#include "datamodule.h"
#include "globals.h"

namespace jxc::test {

// The session of the system administrator "admin" in the default account set.
inline void LogInAsAdministrator() {
    curAdminName = QStringLiteral("admin");
    curRoleSn = QStringLiteral("100001");
    curDbName = QStringLiteral("jxc.mdb");
    curZtName = QStringLiteral("系统默认帐套");
}

inline const QString kSeedGoods = QStringLiteral("20000001");

inline void SeedYearGoods() {
    ExecSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_kc,g_jj,g_sj) values "
                           "(?,'年结商品',0,2.5,4)"),
            {kSeedGoods});
}

// The bills of one day; n makes the numbers unique ("CJ" + yymmdd + n).
inline void SeedBillsOn(const QDate& day, int n) {
    const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
    const auto no = [&](const char* prefix) -> QString {
        return QLatin1String(prefix) + day.toString(QStringLiteral("yyMMdd")) +
               QStringLiteral("%1").arg(10000 + n, 6, 10, QLatin1Char('0'));
    };
    const QString g = kSeedGoods;
    // A purchase receipt of 10 at 2.5.
    const QString cj = no("CJ");
    ExecSql(
        "insert into jxc_jhd (j_sn,j_jhrq,ghs_sn,j_yfje,j_sfje,j_yhje) values "
        "(?,?,'100001',25,25,0)",
        {cj, d});
    ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values (?,?,10,2.5,25)", {cj, g});
    ExecSql(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_dj,gl_sl,gl_zje,gl_lr,"
        "ghs_sn,ghs_name) values ('cj',?,?,?,2.5,10,25,0,'100001','')",
        {cj, d, g});
    // A purchase return of 1.
    const QString ct = no("CT");
    ExecSql(
        "insert into jxc_thd (gl_djh,th_thrq,ghs_sn,th_yfje,th_sfje) values "
        "(?,?,'100001',-2.5,-2.5)",
        {ct, d});
    ExecSql("insert into jxc_thsp (gl_djh,g_sn,th_sl,th_dj,th_zje) values (?,?,1,2.5,2.5)",
            {ct, g});
    ExecSql(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_dj,gl_sl,gl_zje,gl_lr,"
        "ghs_sn,ghs_name) values ('ct',?,?,?,2.5,-1,-2.5,0,'100001','')",
        {ct, d, g});
    // A sale of 3.5 at 4.
    const QString xs = no("XS");
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,ls_xsrq,kh_sn,ls_yfje,ls_sfje,ls_yhje) values "
        "(?,?,'100001',14,14,0)",
        {xs, d});
    ExecSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje) values (?,?,3.5,4,14)",
            {xs, g});
    ExecSql(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_dj,gl_sl,gl_zje,gl_lr,"
        "ghs_sn,ghs_name) values ('xs',?,?,?,4,3.5,14,5.25,'100001','')",
        {xs, d, g});
    // A customer return of 1.
    const QString xt = no("XT");
    ExecSql(
        "insert into jxc_xsthd (gl_djh,th_xsrq,kh_sn,th_yfje,th_sfje) values "
        "(?,?,'100001',-4,-4)",
        {xt, d});
    ExecSql("insert into jxc_xsthsp (gl_djh,g_sn,th_sl,th_dj,th_zje) values (?,?,1,4,4)", {xt, g});
    ExecSql(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_dj,gl_sl,gl_zje,gl_lr,"
        "ghs_sn,ghs_name) values ('xt',?,?,?,4,-1,-4,0,'100001','')",
        {xt, d, g});
    // A transfer of 2, a loss of 1 at 2.5 and an overflow of 2 at 2.5.
    const QString db = no("DB");
    ExecSql("insert into jxc_kcdbd (gl_djh,db_dbrq,ck_out,ck_in) values (?,?,'100001','100001')",
            {db, d});
    ExecSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl) values (?,?,2)", {db, g});
    const QString bs = no("BS");
    ExecSql("insert into jxc_bsd (gl_djh,bs_bsrq,ck_sn) values (?,?,'100001')", {bs, d});
    ExecSql("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje) values (?,?,1,2.5,2.5)",
            {bs, g});
    ExecSql("insert into jxc_yyfy (fy_rq,fy_je,fy_note,fy_sc) values (?,-2.5,?,'费用')",
            {d, QString(QStringLiteral("报损单") + bs + QStringLiteral("成本差额"))});
    const QString by = no("BY");
    ExecSql("insert into jxc_byd (gl_djh,by_byrq,ck_sn) values (?,?,'100001')", {by, d});
    ExecSql("insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje) values (?,?,2,2.5,5)", {by, g});
    ExecSql("insert into jxc_yyfy (fy_rq,fy_je,fy_note,fy_sc) values (?,5,?,'收入')",
            {d, QString(QStringLiteral("报溢单") + by + QStringLiteral("成本差额"))});
}

}  // namespace jxc::test

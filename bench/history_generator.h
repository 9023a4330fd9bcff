#pragma once
// Years of history for the benchmarks, written straight into the open account set in one
// transaction: movement rows (jxc_goodslist) of purchases, purchase returns, sales and
// customer returns over a run of days, each with the money-journal row (jxc_xjyh) its
// bill paid or received, spread over the cash box and a set of bank accounts whose
// balances (yh_zje) then equal their journal, as the postings leave them. The partners
// and goods the rows name exist. A benchmark calls GenerateHistory once on a fresh
// account set (bench_support.h) and measures on what it made: without statistics unless
// the bench runs with "--statistics".

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

#include "bench_support.h"
#include "datamodule.h"

namespace jxc::bench {

struct HistoryOptions {
    int movementRows = 2000000;  // movement rows, one bill each
    int days = 1827;             // 2020-01-01 and the days after it (five years)
    int partners = 1000;         // suppliers and customers, of each
    int goods = 5000;
    int bankAccounts = 11;  // besides "现金": "工行帐号", "建行帐号", then "银行3" ...
    int cashPerTen = 6;     // of ten bills, how many are paid in cash
};

// What GenerateHistory made, for the benchmarks' counters and names.
struct History {
    int movementRows = 0;
    int journalRows = 0;
    qint64 buildMs = 0;
    // The bank account with the fewest journal rows: one movement every hundredth day.
    QString quietAccount = QStringLiteral("备用金");
};

namespace history_detail {
inline void fill(const QString& insertSelect, int count) {
    ExecSql(QStringLiteral("with recursive n(i) as (select 0 union all select i+1 from n where "
                           "i+1<?) ") +
                insertSelect,
            {count});
}
}  // namespace history_detail

inline History GenerateHistory(const HistoryOptions& o = {}) {
    using history_detail::fill;
    QElapsedTimer timer;
    timer.start();
    History h;
    Transaction tx;
    const auto n = [](qint64 v) { return QString::number(v); };
    fill(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_default,"
                        "ghs_forbid) select 200000+i,'供货商'||i,'GHS'||i,0,0,0 from n"),
         o.partners);
    fill(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_forbid) "
                        "select 200000+i,'客户'||i,'KH'||i,0,0,0 from n"),
         o.partners);
    fill(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,g_kc,ghs_sn) "
                        "select 20000000+i,'商品'||i,'SP'||i,'袋',5,7,0,200000+i%") +
             n(o.partners) + QStringLiteral(" from n"),
         o.goods);
    // Further bank accounts after the three default rows, and the quiet one.
    fill(QStringLiteral("insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) "
                        "select 100004+i,'银行','银行'||(i+3),0,'' from n"),
         qMax(0, o.bankAccounts - 2));
    ExecSql(QStringLiteral("insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) "
                           "values (?,'银行',?,0,'')"),
            {n(100004 + qMax(0, o.bankAccounts - 2)), h.quietAccount});

    // Bills are posted day after day, so the rows of a day lie together in the file, as in a
    // shop's account set (a rare back-dated bill aside).
    const QString date = QStringLiteral("date('2020-01-01','+'||(i*") + n(o.days) +
                         QStringLiteral("/") + n(qMax(1, o.movementRows)) +
                         QStringLiteral(")||' days')");
    const QString partner = QStringLiteral("200000+((i*7919)%") + n(o.partners) + QLatin1Char(')');
    const QString goods = QStringLiteral("20000000+(i*31)%") + n(o.goods);
    // Of ten bills: 6 sales, 1 customer return, 2 purchases, 1 purchase return (i % 10).
    const QString flag = QStringLiteral(
        "case when i%10<6 then 'xs' when i%10=6 then 'xt' when i%10<9 then 'cj' else 'ct' end");
    fill(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,dw_name,"
                        "gl_dj,gl_sl,gl_zje,gl_lr,a_name,ck_sn,ghs_sn) select %1,upper(%1)||i,%2,"
                        "%3,'商品','袋',5,iif(i%10 in (6,9),-2,2),iif(i%10 in (6,9),-10,10),0,"
                        "'admin','100001',%4 from n")
             .arg(flag, date, goods, partner),
         o.movementRows);
    // The money of each bill: into the account for sales and purchase returns, out of it
    // for customer returns and purchases.
    const QString account = QStringLiteral("case when (i/10)%10<") + n(o.cashPerTen) +
                            QStringLiteral(" then '现金' when (i/10)%") + n(o.bankAccounts) +
                            QStringLiteral("=0 then '工行帐号' when (i/10)%") + n(o.bankAccounts) +
                            QStringLiteral("=1 then '建行帐号' else '银行'||((i/10)%") +
                            n(o.bankAccounts) + QStringLiteral("+1) end");
    fill(QStringLiteral(
             "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,"
             "xj_kmmc,xj_note,a_name) select %1,upper(%2)||i,case %2 when 'xs' then '商品销售' "
             "when 'xt' then '顾客退货' when 'cj' then '采购进货' else '采购退货' end,"
             "iif(%2 in ('xs','ct'),10,-10),'张三','','','主仓库',%3,'','admin' from n")
             .arg(date, flag, account),
         o.movementRows);
    // The quiet account: a deposit every hundredth day.
    ExecSql(QStringLiteral("with recursive n(i) as (select 0 union all select i+1 from n where "
                           "i+1<?) insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,"
                           "ghs_name,ghs_sn,ck_name,xj_kmmc,xj_note,a_name) select "
                           "date('2020-01-01','+'||(i*100)||' days'),'','现金银行收款',1,'张三',"
                           "'','','',?,'','admin' from n"),
            {qMax(1, o.days / 100), h.quietAccount});
    // Each account holds its journal, as the postings leave it.
    ExecSql(
        QStringLiteral("update jxc_yhzh set yh_zje=(select round(coalesce(sum(xj_je),0),4) "
                       "from jxc_xjyh where xj_kmmc=jxc_yhzh.yh_name)"));
    tx.commit();
    if (GatherStatistics()) ExecSql(QStringLiteral("analyze"));
    ExecSql(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    h.movementRows = GetFirstValue(QStringLiteral("select count(*) from jxc_goodslist")).toInt();
    h.journalRows = GetFirstValue(QStringLiteral("select count(*) from jxc_xjyh")).toInt();
    h.buildMs = timer.elapsed();
    std::fprintf(stderr, "history of %d movement rows and %d journal rows built in %lld ms\n",
                 h.movementRows, h.journalRows, static_cast<long long>(h.buildMs));
    return h;
}

}  // namespace jxc::bench
